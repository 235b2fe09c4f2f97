/*
 * Builds panel 4: the employee header above a centred row of three buttons. Each button's click
 * goes straight out through a panel signal of the same purpose. The panel decides nothing itself
 * and only refreshes the header when showHeader is called.
 */
#include "entry/UpdateChoicePanel.h"

#include "entry/HeaderFields.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace salvora::gui {

UpdateChoicePanel::UpdateChoicePanel(QWidget* parent)
    : QFrame(parent), m_header(new HeaderFields("txtLock")) {
    setObjectName("frameDetail4");
    setFrameStyle(QFrame::Box);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    // Each button gets the same minimum width and goes between the two stretches, so the three
    // stay centred as a group. Its clicked signal is connected directly to the panel signal passed
    // in.
    const auto addButton = [this, row](const char* text, const char* name,
                                       void (UpdateChoicePanel::*clicked)()) {
        auto* button = new QPushButton(text);
        button->setObjectName(name);
        button->setMinimumWidth(110);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, clicked);
    };
    addButton("Salary", "btnUpdSalary", &UpdateChoicePanel::salaryClicked);
    addButton("Payment", "btnUpdPayment", &UpdateChoicePanel::paymentClicked);
    addButton("Return", "btnUpdCancel", &UpdateChoicePanel::returnClicked);
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addWidget(m_header);
    layout->addSpacing(40);
    layout->addLayout(row);
    layout->addStretch();
}

void UpdateChoicePanel::showHeader(const entry::EmployeeHeader& header) {
    m_header->showHeader(header);
}

} // namespace salvora::gui
