/*
 * Reads pipe catalogues from delimited text and offers the built-in ones for lookup by name.
 * readCatalogue takes the first non-blank record as the header that maps field positions to
 * columns, then checks each later record and keeps its fields as text; every fault is thrown as a
 * CatalogueError whose kind, line and texts give an English or German message. The byte readers
 * cap the input before parsing, builtInCatalogues parses the embedded files once, and
 * catalogueGrid turns a catalogue into a grid of its inner diameters.
 */
#include "design/catalogue.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <unordered_map>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "design/catalogue_files.h"
#include "design/table_reader.h"

namespace design {

namespace {

// The enumerators' order is that of kColumns, since columnName() indexes the array by the
// enumerator's value.
enum class Column { name, innerDiameter, outsideDiameter, wall, lining, ks, status, source };

struct ColumnName {
    Column column;
    std::string_view name, shortName;
};

constexpr std::array<ColumnName, 8> kColumns{{
    {Column::name, "name", "bezeichnung"},
    {Column::innerDiameter, "inner_diameter_mm", "di"},
    {Column::outsideDiameter, "outside_diameter_mm", "da"},
    {Column::wall, "wall_mm", "e"},
    {Column::lining, "lining_mm", ""},
    {Column::ks, "ks_mm", "ks"},
    {Column::status, "status", ""},
    {Column::source, "source", "quelle"},
}};

std::u16string columnName(Column c)
{
    return calc::fromUtf8(kColumns[static_cast<std::size_t>(c)].name);
}

template <typename Char> Char foldAscii(Char c)
{
    // Only ASCII letters fold: "DN" becomes "dn", "Ä" stays as it is.
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <typename Char> std::basic_string<Char> folded(std::basic_string_view<Char> s)
{
    std::basic_string<Char> out(s);
    for (Char& c : out) c = foldAscii(c);
    return out;
}

// Case-blind in ASCII only; the four-iterator std::equal also requires equal lengths.
bool sameName(std::u16string_view a, std::u16string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return foldAscii(x) == foldAscii(y); });
}

std::string_view trimmed(std::string_view s)
{
    // Only spaces are trimmed, tabs stay; a field of spaces alone becomes empty.
    const std::size_t begin = s.find_first_not_of(' ');
    if (begin == s.npos) return {};
    return s.substr(begin, s.find_last_not_of(' ') + 1 - begin);
}

// Digits with at most one decimal mark, '.' or ',', and at least one digit.
bool isDecimal(std::string_view s)
{
    // "1,5", "1.5", "15" and "0" pass; "", ".", "1.5.0", "-1" and "1e3" do not, so a negative
    // number fails here as notANumber.
    bool digit = false, mark = false;
    for (const char c : s) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if ((c == '.' || c == ',') && !mark) {
            mark = true;
        } else {
            return false;
        }
    }
    return digit;
}

std::string quoted(const std::u16string& text)
{
    return "'" + calc::toUtf8(text) + "'";
}

std::u16string u16(std::string_view s)
{
    return calc::fromUtf8(s);
}

}  // namespace

CatalogueError::CatalogueError(Kind kind, std::size_t line, std::u16string column, std::u16string text,
                               std::size_t firstLine, std::string detail)
    : std::runtime_error("")
    , kind_(kind)
    , line_(line)
    , column_(std::move(column))
    , text_(std::move(text))
    , firstLine_(firstLine)
    , detail_(std::move(detail))
{
    // Set in the body, since message() reads the members, which are only initialised by then;
    // what() thus gives the English message.
    static_cast<std::runtime_error&>(*this) = std::runtime_error(calc::toUtf8(message()));
}

