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
    const std::pair<const char*, const char*> buttons[] = {
        {"Salary", "btnUpdSalary"}, {"Payment", "btnUpdPayment"}, {"Return", "btnUpdCancel"}};
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* made[3];
    int i = 0;
    for (const auto& [text, name] : buttons) {
        made[i] = new QPushButton(text);
        made[i]->setObjectName(name);
        made[i]->setMinimumWidth(110);
        row->addWidget(made[i++]);
    }
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addWidget(m_header);
    layout->addSpacing(40);
    layout->addLayout(row);
    layout->addStretch();

    connect(made[0], &QPushButton::clicked, this, &UpdateChoicePanel::salaryClicked);
    connect(made[1], &QPushButton::clicked, this, &UpdateChoicePanel::paymentClicked);
    connect(made[2], &QPushButton::clicked, this, &UpdateChoicePanel::returnClicked);
}

void UpdateChoicePanel::showHeader(const entry::EmployeeHeader& header) {
    m_header->showHeader(header);
}

} // namespace salvora::gui
