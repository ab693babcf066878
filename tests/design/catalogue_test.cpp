// The pipe catalogues: the built-in rows against the rules their files state (ID = OD − 2e, with
// the lining where there is one; ID = DN where no table gives more), the sizes the standards'
// tables give, and a user's file read from the formats a spreadsheet saves, with the error for
// each kind of broken file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "calc/utf.h"
#include "design/catalogue.h"
#include "design/solve.h"

namespace {

using calc::fromUtf8;
using calc::toUtf8;
using design::Catalogue;
using design::CatalogueError;
using design::CataloguePipe;

// Only the decimal separator is set; dnSeries and catalogueGrid take it to write the bores' texts,
// so the tests can check both ',' and '.'.
calc::TFormatSettings separator(char16_t c)
{
    calc::TFormatSettings s;
    s.DecimalSeparator = c;
    return s;
}

// A decimal text in hundredths of a millimetre ("130.8" -> 13080); none for an empty text or more
// than two decimals, so that the rule is checked exactly.
std::optional<long long> hundredths(const std::u16string& text)
{
    // Turns a decimal text into whole hundredths so that the wall rule compares integers exactly,
    // with no floating-point rounding. Either '.' or ',' counts as the mark, so "14,6" and "14.6"
    // both give 1460. "110" has no mark, its fraction becomes "00" and gives 11000. "130.8" splits
    // into "130" and "8", which is padded to "80", giving 13080.
    if (text.empty()) return std::nullopt;
    const std::string s = toUtf8(text);
    const std::size_t mark = s.find_first_of(".,");
    const std::string whole = s.substr(0, mark);
    std::string fraction = mark == s.npos ? "" : s.substr(mark + 1);
    // A third decimal would be lost in whole hundredths, so such a text gives none and the row's
    // check fails instead of passing on a rounded value.
    if (fraction.size() > 2) return std::nullopt;
    fraction.resize(2, '0');
    return std::stoll(whole) * 100 + std::stoll(fraction);
}

// Throws with the missing name instead of returning a null reference, so a row whose catalogue or
// pipe is not found fails with a readable message.
const CataloguePipe& pipe(std::u16string_view catalogue, std::u16string_view name)
{
    const Catalogue* c = design::findCatalogue(catalogue);
    if (!c) throw std::runtime_error("no catalogue " + toUtf8(std::u16string(catalogue)));
    const CataloguePipe* p = design::findPipe(*c, name);
    if (!p) throw std::runtime_error("no pipe " + toUtf8(std::u16string(name)));
    return *p;
}

TEST(BuiltInCatalogues, GiveTheWallsAndBoresOfTheStandardsTables)
{
    // The PE rows show that no single rounding of da/SDR gives the table: 160/11 = 14,545 is 14,6,
    // 250/11 = 22,727 is 22,7.
    struct Row {
        const char16_t *catalogue, *name, *wall, *inner;
    };
    // Each row's bore is OD − 2e. For example 160 − 2·14,6 = 130,8, and 250 − 2·22,7 = 204,6.
    for (const Row& r : {
             Row{u"PE 100 SDR 11", u"PE 100 SDR 11 da 110 × 10,0", u"10.0", u"90.0"},
             Row{u"PE 100 SDR 11", u"PE 100 SDR 11 da 160 × 14,6", u"14.6", u"130.8"},
             Row{u"PE 100 SDR 11", u"PE 100 SDR 11 da 250 × 22,7", u"22.7", u"204.6"},
             Row{u"PE 100 SDR 17", u"PE 100 SDR 17 da 250 × 14,8", u"14.8", u"220.4"},
             Row{u"GGG EN 545 K9 ZM", u"GGG DN 150 K9 mit ZM-Auskleidung", u"6.0", u"150.0"},
             Row{u"Stahl EN 10255 M", u"Stahl DN 50 mittelschwer (60,3 × 3,6)", u"3.6", u"53.1"},
         }) {
        SCOPED_TRACE(toUtf8(r.name));
        const CataloguePipe& p = pipe(r.catalogue, r.name);
        EXPECT_EQ(p.wall, r.wall);
        EXPECT_EQ(p.innerDiameter, r.inner);
    }
}

// Checks every built-in row: a known status, a source, a name unique across all catalogues
// ignoring ASCII case, and the bore rule of its kind.
TEST(BuiltInCatalogues, EveryRowHoldsTheRuleOfItsSeries)
{
    const std::set<std::u16string> statuses{u"CONFIRMED",   u"CONFIRMED(weak)", u"SINGLE",     u"CONFLICT",
                                            u"UNCONFIRMED", u"CONVENTION",      u"PLACEHOLDER"};
    std::map<std::u16string, std::u16string> names;  // folded pipe name -> catalogue
    const std::vector<Catalogue>& all = design::builtInCatalogues();
    // The count of built-in catalogues is pinned, so adding or dropping one has to be done here
    // too.
    ASSERT_EQ(all.size(), 10u);
    for (const Catalogue& c : all) {
        EXPECT_FALSE(c.description.empty()) << toUtf8(c.name);
        ASSERT_FALSE(c.pipes.empty()) << toUtf8(c.name);
        for (const CataloguePipe& p : c.pipes) {
            SCOPED_TRACE(toUtf8(c.name) + ": " + toUtf8(p.name));
            EXPECT_TRUE(statuses.contains(p.status)) << toUtf8(p.status);
            EXPECT_FALSE(p.source.empty());
            std::u16string key = p.name;
            // Only A–Z are folded; letters outside ASCII such as 'Ü' stay as they are, so names
            // that differ only in them count as different.
            for (char16_t& ch : key)
                if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
            // When the key is already present, emplace leaves the map unchanged and returns the
            // earlier entry, so at->second names the catalogue where the name first appeared.
            const auto [at, added] = names.emplace(key, c.name);
            EXPECT_TRUE(added) << "also in " << toUtf8(at->second);
            const std::optional<long long> id = hundredths(p.innerDiameter);
            ASSERT_TRUE(id && *id > 0) << toUtf8(p.innerDiameter);
            // A row that gives either the outside diameter or the wall must give both, because the
            // next assert needs both to parse.
            if (!p.outsideDiameter.empty() || !p.wall.empty()) {
                // ID = OD − 2(e + s): the bore inside the wall and the lining.
                const std::optional<long long> od = hundredths(p.outsideDiameter), e = hundredths(p.wall);
                ASSERT_TRUE(od && e);
                // A row without a lining counts it as 0. If the lining text has more than two
                // decimals, value() throws std::bad_optional_access and the test fails. Example:
                // for steel 60,3 × 3,6 with no lining, 6030 − 2·360 = 5310, which is 53,1.
                const long long s = p.lining.empty() ? 0 : hundredths(p.lining).value();
                EXPECT_EQ(*id, *od - 2 * (*e + s));
                // The name gives the outside diameter and the wall as the engineer writes them.
                if (p.name.starts_with(u"PE") || p.name.starts_with(u"PVC")) {
                    EXPECT_TRUE(p.name.ends_with(u"da " + p.outsideDiameter + u" × " +
                                                 design::typedDiameter(p.wall, u',')));
                }
            } else {
                // No wall given: the inner diameter is the DN of the name, marked as no measured bore.
                const std::size_t dn = p.name.rfind(u"DN ");
                ASSERT_NE(dn, std::u16string::npos);
                EXPECT_EQ(p.name.substr(dn + 3), p.innerDiameter);
            }
        }
    }
    // The rows left out because no published table confirms them.
    EXPECT_EQ(design::findBuiltInPipe(u"PE 100 SDR 11 da 500 × 45,5"), nullptr);
    // Both lookups are expected to miss, so rows with these names must not reappear in the
    // built-in data.
    EXPECT_EQ(design::findBuiltInPipe(u"DN 3800"), nullptr);
    for (const CataloguePipe& p : design::findCatalogue(u"Steinzeug EN 295")->pipes)
        EXPECT_EQ(p.status, u"PLACEHOLDER");
}

// The DN grid used when no catalogue is given must equal, name and text in the same order, the ISO
// 6708 rows from 50 to 2000 mm. That range is 5000 to 200000 in hundredths.
TEST(BuiltInCatalogues, DnSeriesHoldsTheGridOfTheSolveWithoutACatalogue)
{
    const design::ListGrid dn = design::dnSeries(separator(u','));
    const Catalogue* iso = design::findCatalogue(u"DN EN ISO 6708");
    ASSERT_NE(iso, nullptr);
    std::vector<std::u16string> fromCatalogue;
    for (const CataloguePipe& p : iso->pipes) {
        const long long value = hundredths(p.innerDiameter).value();
        if (value >= 5000 && value <= 200000) fromCatalogue.push_back(p.name + u" = " + p.innerDiameter);
    }
    std::vector<std::u16string> fromGrid;
    // Each grid point is rendered as "name = text", the same form as the catalogue side, so a
    // mismatch shows which point differs.
    for (std::uint64_t i = 0; i < dn.size(); ++i) fromGrid.push_back(dn.at(i).name + u" = " + dn.at(i).text);
    EXPECT_EQ(fromCatalogue, fromGrid);
}

TEST(BuiltInCatalogues, AreFoundByNameIgnoringCase)
{
    ASSERT_NE(design::findCatalogue(u"pe 100 sdr 11"), nullptr);
    EXPECT_EQ(design::findCatalogue(u"pe 100 sdr 11")->name, u"PE 100 SDR 11");
    EXPECT_EQ(design::findCatalogue(u"PE 100 SDR 1"), nullptr);
    const CataloguePipe* p = design::findBuiltInPipe(u"ggg dn 150 k9 MIT zm-auskleidung");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->innerDiameter, u"150.0");
}

