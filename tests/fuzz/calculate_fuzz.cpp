// Fuzz target: Calculate over any field texts and mode numbers.
//
// Input: two bytes for iRadGrp1 and iRadGrp2 ("0" to "3": the two modes and values no radio
// item gives), one byte for the decimal separator ("," or else "."), then the eight field
// texts separated by "|", one byte a character (ASCII as it is, bytes from 0x80 on a few
// characters that look like parts of a number but are not).
//
// Checked: every calculation ends, within the processor time the iterations' bounds allow,
// either with result texts (digits, "-", the separator and "E" only; the unit "l/s" or "m³/s")
// or with one of the program's errors and its exact message; nothing else escapes. The
// calculation without texts (CalculateQuantities) leaves the same state, bit for bit, and ends
// with the same error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <time.h>

#include "calc/errors.h"
#include "calc/flow_solver.h"
#include "calc/floating_point_environment.h"
#include "calc/utf.h"

namespace {

constexpr char16_t kOddCharacters[] = {u'\u00A0', u'\u0660',        u'\uFF10', u'\u2212',
                                       u'\t',     char16_t(0xD800), u'x'};

// The processor time of this thread, which other work on a busy machine does not stretch.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A friction iteration to its bound takes about a fifth of a second with the sanitizers; a
// hundred times that is a hang.
constexpr double kLongestSeconds = 20;

[[noreturn]] void fail(const char* what, const std::u16string& detail)
{
    std::fprintf(stderr, "%s: '%s'\n", what, calc::toUtf8(detail).c_str());
    std::abort();
}

struct Results : calc::ResultWriter {
    char16_t sep = u'.';
    void write(calc::ResultField field, std::u16string text) override
    {
        if (field == calc::ResultField::Label10) {
            if (text != u"l/s" && text != u"m³/s") fail("unit", text);
            return;
        }
        if (text.empty()) fail("empty result text", text);
        for (char16_t c : text)
            if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'E' || c == sep)) fail("result text", text);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calc::setFloatingPointEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return 0;
    const std::int32_t iRadGrp1 = data[0] % 4;
    const std::int32_t iRadGrp2 = data[1] % 4;
    calc::TFormatSettings settings;
    settings.DecimalSeparator = data[2] == ',' ? u',' : u'.';

    std::u16string texts[8];
    std::size_t field = 0;
    for (std::size_t i = 3; i < size && field < 8; ++i) {
        if (data[i] == '|') {
            ++field;
            continue;
        }
        texts[field] += data[i] < 0x80
            ? char16_t(data[i])
            : kOddCharacters[(data[i] - 0x80) % (sizeof kOddCharacters / sizeof *kOddCharacters)];
    }
    const calc::InputTexts inputs{texts[0], texts[1], texts[2], texts[3],
                                  texts[4], texts[5], texts[6], texts[7]};

    calc::CalculationState state;
    state.SI_nue = calc::kViscosityOfWater;
    Results results;
    results.sep = settings.DecimalSeparator;
    const double start = threadSeconds();
    std::u16string error;
    try {
        calc::Calculate(state, inputs, iRadGrp1, iRadGrp2, results, settings);
    } catch (const calc::EConvertError& e) {
        bool named = false;
        for (const std::u16string& t : texts)
            named = named || e.message() == u"'" + t + u"' is not a valid floating point value";
        if (!named) fail("conversion message", e.message());
        error = e.message();
    } catch (const calc::EMathError& e) {
        const std::u16string& m = e.message();
        if (m != u"Invalid floating point operation" && m != u"Floating point division by zero" &&
            m != u"Floating point overflow")
            fail("arithmetic message", m);
        error = m;
    } catch (const calc::ENoConvergence& e) {
        if (e.message() != calc::kFrictionNotConverging && e.message() != calc::kSlopeNotConverging)
            fail("convergence message", e.message());
        error = e.message();
    }
    if (threadSeconds() - start > kLongestSeconds) fail("calculation took too long", texts[0]);

    calc::CalculationState quantities;
    quantities.SI_nue = calc::kViscosityOfWater;
    calc::InputViews views;
    for (std::size_t i = 0; i < views.size(); ++i) views[i] = inputs[i];
    std::u16string quantitiesError;
    try {
        calc::CalculateQuantities(quantities, views, iRadGrp1, iRadGrp2, settings);
    } catch (const calc::Exception& e) {
        quantitiesError = e.message();
    }
    if (quantitiesError != error) fail("the calculation without texts ends otherwise", quantitiesError);
    if (std::memcmp(&quantities, &state, sizeof state) != 0)
        fail("the calculation without texts differs", error);
    return 0;
}
