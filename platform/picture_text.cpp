#include "platform/picture_text.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <set>

namespace platform {
namespace {

struct Piece {
    double x = 0;
    double y = 0;
    QString text;
    bool mark = false;
    int parent = -1;
    int span = 0;     // for a heading: the columns it covers, 0 for its nearest one
    int rowSpan = 0;  // the rows it covers, 0 for its own baseline
};

struct Table {
    QString name;
    QList<Piece> head;
    QList<Piece> body;
};

QList<QStringView> classes(const QXmlStreamAttributes& attributes)
{
    return attributes.value(QLatin1StringView("class")).split(u' ', Qt::SkipEmptyParts);
}

bool hasClass(const QXmlStreamAttributes& attributes, QLatin1StringView name)
{
    const auto all = classes(attributes);
    return std::any_of(all.begin(), all.end(), [&](QStringView c) { return c == name; });
}

// spanOf(a, "span"): "span3" -> 3; 0 without such a class.
int spanOf(const QXmlStreamAttributes& attributes, QLatin1StringView prefix = QLatin1StringView("span"))
{
    for (QStringView c : classes(attributes))
        if (c.startsWith(prefix)) {
            bool ok = false;
            const int n = c.mid(prefix.size()).toInt(&ok);
            if (ok && n > 0) return n;
        }
    return 0;
}

// The start of the n neighbouring values of sorted ones whose middle is nearest to v, the
// lower one on a tie; the nearest value where there are fewer than n.
qsizetype nearestRun(const std::vector<double>& sorted, double v, qsizetype n)
{
    if (n < 1 || n > qsizetype(sorted.size())) n = 1;
    qsizetype first = 0;
    double bestDistance = -1;
    for (qsizetype start = 0; start + n <= qsizetype(sorted.size()); ++start) {
        const double distance = std::abs((sorted[start] + sorted[start + n - 1]) / 2 - v);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            first = start;
        }
    }
    return first;
}

// A piece across several rows ("rowspan2", a label beside the rows it names) is read with the
// first of them: it takes that row's baseline.
void placeRowSpans(QList<Piece>& body)
{
    std::set<double> baselines;
    for (const Piece& p : body)
        if (p.rowSpan == 0) baselines.insert(p.y);
    const std::vector<double> ys(baselines.begin(), baselines.end());
    if (ys.empty()) return;
    for (Piece& p : body)
        if (p.rowSpan > 0) p.y = ys[nearestRun(ys, p.y, p.rowSpan)];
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

// Flow text: one line per piece in document order; consecutive pieces of one parent on one
// baseline share a line, a mark joins the line before it.
class FlowLines {
public:
    explicit FlowLines(QStringList& lines) : lines_(lines) {}

    void add(const Piece& piece)
    {
        if (piece.mark && !lines_.isEmpty()) {
            lines_.last() += u' ' + piece.text;
        } else if (open_ && piece.parent == lastParent_ && piece.y == lastY_) {
            lines_.last() += QLatin1StringView("; ") + piece.text;
        } else {
            lines_.append(piece.text);
            open_ = true;
            lastParent_ = piece.parent;
            lastY_ = piece.y;
        }
    }
    void close() { open_ = false; }

private:
    QStringList& lines_;
    bool open_ = false;
    int lastParent_ = -1;
    double lastY_ = 0;
};

QList<Piece> sortedByRow(QList<Piece> pieces)
{
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return pieces;
}

void appendRowLines(const QList<Piece>& body, QStringList& lines)
{
    const QList<Piece> pieces = sortedByRow(body);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0 && pieces[i].y == pieces[i - 1].y)
            lines.last() +=
                (pieces[i].mark ? QLatin1StringView(" ") : QLatin1StringView("; ")) + pieces[i].text;
        else
            lines.append(pieces[i].text);
    }
}

struct Parsed {
    QStringList lines;
    QList<Table> tables;
    bool ok = false;
};

