/*
 * Shows the problems kept by a payroll-file check in a read-only, sortable table, with copy, CSV
 * and PDF export and a record view for each row. The constructor fills one row per kept problem
 * and stamps each row's first cell with that problem's index, so after the user sorts, problemAt
 * can still map a shown row back to m_result.problems.kept(). Copying reads the cells in their
 * shown order. Exports go through askExport, which asks for a path and runs the chosen member
 * writer inside trapErrors, so a failing write is reported through the dialogs instead of escaping
 * the click.
 */
#include "entry/CheckDialog.h"

#include "common/Error.h"
#include "entry/Grid.h"
#include "import/ProblemListing.h"
#include "import/ProblemReport.h"
#include "platform/DurableFile.h"
#include "report/ReportPdf.h"
#include "rules/Date.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <set>

namespace salvora::gui {

namespace {

// This role on a row's first item holds the problem's index in kept(). That index stays correct
// after sorting; the row number does not.
constexpr int kProblemIndex = Qt::UserRole;
constexpr int kNumericColumns = 2; // the line and the record's place sort as numbers

// Builds a selectable, non-editable cell. In the first kNumericColumns columns a non-empty text is
// stored as an int in DisplayRole, so sorting puts 9 before 10 instead of comparing text.
// std::stoi throws if such a text doesn't start with a number. An empty text stays an empty text
// cell.
QTableWidgetItem* cell(const std::string& text, int column) {
    auto* item = new QTableWidgetItem;
    if (column < kNumericColumns && !text.empty())
        item->setData(Qt::DisplayRole, std::stoi(text));
    else
        item->setText(qstr(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QPushButton* button(const char* text, const char* name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    // With autoDefault off, a button does not become the default button when it has focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

CheckDialog::CheckDialog(payroll::CheckResult result, std::string fileName, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_result(std::move(result)), m_fileName(std::move(fileName)), m_dialogs(dialogs),
      m_table(new QTableWidget) {
    setObjectName("dlgCheckFile");
    setWindowTitle("Check File - " + qstr(m_fileName));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 520);

    const auto& headings = payroll::problemHeadings();
    const auto& kept = m_result.problems.kept();
    m_table->setObjectName("grdProblems");
    m_table->setColumnCount(static_cast<int>(headings.size()));
    m_table->setRowCount(static_cast<int>(kept.size()));
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_table->setHorizontalHeaderItem(c,
                                         new QTableWidgetItem(qstr(headings[static_cast<std::size_t>(c)])));
    // Rows are filled while sorting is still off, so each setItem lands on the row r it names.
    // Sorting is turned on only after every row is filled.
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const auto row = payroll::problemRow(kept[static_cast<std::size_t>(r)]);
        for (int c = 0; c < m_table->columnCount(); ++c)
            m_table->setItem(r, c, cell(row[static_cast<std::size_t>(c)], c));
        // The index is stored while r is still both the shown row and the position in kept().
        m_table->item(r, 0)->setData(kProblemIndex, r);
    }
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->resizeColumnsToContents();

    QString notes;
    // Each note gets a line of its own, and the counts line follows them in the same label.
    for (const std::string& note : payroll::checkNotes(m_result))
        notes += "Note: " + qstr(note) + "\n";
    auto* summary = new QLabel(notes + qstr(payroll::countsLine(m_result)));
    summary->setObjectName("lblCheckCounts");
    summary->setWordWrap(true);

    auto* copyButton = button("Copy", "btnCopyProblems");
    auto* csvButton = button("Export CSV...", "btnExportCsv");
    auto* pdfButton = button("Export PDF...", "btnExportPdf");
    auto* closeButton = button("Close", "btnCloseCheck");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary, 1);
    for (QPushButton* b : {copyButton, csvButton, pdfButton, closeButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    connect(copyButton, &QPushButton::clicked, this, [this] { copy(); });
    // Ctrl+C runs the same copy as the Copy button.
    connect(new QShortcut(QKeySequence::Copy, m_table), &QShortcut::activated, this, [this] { copy(); });
    connect(csvButton, &QPushButton::clicked, this,
            [this] { askExport("CSV", "CSV files (*.csv)", &CheckDialog::exportCsv); });
    connect(pdfButton, &QPushButton::clicked, this,
            [this] { askExport("PDF", "PDF files (*.pdf)", &CheckDialog::exportPdf); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { showRecord(row); });
}

// Maps a row as currently shown, after any sort, back to its problem through the index stored on
// column 0.
const payroll::FileProblem& CheckDialog::problemAt(int row) const {
    const int index = m_table->item(row, 0)->data(kProblemIndex).toInt();
    return m_result.problems.kept()[static_cast<std::size_t>(index)];
}

// The rows are collected in a std::set, so each selected row is emitted once and in ascending
// shown order. With nothing selected, every row is copied. Example: selecting shown rows 3 and
// then 1 gives the heading line, then row 1, then row 3.
QString CheckDialog::copiedText() const {
    std::set<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty())
        for (int r = 0; r < m_table->rowCount(); ++r)
            rows.insert(r);
    QStringList lines;
    QStringList headings;
    for (const std::string& heading : payroll::problemHeadings())
        headings << qstr(heading);
    lines << headings.join('\t');
    for (const int r : rows) {
        QStringList cells;
        for (int c = 0; c < m_table->columnCount(); ++c)
            cells << m_table->item(r, c)->text();
        lines << cells.join('\t');
    }
    // The trailing newline ends the last row as well.
    return lines.join('\n') + '\n';
}

void CheckDialog::copy() const {
    QApplication::clipboard()->setText(copiedText());
}

// Written like every other file of Salvora, through the durable replace.
void CheckDialog::exportCsv(const QString& path) const {
    // Every line, the last one included, ends in CRLF.
    std::string text;
    for (const std::string& line : payroll::checkCsvLines(m_result))
        text += line + "\r\n";
    writeFileDurably(path.toStdWString(), text);
}

void CheckDialog::exportPdf(const QString& path) const {
    // The report is stamped with today's date as formatDate writes it.
    writeReportPdf(payroll::problemReport(m_result, m_fileName, formatDate(today())), path.toStdWString());
}

void CheckDialog::askExport(const QString& kind, const QString& filter,
                            void (CheckDialog::*write)(const QString&) const) {
    const QString path = QFileDialog::getSaveFileName(this, "Export " + kind, QString(), filter);
    // A cancelled save dialog returns an empty path, and then nothing is written.
    if (path.isEmpty())
        return;
    // The error prefix is built from kind; for example, "CSV" gives a prefix ending in
    // "btnExportCSV: ".
    trapErrors(m_dialogs, "Error in  frmDataMgmt-Click btnExport" + kind.toStdString() + ": ",
               [&] { (this->*write)(path); });
}

// Builds HTML in two parts. The problem line goes in a paragraph. When the problem has a record,
// the record follows in a pre block, with the field's span in bold, underlined and highlighted.
QString CheckDialog::recordText(int row) const {
    const payroll::FileProblem& problem = problemAt(row);
    QString html = "<p>" + qstr(payroll::problemLine(problem)).toHtmlEscaped() + "</p>";
    if (problem.record.empty())
        return html;
    // Every character of the file is one character here, so the field's position counts as in the file.
    const QString record = qstr(problem.record);
    // With no field, both ends sit at the end of the record, so the marked span is empty and the
    // whole record shows unmarked.
    qsizetype from = record.size();
    qsizetype to = record.size();
    if (problem.field) {
        // position counts from 1, and both ends are clamped to the record's length. Example:
        // position 5 and width 3 on a 6-character record give from 4 and to 6, so only characters
        // 5 and 6 are marked.
        from = std::min<qsizetype>(record.size(), static_cast<qsizetype>(problem.field->position) - 1);
        to = std::min<qsizetype>(record.size(), from + static_cast<qsizetype>(problem.field->width));
    }
    // Each piece is escaped on its own, so characters in the record cannot break the surrounding
    // markup.
    return html + "<pre>" + record.left(from).toHtmlEscaped() + "<b><u style=\"background:#ffff80\">" +
           record.mid(from, to - from).toHtmlEscaped() + "</u></b>" + record.mid(to).toHtmlEscaped() +
           "</pre>";
}

// Each double-click opens a new non-modal window, parented to this dialog, that deletes itself
// when closed.
void CheckDialog::showRecord(int row) {
    auto* box = new QDialog(this);
    box->setObjectName("dlgProblemRecord");
    box->setWindowTitle("Record");
    box->setAttribute(Qt::WA_DeleteOnClose);
    auto* text = new QTextBrowser;
    text->setObjectName("txtProblemRecord");
    text->setHtml(recordText(row));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(text);
    box->resize(1100, 200);
    box->show();
}

} // namespace salvora::gui
