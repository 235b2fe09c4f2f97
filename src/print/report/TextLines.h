#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;

namespace salvora::gui {

// Where a text may break when it is wider than its place: at blanks, or, for a line of fields joined by
// " | ", only after a bar, so that each field stays on one line.
enum class LineBreaks { Words, Fields };

// The text as the lines it is drawn in, none wider than `width` where a break allows: a word, or a
// field, wider than the whole width is broken at blanks, then between characters. A line end in the
// text always breaks; a text that fits is one line; nothing is ever left out.
QStringList textLines(const QFontMetricsF& metrics, const QString& text, qreal width, LineBreaks breaks);

// Draws one line in the rectangle, aligned (Qt::AlignLeft, AlignHCenter or AlignRight) and centred
// vertically. Each word is drawn on its own at its place and blanks are left as room: the PDF writer
// would map a drawn blank to a tab in the text layer, since a tab falls back to the blank's glyph.
void drawTextLine(QPainter& painter, const QRectF& rect, int align, const QString& line);

} // namespace salvora::gui
