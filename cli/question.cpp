#include "cli/question.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "cli/catalogue_option.h"
#include "cli/diameter_table.h"
#include "cli/message_text.h"
#include "cli/translation.h"
#include "cli/calculation_error.h"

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

double number(const std::string& text, const char* option, const calc::TFormatSettings& settings)
{
    try {
        return calc::readQuantity(calc::fromUtf8(text), settings);
    } catch (const calc::Exception& e) {
        throw DesignError(std::string(option) + ": " + windowMessage(e.message()));
    }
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

// A grid of the program's own, described by itself.
template <class G, class... Args> std::shared_ptr<const Candidates> candidates(Args&&... args)
{
    auto c = std::make_shared<Candidates>();
    c->grid = std::make_shared<G>(std::forward<Args>(args)...);
    c->description = u8(c->grid->describe());
    return c;
}

// A step that makes no grid, as the command line's error.
std::shared_ptr<const Candidates> stepGrid(const std::string& step, std::u16string_view top, int places,
                                           std::u16string_view unit, const calc::TFormatSettings& s)
{
    try {
        return candidates<design::StepGrid>(calc::fromUtf8(step), top, places, std::u16string(unit), s);
    } catch (const design::GridError& e) {
        throw DesignError(std::string("--step: ") + e.what());
    }
}

}  // namespace

std::shared_ptr<const design::Catalogue> catalogueOf(const DesignOptions& o)
{
    if (o.catalogueData) return o.catalogueData;
    try {
        return openCatalogue(*o.catalogue);
    } catch (const CatalogueOptionError& e) {
        throw DesignError(e.what());
    }
}

