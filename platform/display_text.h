#pragma once
// Texts of any length made fit for showing in a box of bounded size.
//
// elideMiddle(text, maxUnits): a text of at most maxUnits UTF-16 units is returned unchanged;
// a longer one keeps its beginning and its end with "…" between them, maxUnits units in all,
// and is never cut inside a surrogate pair:
//   elideMiddle("'123456789' is wrong.", 15) -> "'123456… wrong."
//
// elideMiddleLines(text, maxLines): a text of at most maxLines lines is returned unchanged; a
// longer one keeps its first and last lines, maxLines in all, with a line "…" between them.
//
// breakLongRuns(text, runUnits): a zero-width space after every runUnits units of a run that
// has no blank or tab, so that the line breaker may wrap a long number or word where it would
// otherwise widen its box; never between the halves of a surrogate pair. Texts whose runs are
// all shorter come back unchanged.

#include <QString>

namespace platform {

QString elideMiddle(const QString& text, qsizetype maxUnits);
QString elideMiddleLines(const QString& text, qsizetype maxLines);
QString breakLongRuns(const QString& text, qsizetype runUnits);

}  // namespace platform