std::u16string CatalogueError::message() const
{
    const std::string c = calc::toUtf8(column_);
    std::string m;
    switch (kind_) {
    case Kind::unreadable: m = "cannot read the file: " + detail_; break;
    case Kind::tooLarge:
        // Shifting by 20 turns bytes into whole MiB, rounded down.
        m = "the file is larger than " + std::to_string(kMaxCatalogueBytes >> 20) +
            " MiB, the limit for a catalogue";
        break;
    case Kind::wideEncoding: m = "the file is in " + detail_ + "; save it as UTF-8"; break;
    case Kind::table: m = detail_; break;
    case Kind::noHeader: m = "the file is empty; its first line names the columns"; break;
    case Kind::unknownColumn:
        m = "no column is named " + quoted(column_) +
            " (name, inner_diameter_mm, outside_diameter_mm, wall_mm, lining_mm, ks_mm, status, source)";
        break;
    case Kind::repeatedColumn: m = "the column " + c + " is named twice"; break;
    case Kind::missingColumn: m = "the column " + c + " is missing"; break;
    case Kind::extraField: m = "more fields than the first line names"; break;
    case Kind::emptyName: m = "the pipe has no name"; break;
    case Kind::repeatedName:
        m = "the pipe " + quoted(text_) + " is named twice (first on line " + std::to_string(firstLine_) +
            ")";
        break;
    case Kind::notANumber: m = c + ": " + quoted(text_) + " is not a decimal number of mm"; break;
    case Kind::outOfRange: m = c + ": " + quoted(text_) + " is beyond the range of numbers"; break;
    case Kind::notPositive: m = c + ": " + quoted(text_) + " is not above 0 mm"; break;
    case Kind::tooManyPipes:
        m = "more than " + std::to_string(kMaxCataloguePipes) + " pipes, the limit for a catalogue";
        break;
    case Kind::noPipes: m = "the catalogue names no pipe"; break;
    }
    if (line_ == 0) return u16(m);
    return u16("line " + std::to_string(line_) + ": " + m);
}

// Unlike message(), the table's own text gets a prefix here and an unknown column is named without
// the list of known names.
std::u16string CatalogueError::germanMessage() const
{
    const std::string c = calc::toUtf8(column_);
    std::string m;
    switch (kind_) {
    case Kind::unreadable: m = "Die Datei lässt sich nicht lesen: " + detail_; break;
    case Kind::tooLarge:
        m = "Die Datei ist größer als " + std::to_string(kMaxCatalogueBytes >> 20) +
            " MiB, die Grenze für einen Katalog";
        break;
    case Kind::wideEncoding:
        m = "Die Datei ist in " + detail_ + " gespeichert; bitte als UTF-8 speichern";
        break;
    case Kind::table: m = "Die Tabelle ist fehlerhaft: " + detail_; break;
    case Kind::noHeader: m = "Die Datei ist leer; ihre erste Zeile benennt die Spalten"; break;
    case Kind::unknownColumn: m = "Keine Spalte heißt " + quoted(column_); break;
    case Kind::repeatedColumn: m = "Die Spalte " + c + " ist zweimal genannt"; break;
    case Kind::missingColumn: m = "Die Spalte " + c + " fehlt"; break;
    case Kind::extraField: m = "Mehr Felder, als die erste Zeile benennt"; break;
    case Kind::emptyName: m = "Das Rohr hat keinen Namen"; break;
    case Kind::repeatedName:
        m = "Das Rohr " + quoted(text_) + " ist zweimal genannt (zuerst in Zeile " +
            std::to_string(firstLine_) + ")";
        break;
    case Kind::notANumber: m = c + ": " + quoted(text_) + " ist keine Dezimalzahl in mm"; break;
    case Kind::outOfRange: m = c + ": " + quoted(text_) + " liegt außerhalb des Zahlenbereichs"; break;
    case Kind::notPositive: m = c + ": " + quoted(text_) + " ist nicht größer als 0 mm"; break;
    case Kind::tooManyPipes:
        m = "Mehr als " + std::to_string(kMaxCataloguePipes) + " Rohre, die Grenze für einen Katalog";
        break;
    case Kind::noPipes: m = "Der Katalog nennt kein Rohr"; break;
    }
    if (line_ == 0) return u16(m);
    return u16("Zeile " + std::to_string(line_) + ": " + m);
}

