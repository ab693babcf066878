/*
 * Renders the text of design::reportText onto a single A4 page in a memory buffer and then saves
 * it to a file, and puts the report text and design::reportTable on the clipboard. The font is
 * shrunk in steps until heightOf says the lines fit the page, and drawing follows the same line
 * rules as that measure.
 */
#include "ui/design/report_pdf.h"

#include <QBuffer>
#include <QClipboard>
#include <QFont>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace ui {

namespace {

QString q(const std::u16string& s)
{
    return QString::fromStdU16String(s);
}

// The height the lines take at a font, each wrapped at the page's width.
qreal heightOf(const QStringList& lines, const QFont& font, qreal width, QPaintDevice* device)
{
    const QFontMetricsF metrics(font, device);
    qreal height = 0;
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            height += metrics.lineSpacing();
            continue;
        }
        height += metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, line).height();
    }
    return height;
}

}  // namespace

bool writeReportPdf(const design::DesignReport& report, QChar decimalSeparator, const QString& path,
                    QString* error)
{
    auto fail = [&](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    const QStringList lines = q(design::reportText(report, decimalSeparator.unicode())).split(u'\n');

    // The PDF is built in memory first. QSaveFile replaces the file only on commit, so a failed
    // write leaves any existing file at path as it was.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(q(report.title));
        writer.setCreator(QStringLiteral("Velarix"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        // At 300 dpi, writer.width() and height() are device pixels inside the 20 mm margins.
        writer.setResolution(300);
        QPainter painter;
        if (!painter.begin(&writer)) return fail(QStringLiteral("Das PDF lässt sich nicht anlegen"));
        const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        // 10 pt, smaller until the whole report fits the one page.
        qreal points = 10;
        font.setPointSizeF(points);
        // Steps of 0.5 pt: 10, 9.5, 9 and so on, stopping at 4 pt even if the lines still do not
        // fit.
        while (points > 4 && heightOf(lines, font, page.width(), &writer) > page.height()) {
            points -= 0.5;
            font.setPointSizeF(points);
        }
        painter.setFont(font);
        const QFontMetricsF metrics(font, &writer);
        qreal y = 0;
        for (int i = 0; i < lines.size(); ++i) {
            QFont lineFont = font;
            // Only the first line, the start of the report text, is bold.
            lineFont.setBold(i == 0);
            painter.setFont(lineFont);
            // An empty line advances one line spacing, as heightOf counts it.
            if (lines[i].isEmpty()) {
                y += metrics.lineSpacing();
                continue;
            }
            QRectF used;
            painter.drawText(QRectF(0, y, page.width(), page.height() - y), Qt::TextWordWrap, lines[i],
                             &used);
            // Advances by the height the wrapped line actually took.
            y += used.height();
        }
        painter.end();
    }

    QSaveFile file(path);
    // Opening, a complete write and commit must all succeed; a short write fails too.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf.data()) != pdf.data().size() || !file.commit())
        return fail(QStringLiteral("Die Datei „") + path + QStringLiteral("“ lässt sich nicht schreiben: ") +
                    file.errorString());
    return true;
}

void copyReport(const design::DesignReport& report, QChar decimalSeparator, QClipboard* clipboard)
{
    // The clipboard takes ownership of the MIME data.
    auto* data = new QMimeData;
    data->setText(q(design::reportText(report, decimalSeparator.unicode())));
    data->setData(QStringLiteral("text/tab-separated-values"),
                  q(design::reportTable(report, decimalSeparator.unicode())).toUtf8());
    clipboard->setMimeData(data);
}

}  // namespace ui
