#pragma once
// The report of the window "Bemessung" (design/design_report.h) leaving the program: as a
// one-page PDF (QPdfWriter, A4 portrait, the text in a sans-serif face, shrunk until it fits the
// page) and on the clipboard as plain text and as a tab-separated table (the MIME types
// text/plain and text/tab-separated-values).

#include <QString>

#include "design/design_report.h"

class QClipboard;

namespace ui {

// Writes the report to path; false, with the reason (German) in error, when the file cannot be
// written.
bool writeReportPdf(const design::DesignReport& report, QChar decimalSeparator, const QString& path,
                    QString* error = nullptr);

void copyReport(const design::DesignReport& report, QChar decimalSeparator, QClipboard* clipboard);

}  // namespace ui
