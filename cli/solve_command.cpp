#include "cli/solve_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "calc/result_table.h"
#include "cli/calculation.h"
#include "cli/message_text.h"
#include "cli/open_file.h"
#include "cli/report.h"
#include "cli/table_reader.h"
#include "cli/table_text.h"
#include "design/regime.h"

namespace cli {

using design::FlowUnit;
using design::GridPoint;
using design::SlopeUnit;

namespace {

constexpr std::size_t kD = 2, kQ = 5, kI = 6, kL = 7;

std::string u8(std::u16string_view s)
{
    return calc::toUtf8(s);
}

// "0" S "0001": a decimal of the settings' separator.
std::string withSeparator(std::string_view whole, std::string_view fraction,
                          const calc::TFormatSettings& settings)
{
    return std::string(whole) + u8(std::u16string(1, settings.DecimalSeparator)) + std::string(fraction);
}

// A field text is the calculation's (FieldError), an option's value the command line's.
std::string shifted(const std::string& text, int places, const std::string& option,
                    const calc::TFormatSettings& settings, bool field = false)
{
    if (places == 0 || text.empty()) return text;
    const std::optional<std::u16string> s =
        design::shiftSeparator(calc::fromUtf8(text), places, settings.DecimalSeparator);
    if (!s) {
        const std::string message = option + ": '" + shown(text) + "' is not a valid floating point value.";
        if (field) throw FieldError(message);
        throw DesignError(message);
    }
    return u8(*s);
}

// The field texts a question keeps fixed, read once before any search, so that a text which is no
// number is named as the plain calculation names it, not as a failure inside the range.
void checkFields(const DesignOptions& o, std::size_t solved)
{
    for (std::size_t i = 0; i < o.texts.size(); ++i) {
        if (i == solved) continue;
        try {
            calc::readQuantity(calc::fromUtf8(o.texts[i]), o.settings);
        } catch (const calc::EConvertError&) {
            throw FieldError(o.spelling[i] + ": '" + shown(o.texts[i]) +
                             "' is not a valid floating point value.");
        } catch (const calc::Exception& e) {
            throw FieldError(o.spelling[i] + ": " + u8(calc::errorBoxText(e.message())));
        }
    }
}

double number(const std::string& text, const char* option, const calc::TFormatSettings& settings)
{
    try {
        return calc::readQuantity(calc::fromUtf8(text), settings);
    } catch (const calc::Exception& e) {
        throw DesignError(std::string(option) + ": " + u8(calc::errorBoxText(e.message())));
    }
}

void warn(std::FILE* err, const std::string& where, const calc::CalculationState& state,
          const calc::TFormatSettings& settings)
{
    for (const std::u16string& w : design::resultWarnings(state, settings))
        std::fprintf(err, "velarix-cli: warning: %s%s\n", where.c_str(), u8(w).c_str());
}

std::string unknownName(Unknown u, const DesignOptions& o)
{
    switch (u) {
    case Unknown::diameter: return "D [mm]";
    case Unknown::slope: return "I [" + u8(design::unitName(o.slopeUnit)) + "]";
    case Unknown::flow: break;
    }
    return "Q [" + u8(design::unitName(o.flowUnit)) + "]";
}

// Whether the text is a diameter the window reads, above 0 mm and within the double range;
// the reason where it is not.
std::optional<std::string> notADiameter(const std::string& text, const calc::TFormatSettings& settings)
{
    calc::extended v = 0;
    if (!calc::tryStrToFloat(calc::fromUtf8(text), settings, v) || !(v > 0))
        return "'" + shown(text) + "' is not a diameter above 0 mm";
    try {
        calc::readQuantity(calc::fromUtf8(text), settings);
    } catch (const calc::Exception& e) {
        return "'" + shown(text) + "': " + u8(calc::errorBoxText(e.message()));
    }
    return std::nullopt;
}

// A grid of the program's own, described by itself.
template <class G, class... Args>
std::shared_ptr<const Candidates> candidates(Args&&... args)
{
    auto c = std::make_shared<Candidates>();
    c->grid = std::make_shared<G>(std::forward<Args>(args)...);
    c->description = u8(c->grid->describe());
    return c;
}

// A step that makes no grid, as the command line's error.
std::shared_ptr<const Candidates> stepGrid(const std::string& step, std::u16string_view top, int places, std::u16string_view unit,
                    const calc::TFormatSettings& s)
{
    try {
        return candidates<design::StepGrid>(calc::fromUtf8(step), top, places, std::u16string(unit), s);
    } catch (const design::GridError& e) {
        throw DesignError(std::string("--step: ") + e.what());
    }
}

std::shared_ptr<const Candidates> gridFor(Unknown unknown, const DesignOptions& o)
{
    const calc::TFormatSettings& s = o.settings;
    switch (unknown) {
    case Unknown::diameter: {
        const int given = !o.diameters.empty() + o.diameterTable.has_value() + o.step.has_value();
        if (given > 1) throw DesignError("--solve D takes one of --diameters, --diameter-table and --step");
        if (o.diameterTable) return o.tableGrid ? o.tableGrid : readDiameterTable(*o.diameterTable, s, o.encoding);
        if (!o.diameters.empty()) {
            std::vector<GridPoint> points;
            for (const std::string& d : items(o.diameters)) {
                if (const std::optional<std::string> why = notADiameter(d, s))
                    throw DesignError("--diameters: " + *why);
                const std::u16string text = calc::fromUtf8(d);
                points.push_back({text, text, text});
            }
            return candidates<design::ListGrid>(std::move(points), u"the diameters given", s);
        }
        if (o.step) return stepGrid(*o.step, u"4000", 0, u"mm", s);
        return candidates<design::ListGrid>(design::dnSeries(s));
    }
    case Unknown::slope: {
        const bool permille = o.slopeUnit == SlopeUnit::permille;
        const std::string step = o.step.value_or(withSeparator("0", permille ? "001" : "0001", s));
        return stepGrid(step, permille ? u"1000" : u"100", design::placesToWindow(o.slopeUnit),
                        design::unitName(o.slopeUnit), s);
    }
    case Unknown::flow: break;
    }
    const bool litres = o.flowUnit == FlowUnit::litresPerSecond;
    const std::string step = o.step.value_or(withSeparator("0", litres ? "01" : "00001", s));
    return stepGrid(step, litres ? u"100000" : u"100", design::placesToWindow(o.flowUnit),
                    design::unitName(o.flowUnit), s);
}

struct LimitText {
    design::Limit limit;
    std::string option, text;
    std::string windowText;  // the text in the window's unit, where it differs
};

// needLength: a gradient limit needs the pipe length; a batch's rows may give it.
LimitText limitFor(Unknown unknown, const DesignOptions& o, bool needLength = true)
{
    if (unknown == Unknown::slope) {
        if (o.maxHeadLoss || o.maxGradient || o.maxVelocity)
            throw DesignError("--solve I takes --target-flow, not a head loss, gradient or velocity limit");
        if (!o.targetFlow) throw DesignError("--solve I needs --target-flow Q");
        const std::string text =
            shifted(*o.targetFlow, design::placesToWindow(o.flowUnit), "--target-flow", o.settings);
        return {{LimitKind::targetFlow, number(text, "--target-flow", o.settings)},
                "--target-flow",
                *o.targetFlow,
                text};
    }
    if (o.targetFlow) throw DesignError("--target-flow belongs to --solve I");
    const int given = o.maxHeadLoss.has_value() + o.maxGradient.has_value() + o.maxVelocity.has_value();
    if (given != 1)
        throw DesignError(std::string("--solve ") + (unknown == Unknown::diameter ? "D" : "Q") +
                          " needs exactly one of --max-head-loss, --max-gradient and --max-velocity");
    if (o.maxHeadLoss)
        return {{LimitKind::headLoss, number(*o.maxHeadLoss, "--max-head-loss", o.settings)},
                "--max-head-loss",
                *o.maxHeadLoss,
                {}};
    if (o.maxVelocity)
        return {{LimitKind::velocity, number(*o.maxVelocity, "--max-velocity", o.settings)},
                "--max-velocity",
                *o.maxVelocity,
                {}};
    if (needLength && !(number(o.texts[kL], "--length", o.settings) > 0))
        throw DesignError("--max-gradient needs a pipe length -L above 0");
    return {{LimitKind::gradient, number(*o.maxGradient, "--max-gradient", o.settings)},
            "--max-gradient",
            *o.maxGradient,
            {}};
}

std::string limitUnit(LimitKind kind, const DesignOptions& o)
{
    switch (kind) {
    case LimitKind::headLoss: return "m";
    case LimitKind::gradient: return "m/km";
    case LimitKind::velocity: return "m/s";
    case LimitKind::targetFlow: break;
    }
    return u8(design::unitName(o.flowUnit));
}

// Why the search found no answer, in the program's words.
std::string failureText(const design::Failure& f, const design::Problem& problem, const Candidates& c)
{
    using Kind = design::Failure::Kind;
    if (f.kind == Kind::emptyRange) return "the search range holds no value";
    // Names and texts may come from a file: shown with their control bytes escaped.
    const std::string text = u8(f.at.point.text), name = c.name(f.at.point);
    const std::string named = shown(name == text ? text + " " + u8(c.grid->unit()) : name);
    const design::LimitInfo& limit = design::limitInfo(problem.limit.kind);
    const std::string quantity =
        std::string(limit.name) + " = " + u8(calc::FloatToStr(f.at.quantity, problem.settings));
    switch (f.kind) {
    case Kind::emptyRange: break;
    case Kind::calculationFails:
        return "the calculation fails at " + named + ", inside the search range (" + c.description +
            "): " + u8(f.error) + " No answer can be bracketed past it.";
    case Kind::noneMeets:
        if (design::unknownInfo(problem.unknown).largest)
            return "no value of the search range (" + c.description + ") meets the limit: the smallest, " +
                named + ", gives " + quantity;
        return "no value of the search range (" + c.description + ") meets the " +
            (limit.relation == design::Relation::atLeast ? "target" : "limit") + ": the largest, " + named +
            ", gives " + quantity;
    case Kind::aboveRange:
        return "the largest value of the search range (" + c.description + "), " + named +
            ", still meets the limit with " + quantity + "; the answer lies above the range";
    }
    return {};
}

}  // namespace

std::string Candidates::name(const GridPoint& point) const
{
    return names.empty() ? u8(point.name) : names[point.source];
}

std::shared_ptr<const Candidates> readDiameterTable(const std::string& path,
                                                  const calc::TFormatSettings& settings,
                                                  TableEncoding encoding, std::FILE* err)
{
    const std::string name = "--diameter-table: " + shown(path);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openFile(path, "rb"), &std::fclose);
    if (!file)
        throw DesignError("--diameter-table: cannot open '" + shown(path) + "': " + std::strerror(errno));
    std::vector<GridPoint> points;
    std::vector<std::string> names;
    std::size_t line = 1;
    auto where = [&] { return name + ", line " + std::to_string(line) + ": "; };
    try {
        TableReader reader(file.get());
        std::string_view start = reader.startOfInput();
        if (const std::string_view wide = wideEncoding(start); !wide.empty())
            throw DesignError(where() + "the table is in " + std::string(wide) + "; save it as UTF-8");
        if (start.starts_with("\xEF\xBB\xBF")) {
            reader.skip(3);
            start.remove_prefix(3);
        }
        const std::string_view first = start.substr(0, start.find_first_of("\r\n"));
        reader.setDelimiter(first.find('\t') != first.npos      ? '\t'
                                : first.find(';') != first.npos ? ';'
                                                                : ',');
        reader.setEncoding(encoding);
        std::vector<std::string> f;
        std::size_t count = 0;
        bool firstRecord = true;
        bool noted = false;
        while (reader.next(f, count)) {
            line = reader.recordLine();
            if (!noted && reader.windows1252Since() != 0 && err) {
                noted = true;
                std::fprintf(
                    err,
                    "velarix-cli: %s, line %zu: the table is not UTF-8, so it is read as Windows-1252 "
                    "(--encoding utf-8 or windows-1252 decides)\n",
                    name.c_str(), reader.windows1252Since());
            }
            if (count == 1 && f[0].find_first_not_of(" \t") == std::string::npos) continue;
            if (count != 2)
                throw DesignError(where() + "two fields are needed, a name and an inner diameter in mm");
            calc::extended d = 0;
            // The first line may name the columns.
            if (firstRecord && !calc::tryStrToFloat(calc::fromUtf8(f[1]), settings, d)) {
                firstRecord = false;
                continue;
            }
            firstRecord = false;
            if (const std::optional<std::string> why = notADiameter(f[1], settings))
                throw DesignError(where() + *why);
            if (points.size() == kMaxDiameterCandidates)
                throw DesignError(where() + "more than " + std::to_string(kMaxDiameterCandidates) +
                                  " candidates, the limit for a diameter table");
            const std::u16string text = calc::fromUtf8(f[1]);
            points.push_back({calc::fromUtf8(f[0]), text, text});
            names.push_back(std::move(f[0]));
        }
    } catch (const TableError& e) {
        line = e.line();
        throw DesignError(where() + e.what());
    }
    if (points.empty()) throw DesignError(name + " names no diameter");
    auto c = std::make_shared<Candidates>();
    c->description = "the table " + shown(path);
    c->grid = std::make_shared<design::ListGrid>(std::move(points), calc::fromUtf8(c->description), settings);
    c->names = std::move(names);
    return c;
}