// Pipes given in the order B, A, C come out sorted by bore: A 90, B 130,8, C 1000. A has source 1
// because it is the pipe at index 1 of the file, counting from 0. A bore written with no decimals
// ("1000") gets none added.
TEST(CatalogueGrid, NamesEachPointByItsPipeAndTypesTheBoreWithTheUsersSeparator)
{
    // Given out of order, sorted by the bore; the source is the pipe's place in the file.
    const Catalogue c = design::readCatalogue("name;di\nB;130,8\nA;90.0\nC;1000\n", u"mine");
    for (const char16_t sep : {u',', u'.'}) {
        const design::ListGrid grid = design::catalogueGrid(c, separator(sep));
        ASSERT_EQ(grid.size(), 3u);
        const std::u16string s(1, sep);
        EXPECT_EQ(grid.at(0).name, u"A");
        EXPECT_EQ(grid.at(0).text, u"90" + s + u"0");
        EXPECT_EQ(grid.at(0).windowText, u"90" + s + u"0");
        EXPECT_EQ(grid.at(0).source, 1u);
        EXPECT_EQ(grid.at(1).text, u"130" + s + u"8");
        EXPECT_EQ(grid.at(2).text, u"1000");
        EXPECT_EQ(grid.describe(), u"the catalogue mine");
    }
}