namespace {

std::shared_ptr<const Candidates> gridFor(Unknown unknown, const DesignOptions& o)
{
    const calc::TFormatSettings& s = o.settings;
    switch (unknown) {
    case Unknown::diameter: {
        const int given = !o.diameters.empty() + o.diameterTable.has_value() + o.step.has_value();
        if (given > 1)
            throw DesignError(
                std::string(tr("--solve D takes one of --diameters, --diameter-table and --step")));
        if (o.catalogue) {
            if (given > 0)
                throw DesignError("--catalogue takes the place of --diameters, --diameter-table and --step");
            auto c = std::make_shared<Candidates>();
            c->grid = std::make_shared<design::ListGrid>(design::catalogueGrid(*catalogueOf(o), s));
            c->description = calc::toUtf8(c->grid->describe());
            return c;
        }
        if (o.diameterTable)
            return o.tableGrid ? o.tableGrid : readDiameterTable(*o.diameterTable, s, o.encoding);
        if (!o.diameters.empty()) {
            std::vector<GridPoint> points;
            for (const std::string& d : items(o.diameters)) {
                if (const std::optional<std::string> why = notADiameter(d, s))
                    throw DesignError("--diameters: " + *why);
                const std::u16string text = calc::fromUtf8(d);
                points.push_back({text, text, text});
            }
            return candidates<design::ListGrid>(std::move(points),
                                                calc::fromUtf8(std::string(tr("the diameters given"))), s);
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

// complete: the texts are all given, not only the command line's part of a batch, whose rows may
// give the pipe length a gradient limit needs or the slope of the sewer's question.
LimitText limitFor(Unknown unknown, const DesignOptions& o, bool complete = true)
{
    // The diameter that carries a target flow at the slope given: the sewer's question.
    const bool sewer = unknown == Unknown::diameter && o.targetFlow;
    if (sewer && (o.maxHeadLoss || o.maxGradient || o.maxVelocity))
        throw DesignError(
            std::string(tr("--solve D takes --target-flow or one of --max-head-loss, --max-gradient "
                           "and --max-velocity, not both")));
    if (sewer && complete && o.texts[kI].empty())
        throw DesignError(
            format(tr("--solve D with --target-flow needs the bottom slope %s"), {o.spelling[kI]}));
    if (unknown == Unknown::slope || sewer) {
        if (o.maxHeadLoss || o.maxGradient || o.maxVelocity)
            throw DesignError(std::string(
                tr("--solve I takes --target-flow, not a head loss, gradient or velocity limit")));
        if (!o.targetFlow) throw DesignError(std::string(tr("--solve I needs --target-flow Q")));
        const std::string text =
            shifted(*o.targetFlow, design::placesToWindow(o.flowUnit), "--target-flow", o.settings);
        return {{LimitKind::targetFlow, number(text, "--target-flow", o.settings)},
                "--target-flow",
                *o.targetFlow,
                text};
    }
    if (o.targetFlow) throw DesignError(std::string(tr("--target-flow belongs to --solve I")));
    const int given = o.maxHeadLoss.has_value() + o.maxGradient.has_value() + o.maxVelocity.has_value();
    if (given != 1)
        throw DesignError(
            format(tr("--solve %s needs exactly one of --max-head-loss, --max-gradient and --max-velocity"),
                   {unknown == Unknown::diameter ? "D" : "Q"}));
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
    if (complete && !(number(o.texts[kL], "--length", o.settings) > 0))
        throw DesignError(std::string(tr("--max-gradient needs a pipe length -L above 0")));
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
    if (f.kind == Kind::emptyRange) return std::string(tr("the search range holds no value"));
    // Names and texts may come from a file: shown with their control bytes escaped.
    const std::string text = u8(f.at.point.text), name = c.name(f.at.point);
    const std::string named = shown(name == text ? text + " " + u8(c.grid->unit()) : name);
    const design::LimitInfo& limit = design::limitInfo(problem.limit.kind);
    const std::string quantity =
        std::string(limit.name) + " = " + u8(calc::FloatToStr(f.at.quantity, problem.settings));
    switch (f.kind) {
    case Kind::emptyRange: break;
    case Kind::calculationFails:
        return format(
            tr("the calculation fails at %s, inside the search range (%s): %s No answer can be bracketed "
               "past it."),
            {named, c.description, windowMessage(f.error)});
    case Kind::noneMeets:
        if (design::unknownInfo(problem.unknown).largest)
            return format(tr("no value of the search range (%s) meets the limit: the smallest, %s, gives %s"),
                          {c.description, named, quantity});
        return format(
            limit.relation == design::Relation::atLeast
                ? tr("no value of the search range (%s) meets the target: the largest, %s, gives %s")
                : tr("no value of the search range (%s) meets the limit: the largest, %s, gives %s"),
            {c.description, named, quantity});
    case Kind::aboveRange:
        return format(
            tr("the largest value of the search range (%s), %s, still meets the limit with %s; the answer "
               "lies above the range"),
            {c.description, named, quantity});
    }
    return {};
}
}  // namespace

// A field text is the calculation's (FieldError), an option's value the command line's.
std::string shifted(const std::string& text, int places, const std::string& option,
                    const calc::TFormatSettings& settings, bool field)
{
    if (places == 0 || text.empty()) return text;
    const std::optional<std::u16string> s =
        design::shiftSeparator(calc::fromUtf8(text), places, settings.DecimalSeparator);
    if (!s) {
        const std::string message = option + ": " + conversionMessage(text);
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
            throw FieldError(o.spelling[i] + ": " + conversionMessage(o.texts[i]));
        } catch (const calc::Exception& e) {
            throw FieldError(o.spelling[i] + ": " + windowMessage(e.message()));
        }
    }
}

// Whether the text is a diameter the window reads, above 0 mm and within the double range;
// the reason where it is not.
std::optional<std::string> notADiameter(const std::string& text, const calc::TFormatSettings& settings)
{
    calc::extended v = 0;
    if (!calc::tryStrToFloat(calc::fromUtf8(text), settings, v) || !(v > 0))
        return format(tr("'%s' is not a diameter above 0 mm"), {shown(text)});
    try {
        calc::readQuantity(calc::fromUtf8(text), settings);
    } catch (const calc::Exception& e) {
        return "'" + shown(text) + "': " + windowMessage(e.message());
    }
    return std::nullopt;
}

std::string Candidates::name(const GridPoint& point) const
{
    return names.empty() ? u8(point.name) : names[point.source];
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
    const int flowPlaces = design::placesToWindow(o.flowUnit),
              slopePlaces = design::placesToWindow(o.slopeUnit);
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
        throw DesignError(
            std::string(tr("--diameters and --diameter-table belong to --solve D and --table")));
    gridFor(unknown, o);
    if (o.maxHeadLoss || o.maxGradient || o.maxVelocity || o.targetFlow) limitFor(unknown, o, false);
}

Answered answerQuestion(Unknown unknown, const DesignOptions& o)
{
    if (unknown == Unknown::diameter && o.profile != 1)
        throw DesignError(std::string(tr("--solve D is for the circular profile")));
    if (unknown != Unknown::diameter && (!o.diameters.empty() || o.diameterTable))
        throw DesignError(
            std::string(tr("--diameters and --diameter-table belong to --solve D and --table")));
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
    a.unknownName = unknownName(unknown, o);
    a.limitUnit = limitUnit(limit.limit.kind, o);
    a.search =
        format(unknown == Unknown::flow ? tr("largest %s of %s with %s") : tr("smallest %s of %s with %s"),
               {a.unknownName, a.candidates->description,
                std::string(design::limitInfo(limit.limit.kind).symbol) + relation + limit.text + " " +
                    a.limitUnit});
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

}  // namespace cli
