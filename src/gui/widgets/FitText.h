#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace salvora::gui {

// The largest amount each kind of figure can show, as the screens format it.
inline const QString kWidestCell = "99,999,999.99";
inline const QString kWidestSum = "999,999,999.99";
inline const QString kWidestTotal = "RM 999,999,999.99";

// The width a field needs to show `text` in full, frame and margins included.
int fieldWidthFor(const QLineEdit& field, const QString& text);
// Keeps the field at least that wide.
void fitFieldTo(QLineEdit& field, const QString& widest);
// The width a grid column needs to show `text` in full in the widget's font, cell margins included.
int columnWidthFor(const QWidget& grid, const QString& text);

} // namespace salvora::gui
