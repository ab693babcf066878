#include "platform/picture_text.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>

#include <algorithm>

namespace platform {
namespace {

struct Piece {
    double x = 0;
    double y = 0;
    QString text;
    bool mark = false;
};

bool hasClass(const QXmlStreamAttributes& attributes, QLatin1StringView name)
{
    const auto classes = attributes.value(QLatin1StringView("class")).split(u' ', Qt::SkipEmptyParts);
    return std::any_of(classes.begin(), classes.end(), [&](QStringView c) { return c == name; });
}

// A <tspan> on a line of its own, or raised as a footnote mark ("0.35" with a raised "1)"),
// is a word of its own; a lowered one is a subscript of the word before it ("r" "k" is "rk").
bool startsNewWord(const QXmlStreamAttributes& attributes)
{
    if (attributes.hasAttribute(QLatin1StringView("y"))) return true;
    const QStringView shift = attributes.value(QLatin1StringView("baseline-shift"));
    return shift == QLatin1StringView("super") || shift.toDouble() > 0;
}

// Reads the characters of the <text> element the reader stands on, up to its end tag.
QString readText(QXmlStreamReader& xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (startsNewWord(xml.attributes())) text += u' ';
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters: text += xml.text(); break;
        default: break;
        }
    }
    return text.simplified();
}

QString tableLines(QList<Piece> pieces)
{
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    QStringList lines;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0 && pieces[i].y == pieces[i - 1].y)
            lines.last() +=
                (pieces[i].mark ? QLatin1StringView(" ") : QLatin1StringView("; ")) + pieces[i].text;
        else
            lines.append(pieces[i].text);
    }
    return lines.join(u'\n');
}

}  // namespace

QString pictureText(const QString& svgPath)
{
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);

    QStringList lines;
    // The flow line last written, so that a following piece on its baseline can join it.
    int lastParent = -1;
    double lastY = 0;
    bool lineOpen = false;

    // Per open element: its number, and whether it opened a sketch or a table.
    struct Open {
        int id;
        bool sketch;
        bool table;
    };
    QList<Open> open;
    int sketches = 0;
    int nextId = 0;
    QList<Piece> table;

    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            const Open closed = open.takeLast();
            sketches -= closed.sketch;
            if (closed.table) {
                lines.append(tableLines(table));
                table.clear();
                lineOpen = false;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;

        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1StringView("text")) {
            const double x = attributes.value(QLatin1StringView("x")).toDouble();
            const double y = attributes.value(QLatin1StringView("y")).toDouble();
            const int parent = open.isEmpty() ? -1 : open.last().id;
            const bool inTable = std::any_of(open.begin(), open.end(), [](const Open& o) { return o.table; });
            const bool label = sketches > 0 || hasClass(attributes, QLatin1StringView("sketch"));
            const bool mark = hasClass(attributes, QLatin1StringView("mark"));
            const QString text = readText(xml);
            if (label || text.isEmpty()) continue;
            if (inTable) {
                table.append({x, y, text, mark});
            } else if (mark && !lines.isEmpty()) {
                lines.last() += u' ' + text;
            } else if (lineOpen && parent == lastParent && y == lastY) {
                lines.last() += QLatin1StringView("; ") + text;
            } else {
                lines.append(text);
                lineOpen = true;
                lastParent = parent;
                lastY = y;
            }
            continue;
        }
        const bool sketch = hasClass(attributes, QLatin1StringView("sketch"));
        const bool isTable = hasClass(attributes, QLatin1StringView("table"));
        sketches += sketch;
        open.append({nextId++, sketch, isTable});
    }
    if (xml.hasError()) return {};
    return lines.join(u'\n');
}

}  // namespace platform