std::vector<std::string> items(const std::vector<std::string>& arguments)
{
    std::vector<std::string> out;
    for (const std::string& a : arguments) {
        std::size_t i = 0;
        while (i < a.size()) {
            const std::size_t start = a.find_first_not_of(" \t", i);
            if (start == std::string::npos) break;
            const std::size_t end = std::min(a.find_first_of(" \t", start), a.size());
            out.push_back(a.substr(start, end - start));
            i = end;
        }
    }
    return out;
}

std::vector<std::string> toWindowUnits(DesignOptions& o)
{
    std::vector<std::string> notes;
    const int flowPlaces = design::placesToWindow(o.flowUnit), slopePlaces = design::placesToWindow(o.slopeUnit);
    if (flowPlaces != 0 && !o.texts[kQ].empty()) {
        const std::string typed = o.texts[kQ];
        o.texts[kQ] = shifted(typed, flowPlaces, o.spelling[kQ], o.settings, true);
        notes.push_back("Q " + typed + " l/s = " + o.texts[kQ] + " m³/s");
    }
    if (slopePlaces != 0 && !o.texts[kI].empty()) {
        const std::string typed = o.texts[kI];
        o.texts[kI] = shifted(typed, slopePlaces, o.spelling[kI], o.settings, true);
        notes.push_back("I " + typed + " ‰ = " + o.texts[kI] + " %");
    }
    return notes;
}

