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
// Inside a table, the pieces of an element of class "head" are its column headings: they are
// read as the flow text is (document order, one line per parent and baseline), before the rows.
// A piece of class "rowspanN" is a label beside N rows (its baseline between theirs): it is read
// on the first of the N neighbouring baselines whose middle is nearest to its own.
// Lines are joined by "\n". Example: a table whose texts are "k" at x 10, y 20, "0,1" at x 50,
// y 40, "von" at x 50, y 20 and "Rohr" at x 10, y 40 reads "k; von\nRohr; 0,1".
// An SVG that cannot be read gives an empty text.

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

QString pictureText(const QString& svgPath);

// The tables of an SVG drawing, cell by cell, for assistive technology to walk: one per element
// of class "table", in document order, from the same pieces as pictureText().
//   - rows: one per baseline of the pieces outside the headings, top to bottom;
//   - columns: one per distinct x of those pieces, left to right, leaving out pieces of the class
//     "spanN" (a text across N columns); a piece belongs to its nearest column, or with "spanN"
//     to the N neighbouring columns whose middle is nearest to it;
//   - a value across several columns stands in the first of them; a column's heading is the
//     headings that cover it, top to bottom, joined by a blank;
//   - the row heading of a row is its first cell, or, where that is empty, the nearest one above
//     (a material named once for the rows of its group, or a "rowspanN" label);
//   - its name is the aria-label attribute of the table's element, empty without one.
// Example: headings "k in mm" (span2, over both value columns) above "von" and "bis", rows
// "Rohr; 0,1; 0,2" give the column headings "", "k in mm von", "k in mm bis".
struct PictureTable {
    QString name;
    QStringList columnHeadings;
    QList<QStringList> rows;  // each as many cells as there are columns; "" where none
    QString rowHeading(qsizetype row) const;
};

QList<PictureTable> pictureTables(const QString& svgPath);

}  // namespace platform