// What a spreadsheet saves, read to the same pipes.
TEST(UserCatalogue, ReadsTheFormatsASpreadsheetSaves)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Four layouts must give the same two pipes. The first uses tabs and long column names. The
    // second has a UTF-8 byte-order mark, CRLF ends, short German headers, and a blank line and an
    // all-empty line that are skipped. The third uses commas with the columns reordered and a
    // decimal comma quoted. The fourth has blanks around numbers. Texts are kept as written, so
    // "130,8" is not converted, and a missing ks or status stays empty.
    for (const Case& c : {
             Case{"tabs",
                  "name\tinner_diameter_mm\toutside_diameter_mm\twall_mm\tks_mm\n"
                  "Rohr 1\t90.0\t110\t10.0\t0.01\nRohr 2\t130,8\t160\t14,6\t\n"},
             Case{"German spreadsheet",
                  "\xEF\xBB\xBF"
                  "Bezeichnung;DI;DA;E;KS\r\n"
                  "Rohr 1;90.0;110;10.0;0.01\r\n\r\n;;;;\r\nRohr 2;130,8;160;14,6\r\n"},
             Case{"commas, a decimal comma quoted",
                  "ks,e,da,di,name\n"
                  "0.01,10.0,110,90.0,Rohr 1\n,\"14,6\",160,\"130,8\",Rohr 2"},
             Case{"blanks around numbers",
                  "name;di;da;e;ks\nRohr 1; 90.0 ;110;10.0;0.01\nRohr 2;130,8 ;160;14,6;"},
         }) {
        SCOPED_TRACE(c.what);
        const Catalogue cat = design::readCatalogue(c.bytes, u"mine");
        ASSERT_EQ(cat.pipes.size(), 2u);
        EXPECT_EQ(cat.pipes[0].name, u"Rohr 1");
        EXPECT_EQ(cat.pipes[0].innerDiameter, u"90.0");
        EXPECT_EQ(cat.pipes[0].outsideDiameter, u"110");
        EXPECT_EQ(cat.pipes[0].wall, u"10.0");
        EXPECT_EQ(cat.pipes[0].ks, u"0.01");
        EXPECT_EQ(cat.pipes[1].innerDiameter, u"130,8");
        EXPECT_EQ(cat.pipes[1].wall, u"14,6");
        EXPECT_EQ(cat.pipes[1].ks, u"");
        EXPECT_EQ(cat.pipes[1].status, u"");
    }
    // The literal is split because a hex escape goes on through hex digits, and "\xDFe" would be
    // read as one escape. The lone byte 0xDF is not valid UTF-8, and the expected name shows it
    // read as 'ß'.
    const Catalogue latin = design::readCatalogue("name;di\nStra\xDF"
                                                  "enrohr;90\n",
                                                  u"mine");
    EXPECT_EQ(latin.pipes[0].name, u"Straßenrohr");
}

