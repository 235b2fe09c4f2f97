/*
 * Keeps a list of report titles and a stack of ReportPreview pages in step. Row i of the list is
 * page i of the stack, and the list's current-row signal picks the page shown.
 */
#include "report/ReportBook.h"

#include "report/ReportPreview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>

namespace salvora::gui {

// The window has no parent and deletes itself when closed. The splitter's stretch factor gives all
// extra width to the report side, not the list.
ReportBook::ReportBook(const QString& title, Dialogs& dialogs)
    : QWidget(nullptr, Qt::Window), m_dialogs(dialogs), m_list(new QListWidget),
      m_reports(new QStackedWidget) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    m_list->setObjectName("lstReports");
    auto* splitter = new QSplitter;
    splitter->addWidget(m_list);
    splitter->addWidget(m_reports);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    connect(m_list, &QListWidget::currentRowChanged, m_reports, &QStackedWidget::setCurrentIndex);
    sizeToScreen(*this);
}

// The preview goes into the stack and its title into the list in the same order, which keeps their
// indices paired. For the first report, setting row 0 fires the row signal that shows it.
void ReportBook::add(report::Report report, const QString& title) {
    auto* preview = new ReportPreview(std::move(report), title, m_dialogs);
    m_reports->addWidget(preview);
    m_list->addItem(title);
    if (m_list->count() == 1)
        showReport(0);
    // The list is capped at its widest title plus both frame edges and 24 pixels.
    m_list->setMaximumWidth(m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 24);
}

int ReportBook::count() const {
    return m_reports->count();
}

QStringList ReportBook::titles() const {
    QStringList result;
    for (int i = 0; i < m_list->count(); ++i)
        result << m_list->item(i)->text();
    return result;
}

ReportPreview* ReportBook::preview(int index) const {
    return qobject_cast<ReportPreview*>(m_reports->widget(index));
}

ReportPreview* ReportBook::current() const {
    return qobject_cast<ReportPreview*>(m_reports->currentWidget());
}

void ReportBook::showReport(int index) {
    m_list->setCurrentRow(index);
}

void ReportBook::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace salvora::gui
