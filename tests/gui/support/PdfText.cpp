/*
 * Converts PDFs to text with the outside `pdftotext` tool and picks lines from a page by the text
 * they contain.
 */
#include "support/PdfText.h"

#include <QProcess>

namespace salvora::testing {

QStringList pdfPages(const QString& file) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", file, "-"});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and an empty
    // piece, which the next step removes.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString lineWith(const QString& page, const QString& text) {
    const QStringList found = linesWith(page, text);
    return found.isEmpty() ? QString() : found.first();
}

QStringList linesWith(const QString& page, const QString& text) {
    QStringList found;
    for (const QString& line : page.split('\n'))
        if (line.contains(text))
            found << line.simplified();
    return found;
}

} // namespace salvora::testing
