/*
 * Breaks report text into lines that fit a width, and draws one line word by word. textLines
 * splits the text at line ends and keeps a paragraph whole when it fits. Otherwise piecesOf cuts
 * the paragraph into pieces, and packed joins them greedily into lines. A piece that is too wide
 * on its own is broken again: a field at its blanks by calling textLines itself, a word between
 * characters. drawTextLine places a line by its alignment, leaving trailing blanks out of the
 * width, and draws each word at the offset the whole prefix before it would take.
 */
#include "report/TextLines.h"

#include <QPainter>
#include <QRectF>

namespace salvora::gui {

namespace {

const QString kFieldSeparator = " | ";

// The pieces a text may be broken between, each with the blank or bar that ends it.
QStringList piecesOf(const QString& text, LineBreaks breaks) {
    QStringList pieces;
    // In Fields mode only the whole " | " is a break point, so a blank inside a field never splits
    // it.
    const QString separator = breaks == LineBreaks::Fields ? kFieldSeparator : QString(" ");
    qsizetype start = 0;
    // Each piece keeps its separator at its end: "a | b | c" gives "a | ", "b | " and "c". A
    // separator at the very end leaves start equal to the size, so no empty last piece is added.
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, start)) {
        pieces << text.mid(start, at + separator.size() - start);
        start = at + separator.size();
    }
    if (start < text.size())
        pieces << text.mid(start);
    return pieces;
}

// The characters of a piece too wide for a line, as lines that each fit (one character at least).
QStringList brokenBetweenCharacters(const QFontMetricsF& metrics, const QString& piece, qreal width) {
    QStringList lines;
    QString line;
    for (const QChar c : piece) {
        // A character moves to a new line only when the current line already holds one, so a
        // character wider than the whole width still gets a line of its own rather than an empty
        // line before it.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
            lines << line;
            line.clear();
        }
        line += c;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QStringList packed(const QFontMetricsF& metrics, const QStringList& pieces, qreal width, LineBreaks breaks) {
    QStringList lines;
    QString line;
    // Fit is judged on the trimmed text, so the blank or bar that ends a piece does not count
    // against the width.
    const auto fits = [&](const QString& candidate) {
        return metrics.horizontalAdvance(candidate.trimmed()) <= width;
    };
    for (const QString& piece : pieces) {
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        if (!line.isEmpty())
            lines << line.trimmed();
        line.clear();
        if (fits(piece)) {
            line = piece;
            continue;
        }
        // The piece is too wide even on a line of its own. A field is wrapped at its blanks, and
        // that call may in turn break a word between characters; a word is broken between
        // characters.
        const QStringList parts = breaks == LineBreaks::Fields
                                      ? textLines(metrics, piece.trimmed(), width, LineBreaks::Words)
                                      : brokenBetweenCharacters(metrics, piece.trimmed(), width);
        // All parts but the last become finished lines. The last part stays open so that following
        // pieces can join it, and it gets its blank back when the piece ended in one, so the next
        // word is not glued on.
        lines << parts.mid(0, parts.size() - 1);
        line = parts.last() + (piece.endsWith(' ') ? " " : "");
    }
    // A paragraph of blanks alone packs to nothing, so this still gives it one empty line; each
    // paragraph always yields at least one line.
    if (!line.trimmed().isEmpty() || lines.isEmpty())
        lines << line.trimmed();
    return lines;
}

} // namespace

QStringList textLines(const QFontMetricsF& metrics, const QString& text, qreal width, LineBreaks breaks) {
    QStringList lines;
    // Each '\n' starts a paragraph. An empty paragraph measures 0, fits, and stays as an empty
    // line, so blank lines in the text are kept.
    for (const QString& paragraph : text.split('\n')) {
        // A paragraph that fits is kept exactly as written, blanks included; only a paragraph that
        // does not fit is split and packed.
        if (metrics.horizontalAdvance(paragraph) <= width)
            lines << paragraph;
        else
            lines << packed(metrics, piecesOf(paragraph, breaks), width, breaks);
    }
    return lines;
}

void drawTextLine(QPainter& painter, const QRectF& rect, int align, const QString& line) {
    const QFontMetricsF metrics(painter.font());
    // Blanks at the end take no room, as a caption padded with them reads the same.
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1) == ' ')
        --end;
    // The width used for alignment leaves out trailing blanks. For example, "ABC  " aligned right
    // in a rectangle ending at 1000, with "ABC" 300 wide, starts at 700.
    const qreal width = metrics.horizontalAdvance(line.left(end));
    qreal left = rect.left();
    if (align & Qt::AlignRight)
        left = rect.right() - width;
    else if (align & Qt::AlignHCenter)
        left = rect.left() + (rect.width() - width) / 2;
    // The font's full height is centred in the rectangle, and the baseline sits one ascent below
    // the top of that height.
    const qreal baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    for (qsizetype start = 0; start < end;) {
        if (line.at(start) == ' ') {
            ++start;
            continue;
        }
        qsizetype wordEnd = line.indexOf(' ', start);
        if (wordEnd < 0)
            wordEnd = end;
        // The x offset is the advance of everything before the word, blanks included, so the
        // spacing matches that of the whole line drawn at once.
        painter.drawText(QPointF(left + metrics.horizontalAdvance(line.left(start)), baseline),
                         line.mid(start, wordEnd - start));
        start = wordEnd;
    }
}

} // namespace salvora::gui