Catalogue readCatalogue(std::string_view bytes, std::u16string name, std::u16string description)
{
    using Kind = CatalogueError::Kind;
    // Checked before any parsing, so an oversized buffer is never scanned.
    if (bytes.size() > kMaxCatalogueBytes) throw CatalogueError(Kind::tooLarge, 0);
    Catalogue catalogue{std::move(name), std::move(description), {}};
    TableReader reader(bytes);
    std::string_view start = reader.startOfInput();
    // A non-empty result names the encoding, which goes into the message.
    if (const std::string_view wide = wideEncoding(start); !wide.empty())
        throw CatalogueError(Kind::wideEncoding, 1, {}, {}, 0, std::string(wide));
    // A UTF-8 byte-order mark is dropped both from the reader and from the view used to find the
    // first line.
    if (start.starts_with("\xEF\xBB\xBF")) {
        reader.skip(3);
        start.remove_prefix(3);
    }
    const std::string_view first = start.substr(0, start.find_first_of("\r\n"));
    // The delimiter is chosen from the first line alone: a tab wins over ';', and ';' over ',';
    // "name;di\tks" is read as tab-separated.
    reader.setDelimiter(first.find('\t') != first.npos ? '\t' : first.find(';') != first.npos ? ';' : ',');

    std::vector<Column> columns;                            // of the fields, in the file's order
    std::unordered_map<std::u16string, std::size_t> lines;  // of the folded names
    std::vector<std::string> fields;
    std::size_t count = 0;
    try {
        // fields is reused between records and may hold more entries than the record's count; only
        // the first count belong to it.
        while (reader.next(fields, count)) {
            const std::size_t line = reader.recordLine();
            // Records whose fields are all blank are passed over anywhere, before the header too;
            // a record with no fields counts as blank, so the header has at least one column.
            if (std::all_of(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(count),
                            [](const std::string& f) { return trimmed(f).empty(); }))
                continue;
            // columns stays empty only until the header is read, so it also serves as the flag for
            // that.
            if (columns.empty()) {
                for (std::size_t i = 0; i < count; ++i) {
                    const std::string key = folded(trimmed(fields[i]));
                    const auto c = std::find_if(kColumns.begin(), kColumns.end(), [&](const ColumnName& n) {
                        // The test on an empty short name keeps an empty header field from
                        // matching lining_mm or status; it is refused as an unknown column
                        // instead. Example: "DI" folds to "di" and names inner_diameter_mm.
                        return key == n.name || (!n.shortName.empty() && key == n.shortName);
                    });
                    if (c == kColumns.end())
                        throw CatalogueError(Kind::unknownColumn, line, u16(trimmed(fields[i])));
                    // A column named twice, by either of its names ("ks" and "KS_MM"), is refused.
                    if (std::find(columns.begin(), columns.end(), c->column) != columns.end())
                        throw CatalogueError(Kind::repeatedColumn, line, columnName(c->column));
                    columns.push_back(c->column);
                }
                // Only name and inner diameter are required; the other columns may be absent.
                for (const Column required : {Column::name, Column::innerDiameter})
                    if (std::find(columns.begin(), columns.end(), required) == columns.end())
                        throw CatalogueError(Kind::missingColumn, line, columnName(required));
                continue;
            }
            // Fewer fields than columns are allowed; the pipe's missing fields stay empty.
            if (count > columns.size()) throw CatalogueError(Kind::extraField, line);
            CataloguePipe pipe;
            pipe.line = line;
            for (std::size_t i = 0; i < count; ++i) {
                const Column column = columns[i];
                const bool number =
                    column != Column::name && column != Column::status && column != Column::source;
                // Numbers and the name are trimmed; status and source keep their spaces as
                // written.
                const std::string_view text =
                    number || column == Column::name ? trimmed(fields[i]) : fields[i];
                // An empty number field passes here; only an empty inner diameter is refused,
                // after the loop.
                if (number && !text.empty()) {
                    if (!isDecimal(text))
                        throw CatalogueError(Kind::notANumber, line, columnName(column), u16(text));
                    calc::TFormatSettings settings;
                    // The mark in the text chooses the separator, so "1,5" and "1.5" both read as
                    // 1.5 whatever the user's settings.
                    settings.DecimalSeparator = text.find(',') != text.npos ? u',' : u'.';
                    double value = 0;
                    try {
                        value = calc::readQuantity(u16(text), settings);
                    } catch (const calc::Exception&) {
                        throw CatalogueError(Kind::outOfRange, line, columnName(column), u16(text));
                    }
                    // Only the inner diameter must be above 0; !(value > 0) refuses 0, "0,0" and
                    // NaN alike, while other columns may be 0.
                    if (column == Column::innerDiameter && !(value > 0))
                        throw CatalogueError(Kind::notPositive, line, columnName(column), u16(text));
                }
                // The parsed value is dropped: the pipe keeps the trimmed text, so "1,5" stays
                // "1,5" until typedDiameter() sets its mark.
                std::u16string value = u16(text);
                switch (column) {
                case Column::name: pipe.name = std::move(value); break;
                case Column::innerDiameter: pipe.innerDiameter = std::move(value); break;
                case Column::outsideDiameter: pipe.outsideDiameter = std::move(value); break;
                case Column::wall: pipe.wall = std::move(value); break;
                case Column::lining: pipe.lining = std::move(value); break;
                case Column::ks: pipe.ks = std::move(value); break;
                case Column::status: pipe.status = std::move(value); break;
                case Column::source: pipe.source = std::move(value); break;
                }
            }
            if (pipe.name.empty()) throw CatalogueError(Kind::emptyName, line);
            if (pipe.innerDiameter.empty())
                throw CatalogueError(Kind::notANumber, line, columnName(Column::innerDiameter));
            const auto [at, added] = lines.emplace(folded(std::u16string_view(pipe.name)), line);
            if (!added) throw CatalogueError(Kind::repeatedName, line, {}, pipe.name, at->second);
            // Checked before the push, so exactly kMaxCataloguePipes pipes still pass and the next
            // one fails.
            if (catalogue.pipes.size() == kMaxCataloguePipes) throw CatalogueError(Kind::tooManyPipes, line);
            catalogue.pipes.push_back(std::move(pipe));
        }
    } catch (const TableError& e) {
        // An error of the table's own syntax becomes a CatalogueError that keeps its line and
        // text.
        throw CatalogueError(Kind::table, e.line(), {}, {}, 0, e.what());
    }
    if (columns.empty()) throw CatalogueError(Kind::noHeader, 0);
    if (catalogue.pipes.empty()) throw CatalogueError(Kind::noPipes, 0);
    return catalogue;
}

