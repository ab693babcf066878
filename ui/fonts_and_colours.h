#pragma once
// applyFontsAndColours(): gives the widgets of a window built from a .ui file their fonts and text
// colours in pixels, as the layout states them.
//
// The .ui format stores fonts in points only, while the layout gives character heights in
// pixels at 96 dpi that are never rescaled. So each .ui stores the face in <font><family> and
// the rest as dynamic properties on the widget, which this function applies after setupUi():
//
//   fontPixelSize       int     the widget's font gets this pixel size
//   textColor           string  "#rrggbb": the WindowText, Text and ButtonText roles of the
//                               widget's palette (labels, edits, buttons, tab captions)
//   backgroundColor     string  "#rrggbb": the Window role of the widget's palette
//
// The caption of a platform::LabeledEdit gets its pixel size from the edit's own property
// labelFontPixelSize as setupUi() runs. Wherever the stored face is "Tahoma", `family` is used
// in its place (the face platform::ensureTahoma() made available), captions included; wherever
// it is "Symbol" (the design's face of the Greek signs ζ and λ), the face with Greek letters
// that platform::greekFace() finds. A QLabel that carries fontPixelSize then sizes itself to
// its text in the new font, keeping its top-left corner, like every label of the program; the
// caption of a labelled edit does the same through the edit. Both get room above and below the
// line for ink that reaches beyond the face's ascent and descent (accents on capitals, the tail
// of g), so nothing of a text is cut off.
//
// Example: a label stored with family "Tahoma", fontPixelSize 16 and textColor "#000080"
// ends up with QFont("Tahoma") at 16 px, navy text, and the size of its text.

#include <QString>

class QWidget;

namespace ui {

void applyFontsAndColours(QWidget* root, const QString& family);

}  // namespace ui
