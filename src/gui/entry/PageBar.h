#pragma once

#include "entry/Paging.h"

#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace salvora::gui {

// The page controls of a paged grid: first, previous, the page box with "of" and the number of pages,
// next and last. The controls carry the names the screen gives them.
class PageBar : public QWidget {
    Q_OBJECT
public:
    struct Names {
        const char* first;
        const char* previous;
        const char* pageBox;
        const char* totalPages;
        const char* next;
        const char* last;
    };

    explicit PageBar(const Names& names, QWidget* parent = nullptr);

    void showPage(const entry::PageButtons& buttons, const std::string& pageBox,
                  const std::string& totalPages);
    QString typedPage() const;

signals:
    void moved(salvora::entry::PageMove move);
    // Enter in the page box.
    void pageEntered();

private:
    QPushButton* m_first;
    QPushButton* m_previous;
    QLineEdit* m_pageBox;
    QLabel* m_totalPages;
    QPushButton* m_next;
    QPushButton* m_last;
};

} // namespace salvora::gui