namespace {

// At most one byte past the limit, through read(buffer, size) -> bytes read (0 at the end or on an
// error), so that a file at the limit is told from a larger one and an endless stream ends.
template <typename Read> std::string boundedBytes(Read read)
{
    std::string bytes;
    std::array<char, 1 << 16> buffer;
    while (bytes.size() <= kMaxCatalogueBytes) {
        // Each read asks at most for the bytes up to one past the limit: with a limit L and L
        // bytes read, it asks for 1, and getting it means the file is too large.
        const std::size_t n =
            read(buffer.data(), std::min(buffer.size(), kMaxCatalogueBytes + 1 - bytes.size()));
        // 0 ends the loop both at the end and on an error; the callers tell them apart afterwards.
        if (n == 0) break;
        bytes.append(buffer.data(), n);
    }
    if (bytes.size() > kMaxCatalogueBytes) throw CatalogueError(CatalogueError::Kind::tooLarge, 0);
    return bytes;
}

}  // namespace

Catalogue readCatalogue(std::FILE* in, std::u16string name)
{
    const std::string bytes =
        boundedBytes([&](char* to, std::size_t size) { return std::fread(to, 1, size, in); });
    // A failed read has ended the loop early; ferror tells it from the end of the file, and
    // strerror(errno) names the cause.
    if (std::ferror(in))
        throw CatalogueError(CatalogueError::Kind::unreadable, 0, {}, {}, 0, std::strerror(errno));
    return readCatalogue(bytes, std::move(name));
}

