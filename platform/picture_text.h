#pragma once
// pictureText(): the texts of an SVG drawing as plain lines, what a screen reader reads in
// place of the picture rendered from it. The drawing stays the one place of its content.
//
// Every <text> element is one piece of text: its characters and those of its <tspan>s, runs of
// white space as one blank, trimmed; a <tspan> with its own y (a new visual line) or raised
// above the baseline (a footnote mark) is read after a blank, a lowered one (a subscript)
// without. A piece of class "mark" is a footnote mark placed on its own: it is read after a
// blank behind the piece before it. Pieces are read in this way:
//   - inside an element of class "sketch": labels of a drawing, left out;
//   - inside an element of class "table": one line per baseline (the y attribute), top to
//     bottom, its pieces left to right (the x attribute) joined by "; ";
//   - elsewhere: one line per piece in document order, but consecutive pieces of the same
//     parent on the same baseline make one line, joined by "; ".
// Lines are joined by "\n". Example: a table whose texts are "k" at x 10, y 20, "0,1" at x 50,
// y 40, "von" at x 50, y 20 and "Rohr" at x 10, y 40 reads "k; von\nRohr; 0,1".
// An SVG that cannot be read gives an empty text.

#include <QString>

namespace platform {

QString pictureText(const QString& svgPath);

}  // namespace platform