void checkQuestion(Unknown unknown, const DesignOptions& o)
{
    if (unknown != Unknown::diameter && (!o.diameters.empty() || o.diameterTable))
        throw DesignError("--diameters and --diameter-table belong to --solve D and --table");
    gridFor(unknown, o);
    if (o.maxHeadLoss || o.maxGradient || o.maxVelocity || o.targetFlow) limitFor(unknown, o, false);
}

Answered answerQuestion(Unknown unknown, const DesignOptions& o)
{
    if (unknown == Unknown::diameter && o.profile != 1)
        throw DesignError("--solve D is for the circular profile");
    if (unknown != Unknown::diameter && (!o.diameters.empty() || o.diameterTable))
        throw DesignError("--diameters and --diameter-table belong to --solve D and --table");
    Answered a;
    a.letter = unknown == Unknown::diameter ? "D" : unknown == Unknown::slope ? "I" : "Q";
    checkFields(o, unknown == Unknown::diameter ? kD : unknown == Unknown::slope ? kI : kQ);
    const LimitText limit = limitFor(unknown, o);
    a.candidates = gridFor(unknown, o);

    design::Problem problem;
    problem.unknown = unknown;
    problem.profile = o.profile;
    for (std::size_t i = 0; i < o.texts.size(); ++i) problem.texts[i] = calc::fromUtf8(o.texts[i]);
    problem.limit = limit.limit;
    problem.viscosity = o.viscosity;
    problem.settings = o.settings;
    a.solution = design::solve(problem, *a.candidates->grid);
    a.limit = limit.limit.kind;
    a.limitText = limit.text;
    a.windowLimit = limit.windowText.empty() ? limit.text : limit.windowText;
    const std::string relation = limit.limit.kind == LimitKind::targetFlow ? " ≥ " : " ≤ ";
    a.search = std::string(unknown == Unknown::flow ? "largest " : "smallest ") + unknownName(unknown, o) +
        " of " + a.candidates->description + " with " + std::string(design::limitInfo(limit.limit.kind).symbol) +
        relation + limit.text + " " + limitUnit(limit.limit.kind, o);
    if (a.windowLimit != limit.text) a.search += " (" + a.windowLimit + " m³/s)";
    if (a.solution.failure) {
        a.failure = failureText(*a.solution.failure, problem, *a.candidates);
        return a;
    }

    Case input;
    input.profile = o.profile;
    input.mode = design::modeOf(problem);
    input.texts = o.texts;
    input.texts[static_cast<std::size_t>(design::unknownInfo(unknown).field)] =
        u8(a.solution.answer->point.windowText);
    a.outcome = calculate(input, o.viscosity, o.settings);
    a.state = a.outcome.state;
    // The search ran the same texts, so this calculation succeeds as it did there.
    if (a.outcome.error) a.failure = *a.outcome.error;
    return a;
}