Catalogue loadCatalogue(const std::filesystem::path& path)
{
    using Kind = CatalogueError::Kind;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CatalogueError(Kind::unreadable, 0, {}, {}, 0, std::strerror(errno));
    const std::string bytes = boundedBytes([&](char* to, std::size_t size) {
        in.read(to, static_cast<std::streamsize>(size));
        return static_cast<std::size_t>(in.gcount());
    });
    if (in.bad()) throw CatalogueError(Kind::unreadable, 0, {}, {}, 0, std::strerror(errno));
    // The catalogue is named after the file without folder and extension, "steel.csv" giving
    // "steel"; the char8_t bytes are copied into a std::string for fromUtf8.
    const std::u8string stem = path.stem().u8string();
    return readCatalogue(bytes, calc::fromUtf8(std::string(stem.begin(), stem.end())));
}

const std::vector<Catalogue>& builtInCatalogues()
{
    // Built once, on the first call; every later call returns the same vector, so the pointers
    // findCatalogue() and findBuiltInPipe() return stay valid for the rest of the run.
    static const std::vector<Catalogue> catalogues = [] {
        auto file = [](std::string_view name) {
            for (const EmbeddedFile& f : kCatalogueFiles)
                if (f.name == name) return f.bytes;
            // A name in the index that is not embedded throws logic_error, not a CatalogueError.
            throw std::logic_error("res/catalogues/" + std::string(name) + " is not built in");
        };
        std::vector<Catalogue> out;
        TableReader index(file("catalogues.tsv"));
        index.setDelimiter('\t');
        std::vector<std::string> f;
        std::size_t count = 0;
        // The index's first record names its columns and is skipped; each further one gives the
        // name, the file and the description, in that order.
        index.next(f, count);  // the column names
        while (index.next(f, count)) {
            if (count != 3) throw std::logic_error("res/catalogues/catalogues.tsv: a line without 3 fields");
            // A built-in catalogue that fails to read throws its CatalogueError out of this first
            // call.
            out.push_back(readCatalogue(file(f[1]), u16(f[0]), u16(f[2])));
        }
        return out;
    }();
    return catalogues;
}

const Catalogue* findCatalogue(std::u16string_view name)
{
    // The first catalogue whose name matches ASCII-case-blind wins; nullptr when none does.
    for (const Catalogue& c : builtInCatalogues())
        if (sameName(c.name, name)) return &c;
    return nullptr;
}

const CataloguePipe* findPipe(const Catalogue& catalogue, std::u16string_view name)
{
    for (const CataloguePipe& p : catalogue.pipes)
        if (sameName(p.name, name)) return &p;
    return nullptr;
}

const CataloguePipe* findBuiltInPipe(std::u16string_view name)
{
    // Catalogues are searched in the index's order, so a name in two catalogues gives the pipe of
    // the earlier one.
    for (const Catalogue& c : builtInCatalogues())
        if (const CataloguePipe* p = findPipe(c, name)) return p;
    return nullptr;
}

std::u16string typedDiameter(std::u16string_view decimal, char16_t separator)
{
    std::u16string out(decimal);
    // Both marks become the given separator: "1.5" with ',' gives "1,5".
    std::replace_if(
        out.begin(), out.end(), [](char16_t c) { return c == u'.' || c == u','; }, separator);
    return out;
}

ListGrid catalogueGrid(const Catalogue& catalogue, const calc::TFormatSettings& settings)
{
    std::vector<GridPoint> points;
    points.reserve(catalogue.pipes.size());
    for (std::size_t i = 0; i < catalogue.pipes.size(); ++i) {
        const CataloguePipe& p = catalogue.pipes[i];
        const std::u16string text = typedDiameter(p.innerDiameter, settings.DecimalSeparator);
        // One point per pipe, in the catalogue's order, carrying its name, its diameter text twice
        // and its index in catalogue.pipes.
        points.push_back({p.name, text, text, i});
    }
    return ListGrid(std::move(points), u"the catalogue " + catalogue.name, settings);
}

}  // namespace design
