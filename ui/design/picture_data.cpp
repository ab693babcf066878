/*
 * Collects, for each picture control of a window, its page caption, its description lines and its
 * tables as design::PictureTexts, converting Qt strings to std::u16string. pictureTexts chooses
 * the pages, addPictures orders a page's pictures by their top edge, and tableText copies one
 * table.
 */
#include "ui/design/picture_data.h"

#include <QTabWidget>

#include <algorithm>

#include "platform/picture_control.h"

namespace ui {

namespace {

design::PictureTableText tableText(const platform::PictureTable& t)
{
    design::PictureTableText out;
    out.name = t.name.toStdU16String();
    for (const QString& h : t.columnHeadings) out.columnHeadings.push_back(h.toStdU16String());
    for (qsizetype r = 0; r < t.rows.size(); ++r) {
        auto& row = out.rows.emplace_back();
        for (const QString& cell : t.rows[r]) row.push_back(cell.toStdU16String());
        // One row heading per row, from rowHeading(r), so rowHeadings and rows have the same
        // length.
        out.rowHeadings.push_back(t.rowHeading(r).toStdU16String());
    }
    return out;
}

void addPictures(const QString& page, const QWidget& parent, std::vector<design::PictureTexts>& out)
{
    QList<platform::PictureControl*> pictures = parent.findChildren<platform::PictureControl*>();
    // stable_sort keeps the findChildren order for pictures with the same top.
    std::stable_sort(pictures.begin(), pictures.end(), [](const QWidget* a, const QWidget* b) {
        return a->geometry().top() < b->geometry().top();
    });
    for (const platform::PictureControl* picture : pictures) {
        design::PictureTexts texts;
        texts.page = page.toStdU16String();
        // Empty lines of the description are dropped.
        for (const QString& line : picture->description().split(u'\n', Qt::SkipEmptyParts))
            texts.lines.push_back(line.toStdU16String());
        for (const platform::PictureTable& t : picture->tables()) texts.tables.push_back(tableText(t));
        out.push_back(std::move(texts));
    }
}

}  // namespace

std::vector<design::PictureTexts> pictureTexts(const QWidget& window)
{
    std::vector<design::PictureTexts> out;
    // findChild finds a tab widget anywhere below the window, and only that widget's pages are
    // read.
    if (const auto* pages = window.findChild<const QTabWidget*>()) {
        for (int i = 0; i < pages->count(); ++i) addPictures(pages->tabText(i), *pages->widget(i), out);
    } else {
        addPictures(window.windowTitle(), window, out);
    }
    return out;
}

}  // namespace ui