int runSolve(Unknown unknown, const DesignOptions& o, Output& out, std::FILE* err)
{
    const Answered answered = answerQuestion(unknown, o);
    const char* letter = answered.letter;
    const design::Solution& solution = answered.solution;
    if (answered.failure) {
        std::fprintf(err, "velarix-cli: --solve %s: %s\n", letter, answered.failure->c_str());
        return 1;
    }
    using design::Evaluation;
    const Evaluation& answer = *solution.answer;
    const Outcome& outcome = answered.outcome;
    const calc::CalculationState& state = answered.state;
    warn(err, "", state, o.settings);
    const std::string quantity(design::limitInfo(answered.limit).name);
    const std::string failed = answered.limit == LimitKind::targetFlow ? " < " : " > ";
    const std::string limitUnits = limitUnit(answered.limit, o);
    const std::string& windowLimit = answered.windowLimit;
    const std::string& search = answered.search;
    const std::string regime = u8(design::regimeName(design::regimeOf(state.SI_Re)));
    auto valueText = [&](const Evaluation& e) { return u8(calc::FloatToStr(e.quantity, o.settings)); };
    // A name or text from a diameter table is shown with its control bytes escaped.
    auto pointText = [&](const Evaluation& e) {
        const std::string name = answered.candidates->name(e.point), text = u8(e.point.text);
        std::string s = name == text ? "" : shown(name) + ", ";
        s += unknownName(unknown, o) + " = " + shown(text);
        if (e.point.windowText != e.point.text)
            s += " (" + u8(e.point.windowText) + (unknown == Unknown::slope ? " %" : " m³/s") + ")";
        return s;
    };
    const std::string answerName = answered.candidates->name(answer.point), answerText = u8(answer.point.text),
                      answerWindowText = u8(answer.point.windowText);

    std::string report;
    if (o.format == "json") {
        auto member = [&](std::string_view name, std::string_view text, bool last = false) {
            appendJsonString(report, name);
            report += ": ";
            appendJsonString(report, text);
            if (!last) report += ", ";
        };
        report += "{\n  ";
        member("solve", letter, true);
        report += ",\n  ";
        member("search", search, true);
        report += ",\n  \"limit\": {";
        member("quantity", design::limitInfo(answered.limit).symbol);
        member("text", answered.limitText);
        member("unit", limitUnits);
        member("window_text", windowLimit, true);
        report += "},\n  \"answer\": {";
        member("name", answerName);
        member("text", answerText);
        member("window_text", answerWindowText, true);
        appendJsonOutcome(report, outcome);
        report += "},\n  \"neighbour\": ";
        if (solution.neighbour) {
            report += '{';
            member("name", answered.candidates->name(solution.neighbour->point));
            member("text", u8(solution.neighbour->point.text));
            member("window_text", u8(solution.neighbour->point.windowText));
            member("quantity", valueText(*solution.neighbour), true);
            report += '}';
        } else {
            report += "null";
        }
        report += ",\n  \"calculations\": " + std::to_string(solution.calculations) + "\n}\n";
    } else if (o.format == "csv" || o.format == "tsv") {
        const char d = o.format == "tsv" ? '\t' : o.delimiter;
        for (const char* name : {"solve", "name", "text", "window_text"}) {
            report += name;
            report += d;
        }
        std::string header;
        appendTableHeader(header, d);
        header.insert(header.size() - 1,
                      std::string(1, d) + "neighbour_name" + d + "neighbour_text" + d + "neighbour_quantity" +
                          d + "calculations");
        report += header;
        for (const std::string& f : {std::string(letter), formulaGuarded(answerName), answerText, answerWindowText}) {
            appendField(report, f, d);
            report += d;
        }
        std::string row;
        appendTableRow(row, outcome, d);
        row.pop_back();
        report += row;
        report += d;
        if (solution.neighbour) {
            appendField(report, formulaGuarded(answered.candidates->name(solution.neighbour->point)), d);
            report += d;
            appendField(report, u8(solution.neighbour->point.text), d);
            report += d;
            appendField(report, valueText(*solution.neighbour), d);
        } else {
            report += d;
            report += d;
        }
        report += d + std::to_string(solution.calculations) + '\n';
    } else {
        report = "solve " + std::string(letter) + ": " + search + "\n";
        report += "answer: " + pointText(answer) + "\n";
        report += textReport(outcome);
        report += "regime: " + regime + "\n";
        if (solution.neighbour)
            report += "neighbour: " + pointText(*solution.neighbour) + ": " + quantity + " = " +
                valueText(*solution.neighbour) + failed + windowLimit + "\n";
        else
            report += "neighbour: none, the answer is the first value of the search range\n";
        report += "calculations: " + std::to_string(solution.calculations) + "\n";
    }
    out.write(report);
    return 0;
}