TEST(UserCatalogue, TellsTheLineAndTheFaultOfABrokenFile)
{
    struct Case {
        std::string bytes, english, german;
    };
    for (const Case& c : {
             Case{"", "the file is empty; its first line names the columns",
                  "Die Datei ist leer; ihre erste Zeile benennt die Spalten"},
             Case{"name;di\n", "the catalogue names no pipe", "Der Katalog nennt kein Rohr"},
             Case{"name;da\nA;110\n", "line 1: the column inner_diameter_mm is missing",
                  "Zeile 1: Die Spalte inner_diameter_mm fehlt"},
             Case{"\n\ndi\n90\n", "line 3: the column name is missing", "Zeile 3: Die Spalte name fehlt"},
             Case{
                 "name;di;Preis\nA;90;12\n",
                 "line 1: no column is named 'Preis' (name, inner_diameter_mm, outside_diameter_mm, wall_mm, "
                 "lining_mm, ks_mm, status, source)",
                 "Zeile 1: Keine Spalte heißt 'Preis'"},
             Case{"name;di;inner_diameter_mm\n", "line 1: the column inner_diameter_mm is named twice",
                  "Zeile 1: Die Spalte inner_diameter_mm ist zweimal genannt"},
             Case{"name;di\nA;90\nB;12 mm\n",
                  "line 3: inner_diameter_mm: '12 mm' is not a decimal number of mm",
                  "Zeile 3: inner_diameter_mm: '12 mm' ist keine Dezimalzahl in mm"},
             Case{"name;di;da\nA;90;1,1,0\n",
                  "line 2: outside_diameter_mm: '1,1,0' is not a decimal number of mm",
                  "Zeile 2: outside_diameter_mm: '1,1,0' ist keine Dezimalzahl in mm"},
             Case{"name;di\nA;-90\n", "line 2: inner_diameter_mm: '-90' is not a decimal number of mm",
                  "Zeile 2: inner_diameter_mm: '-90' ist keine Dezimalzahl in mm"},
             Case{"name;di\nA;1e3\n", "line 2: inner_diameter_mm: '1e3' is not a decimal number of mm",
                  "Zeile 2: inner_diameter_mm: '1e3' ist keine Dezimalzahl in mm"},
             Case{"name;di\nA;\n", "line 2: inner_diameter_mm: '' is not a decimal number of mm",
                  "Zeile 2: inner_diameter_mm: '' ist keine Dezimalzahl in mm"},
             Case{"name;di\nA;0,00\n", "line 2: inner_diameter_mm: '0,00' is not above 0 mm",
                  "Zeile 2: inner_diameter_mm: '0,00' ist nicht größer als 0 mm"},
             Case{"name;di\nA;" + std::string(400, '9') + "\n",
                  "line 2: inner_diameter_mm: '" + std::string(400, '9') + "' is beyond the range of numbers",
                  "Zeile 2: inner_diameter_mm: '" + std::string(400, '9') +
                      "' liegt außerhalb des Zahlenbereichs"},
             Case{"name;di\nDN 100;100\nx;5\ndn 100;101\n",
                  "line 4: the pipe 'dn 100' is named twice (first on line 2)",
                  "Zeile 4: Das Rohr 'dn 100' ist zweimal genannt (zuerst in Zeile 2)"},
             Case{"name;di\n  ;100\n", "line 2: the pipe has no name", "Zeile 2: Das Rohr hat keinen Namen"},
             Case{"name;di\nA;100;x\n", "line 2: more fields than the first line names",
                  "Zeile 2: Mehr Felder, als die erste Zeile benennt"},
             Case{"name;di\nA;100\n\"B\n;100\n", "line 3: a quoted field opened on this line is not closed",
                  "Zeile 3: Die Tabelle ist fehlerhaft: a quoted field opened on this line is not closed"},
             Case{std::string("\xFF\xFE"
                              "n\0a\0m\0e\0",
                              10),
                  "line 1: the file is in UTF-16 (little-endian); save it as UTF-8",
                  "Zeile 1: Die Datei ist in UTF-16 (little-endian) gespeichert; bitte als UTF-8 speichern"},
         }) {
        // Only the first 60 bytes are traced, since one case carries a 400-digit number.
        SCOPED_TRACE(c.bytes.substr(0, 60));
        try {
            design::readCatalogue(c.bytes, u"mine");
            // Reached only when readCatalogue returns, which means a broken file was accepted.
            ADD_FAILURE() << "read without error";
        } catch (const CatalogueError& e) {
            EXPECT_EQ(e.what(), c.english);
            EXPECT_EQ(toUtf8(e.message()), c.english);
            EXPECT_EQ(toUtf8(e.germanMessage()), c.german);
        }
    }
}