Parsed parse(const QString& svgPath)
{
    Parsed parsed;
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly)) return parsed;
    QXmlStreamReader xml(&file);

    FlowLines flow(parsed.lines);
    // Per open element: its number, what it opens, and the span it gives its headings.
    struct Open {
        int id;
        bool sketch;
        bool table;
        bool head;
        int span;
    };
    QList<Open> open;
    int sketches = 0;
    int heads = 0;
    int nextId = 0;
    Table table;
    int tables = 0;

    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            const Open closed = open.takeLast();
            sketches -= closed.sketch;
            heads -= closed.head;
            if (closed.table && --tables == 0) {
                placeRowSpans(table.body);
                FlowLines headLines(parsed.lines);
                for (const Piece& p : table.head) headLines.add(p);
                appendRowLines(table.body, parsed.lines);
                parsed.tables.append(table);
                table = {};
                flow.close();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;

        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1StringView("text")) {
            Piece piece;
            piece.x = attributes.value(QLatin1StringView("x")).toDouble();
            piece.y = attributes.value(QLatin1StringView("y")).toDouble();
            piece.parent = open.isEmpty() ? -1 : open.last().id;
            piece.mark = hasClass(attributes, QLatin1StringView("mark"));
            piece.span = spanOf(attributes);
            piece.rowSpan = spanOf(attributes, QLatin1StringView("rowspan"));
            for (qsizetype i = open.size() - 1; piece.span == 0 && i >= 0; --i) piece.span = open[i].span;
            const bool label = sketches > 0 || hasClass(attributes, QLatin1StringView("sketch"));
            const bool head = heads > 0 || hasClass(attributes, QLatin1StringView("head"));
            piece.text = readText(xml);
            if (label || piece.text.isEmpty()) continue;
            if (tables > 0) {
                QList<Piece>& pieces = head ? table.head : table.body;
                // A mark is raised above the baseline of the piece it belongs to, the one before.
                if (piece.mark && !pieces.isEmpty())
                    pieces.last().text += u' ' + piece.text;
                else
                    pieces.append(piece);
            } else
                flow.add(piece);
            continue;
        }
        const Open o{nextId++, hasClass(attributes, QLatin1StringView("sketch")),
                     hasClass(attributes, QLatin1StringView("table")),
                     hasClass(attributes, QLatin1StringView("head")), spanOf(attributes)};
        sketches += o.sketch;
        heads += o.head;
        if (o.table && tables == 0) table.name = attributes.value(QLatin1StringView("aria-label")).toString();
        tables += o.table;
        open.append(o);
    }
    parsed.ok = !xml.hasError();
    return parsed;
}

// The index of the value in sorted columns nearest to x, the lower one on a tie.
qsizetype nearest(const std::vector<double>& columns, double x)
{
    qsizetype best = 0;
    for (qsizetype i = 1; i < qsizetype(columns.size()); ++i)
        if (std::abs(columns[i] - x) < std::abs(columns[best] - x)) best = i;
    return best;
}

// The columns a piece covers: its nearest one, or the span of neighbouring columns whose
// middle is nearest to it.
std::pair<qsizetype, qsizetype> columnsOf(const Piece& p, const std::vector<double>& xs)
{
    if (p.span <= 1 || p.span > qsizetype(xs.size())) return {nearest(xs, p.x), 1};
    return {nearestRun(xs, p.x, p.span), p.span};
}

PictureTable cells(const Table& table)
{
    PictureTable out;
    out.name = table.name;
    std::vector<double> xs, ys;
    {
        std::set<double> cx, cy;
        for (const Piece& p : table.body)
            if (p.span <= 1) cx.insert(p.x);
        for (const Piece& p : table.body) cy.insert(p.y);
        xs.assign(cx.begin(), cx.end());
        ys.assign(cy.begin(), cy.end());
    }
    if (xs.empty()) return out;
    const qsizetype columns = qsizetype(xs.size());
    out.rows = QList<QStringList>(qsizetype(ys.size()), QStringList(columns));
    for (const Piece& p : sortedByRow(table.body)) {
        const qsizetype row = std::lower_bound(ys.begin(), ys.end(), p.y) - ys.begin();
        // A value across several columns stands in the first of them.
        QString& cell = out.rows[row][columnsOf(p, xs).first];
        if (!cell.isEmpty()) cell += QLatin1StringView("; ");
        cell += p.text;
    }

    out.columnHeadings = QStringList(columns);
    for (const Piece& p : sortedByRow(table.head)) {
        const auto [first, count] = columnsOf(p, xs);
        for (qsizetype c = first; c < first + count; ++c) {
            QString& heading = out.columnHeadings[c];
            if (!heading.isEmpty()) heading += u' ';
            heading += p.text;
        }
    }
    return out;
}

}  // namespace

QString PictureTable::rowHeading(qsizetype row) const
{
    for (qsizetype r = std::min(row, rows.size() - 1); r >= 0; --r)
        if (!rows[r].isEmpty() && !rows[r][0].isEmpty()) return rows[r][0];
    return {};
}

QString pictureText(const QString& svgPath)
{
    const Parsed parsed = parse(svgPath);
    if (!parsed.ok) return {};
    return parsed.lines.join(u'\n');
}

QList<PictureTable> pictureTables(const QString& svgPath)
{
    const Parsed parsed = parse(svgPath);
    QList<PictureTable> out;
    if (!parsed.ok) return out;
    for (const Table& t : parsed.tables) {
        PictureTable c = cells(t);
        if (!c.rows.isEmpty()) out.append(c);
    }
    return out;
}

}  // namespace platform
