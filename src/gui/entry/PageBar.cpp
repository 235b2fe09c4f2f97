/*
 * Builds a row of paging controls (first, previous, a page box with the page count, next, last)
 * and reports each arrow click as a PageMove and Enter in the page box as pageEntered. The screen
 * decides the page: showPage only sets which buttons are enabled and the two texts, and typedPage
 * hands back whatever is in the box.
 */
#include "entry/PageBar.h"

#include "entry/Grid.h"
#include "shell/Keys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace salvora::gui {

namespace {

// Fixed pixel widths for the arrow buttons and the page box.
constexpr int kButtonWidth = 30;
constexpr int kPageBoxWidth = 44;

QPushButton* pageButton(const char* text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFixedWidth(kButtonWidth);
    return button;
}

} // namespace

PageBar::PageBar(const Names& names, QWidget* parent)
    : QWidget(parent), m_first(pageButton("|<", names.first)), m_previous(pageButton("<", names.previous)),
      m_pageBox(new QLineEdit), m_totalPages(new QLabel), m_next(pageButton(">", names.next)),
      m_last(pageButton(">|", names.last)) {
    m_pageBox->setObjectName(names.pageBox);
    m_pageBox->setFixedWidth(kPageBoxWidth);
    m_pageBox->setAlignment(Qt::AlignRight);
    m_totalPages->setObjectName(names.totalPages);
    // Maximum horizontal policy keeps the bar no wider than its contents, so a stretch beside it
    // pushes it aside instead of widening it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The count label is given at least the page box's width so the bar does not jump as the count
    // changes.
    m_totalPages->setMinimumWidth(kPageBoxWidth);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(m_first);
    layout->addWidget(m_previous);
    layout->addWidget(new QLabel("Page"));
    layout->addWidget(m_pageBox);
    layout->addWidget(m_totalPages);
    layout->addWidget(m_next);
    layout->addWidget(m_last);

    connect(m_first, &QPushButton::clicked, this, [this] { emit moved(entry::PageMove::First); });
    connect(m_previous, &QPushButton::clicked, this, [this] { emit moved(entry::PageMove::Previous); });
    connect(m_next, &QPushButton::clicked, this, [this] { emit moved(entry::PageMove::Next); });
    connect(m_last, &QPushButton::clicked, this, [this] { emit moved(entry::PageMove::Last); });
    setOwnsEnter(*m_pageBox);
    connect(m_pageBox, &QLineEdit::returnPressed, this, &PageBar::pageEntered);
}

// Replaces the page box text, discarding any page the user typed but did not enter.
void PageBar::showPage(const entry::PageButtons& buttons, const std::string& pageBox,
                       const std::string& totalPages) {
    m_first->setEnabled(buttons.first);
    m_previous->setEnabled(buttons.previous);
    m_next->setEnabled(buttons.next);
    m_last->setEnabled(buttons.last);
    m_pageBox->setText(qstr(pageBox));
    m_totalPages->setText(qstr(totalPages));
}

// Raw text: nothing here checks that it is a number or a page in range.
QString PageBar::typedPage() const {
    return m_pageBox->text();
}

} // namespace salvora::gui