// Each test gets its own folder under the test temp directory, created before and removed after,
// so files from one test never reach another.
class CatalogueFile : public ::testing::Test {
protected:
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "velarix_catalogue_test";
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path write(const std::string& name, const std::string& bytes)
    {
        // Building the path from a u8string makes "Süd" be taken as UTF-8 bytes on every platform,
        // not in the local code page.
        const std::filesystem::path p =
            folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
        // Binary mode writes the bytes unchanged, with no newline translation, so the file's size
        // is exactly bytes.size(), which the limit test depends on.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

TEST_F(CatalogueFile, IsNamedByItsFileNameAndRefusedAboveTheSizeLimit)
{
    // The catalogue takes its name from the file name without the extension.
    const Catalogue c = design::loadCatalogue(write("Rohre Süd.csv", "name;di\nA;90\n"));
    EXPECT_EQ(c.name, u"Rohre Süd");
    ASSERT_EQ(c.pipes.size(), 1u);

    // At the limit the file is read, one byte more is refused before any of it is parsed.
    std::string big = "name;di\nA;90\n";
    // Padding with newlines reaches the limit exactly, and because blank lines are skipped the
    // file still holds one pipe.
    big.resize(design::kMaxCatalogueBytes, '\n');
    const std::filesystem::path atLimit = write("big.tsv", big);
    EXPECT_EQ(design::loadCatalogue(atLimit).pipes.size(), 1u);
    big += '\n';
    const std::filesystem::path aboveLimit = write("bigger.tsv", big);
    try {
        design::loadCatalogue(aboveLimit);
        ADD_FAILURE() << "read without error";
    } catch (const CatalogueError& e) {
        EXPECT_EQ(e.kind(), CatalogueError::Kind::tooLarge);
        EXPECT_STREQ(e.what(), "the file is larger than 16 MiB, the limit for a catalogue");
    }
    // A missing file raises the same error type as a broken one.
    EXPECT_THROW(design::loadCatalogue(folder / "none.csv"), CatalogueError);
}

#ifndef _WIN32
// /dev/zero never ends, so this test can finish only if loading stops at the size limit and does
// not read to the end.
TEST(UserCatalogueStream, WithoutAnEndIsRefusedAtTheSizeLimit)
{
    try {
        design::loadCatalogue("/dev/zero");
        ADD_FAILURE() << "read without error";
    } catch (const CatalogueError& e) {
        EXPECT_EQ(e.kind(), CatalogueError::Kind::tooLarge);
    }
}
#endif

}  // namespace