int runTable(const DesignOptions& o, Output& out, std::FILE* err)
{
    if (o.profile != 1) throw DesignError("--table is for the circular profile");
    const std::vector<std::string> diameters = items(o.diameters), slopes = items(o.slopes);
    if (diameters.empty() || slopes.empty()) throw DesignError("--table needs --diameters and --slopes");
    // The diameter and the slope come from the lists; every other field is read once here.
    DesignOptions fields = o;
    fields.texts[kD].clear();
    checkFields(fields, kI);
    const std::string slopeUnit = u8(design::unitName(o.slopeUnit));
    const bool csv = o.format == "csv" || o.format == "tsv";
    if (o.format == "json") throw DesignError("--table writes text or CSV, not --format json");
    const char d = o.format == "tsv" ? '\t' : o.delimiter;

    if (diameters.size() * slopes.size() > kMaxTableCells)
        throw DesignError("--table: " + std::to_string(diameters.size()) + " diameters and " +
                          std::to_string(slopes.size()) + " slopes make more than " +
                          std::to_string(kMaxTableCells) + " cells");

    // A message many cells share (an error, or a warning of the same kind) is said once, after
    // the table, with the number of those cells and the first and last of them.
    struct Told {
        std::string kind;     // what the cells share
        std::string message;  // as told for the first cell
        bool warning = false;
        std::string first, last;
        std::size_t cells = 0;
    };
    std::vector<Told> told;
    auto tell = [&](const std::string& kind, const std::string& message, bool warning,
                    const std::string& where) {
        auto t = std::find_if(told.begin(), told.end(),
                              [&](const Told& x) { return x.kind == kind && x.warning == warning; });
        if (t == told.end()) t = told.insert(told.end(), {kind, message, warning, where, where, 0});
        t->last = where;
        ++t->cells;
    };

    // cells[row][column] = {Q in l/s, v}
    std::vector<std::vector<std::array<std::string, 2>>> cells;
    int status = 0;
    for (const std::string& diameter : diameters) {
        auto& row = cells.emplace_back();
        for (const std::string& slope : slopes) {
            Case input;
            input.profile = 1;
            input.mode = 2;
            input.texts = o.texts;
            input.texts[kD] = diameter;
            input.texts[kI] = shifted(slope, design::placesToWindow(o.slopeUnit), "--slopes", o.settings);
            const Outcome outcome = calculate(input, o.viscosity, o.settings);
            const calc::CalculationState& state = outcome.state;
            const std::string where = "D " + diameter + " mm, I " + slope + " " + slopeUnit;
            if (outcome.error) {
                tell(*outcome.error, *outcome.error, false, where);
                row.push_back({"error", "error"});
                status = 1;
                continue;
            }
            const std::vector<std::u16string> warnings = design::resultWarnings(state, o.settings);
            const std::vector<std::u16string> kinds = design::resultWarningKinds(state);
            for (std::size_t k = 0; k < warnings.size() && k < kinds.size(); ++k)
                tell(u8(kinds[k]), u8(warnings[k]), true, where);
            std::string q = *outcome.text(calc::ResultField::LabeledEdit10);
            // Above 1 m³/s the window shows m³/s with three decimals: whole litres.
            if (*outcome.text(calc::ResultField::Label10) != "l/s")
                q = u8(*design::shiftSeparator(calc::fromUtf8(q), -3, o.settings.DecimalSeparator));
            row.push_back({q, *outcome.text(calc::ResultField::LabeledEdit9)});
        }
    }

    std::string report;
    if (csv) {
        report += "D [mm]";
        for (const std::string& slope : slopes) {
            report += d;
            appendField(report, "Q [l/s] at I = " + slope + " " + slopeUnit, d);
            report += d;
            appendField(report, "v [m/s] at I = " + slope + " " + slopeUnit, d);
        }
        report += '\n';
        for (std::size_t r = 0; r < diameters.size(); ++r) {
            appendField(report, diameters[r], d);
            for (const auto& cell : cells[r]) {
                report += d;
                appendField(report, cell[0], d);
                report += d;
                appendField(report, cell[1], d);
            }
            report += '\n';
        }
    } else {
        // Widths in characters, not bytes: "‰" and "³" are one each.
        auto width = [](const std::string& s) {
            return static_cast<std::size_t>(
                std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        };
        auto pad = [&](const std::string& s, std::size_t w) {
            return std::string(w > width(s) ? w - width(s) : 0, ' ') + s;
        };
        std::size_t first = width(std::string("D [mm]"));
        for (const std::string& dn : diameters) first = std::max(first, width(dn));
        std::vector<std::array<std::size_t, 2>> widths(slopes.size(), {width("Q [l/s]"), width("v [m/s]")});
        for (std::size_t c = 0; c < slopes.size(); ++c) {
            const std::size_t title = width("I = " + slopes[c] + " " + slopeUnit);
            for (const auto& row : cells)
                for (std::size_t k = 0; k < 2; ++k) widths[c][k] = std::max(widths[c][k], width(row[c][k]));
            if (widths[c][0] + 1 + widths[c][1] < title) widths[c][0] = title - 1 - widths[c][1];
        }
        std::string titles = std::string(first, ' '), units = pad("D [mm]", first);
        for (std::size_t c = 0; c < slopes.size(); ++c) {
            titles += "  " + pad("I = " + slopes[c] + " " + slopeUnit, widths[c][0] + 1 + widths[c][1]);
            units += "  " + pad("Q [l/s]", widths[c][0]) + " " + pad("v [m/s]", widths[c][1]);
        }
        report += titles + "\n" + units + "\n";
        for (std::size_t r = 0; r < diameters.size(); ++r) {
            report += pad(diameters[r], first);
            for (std::size_t c = 0; c < slopes.size(); ++c)
                report += "  " + pad(cells[r][c][0], widths[c][0]) + " " + pad(cells[r][c][1], widths[c][1]);
            report += "\n";
        }
    }
    out.write(report);
    out.flush();
    for (const Told& t : told) {
        const char* prefix = t.warning ? "warning: " : "";
        if (t.cells == 1)
            std::fprintf(err, "velarix-cli: %s%s: %s\n", prefix, t.first.c_str(), t.message.c_str());
        else
            std::fprintf(err, "velarix-cli: %s%zu cells, from %s to %s: %s\n", prefix, t.cells,
                         t.first.c_str(), t.last.c_str(), t.kind.c_str());
    }
    return status;
}

}  // namespace cli
