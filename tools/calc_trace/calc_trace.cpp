// velarix-calc-trace COUNT FILE: runs COUNT calculations of the flow solver on generated input
// texts (a fixed sequence: the same on every system) and writes to FILE, per calculation, the
// result texts in the order written, the error's class and message if one ended it, and every
// quantity of the calculation state as the bits of its double. The state is carried from one
// calculation to the next, as in the window. Two builds that write the same file calculate
// alike bit for bit; the last line gives the number of calculations and how many failed.
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

#include "calc/errors.h"
#include "calc/floating_point_environment.h"
#include "calc/flow_solver.h"
#include "calc/format_settings.h"

namespace {

// splitmix64: the same numbers from every compiler and library.
struct Sequence {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return std::size_t(next() % n); }
};

std::string utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A field's text as a user might type it, with separator S: mostly plausible values of every
// size, one field in eight something rarer (empty, blanks, signs, exponents, too long, no
// number at all).
std::u16string fieldText(Sequence& seq, char16_t S)
{
    static const char* const kUsual[] = {"D", "D.D", "D.DD", "0.0D", "DD", "DDD", "D.DDDDDD", "DD.D", "0.D"};
    static const char* const kRare[] = {"",      " D ",   "x",   "D..D",   "-D.D", "DDDDDDDDDDDDDDDDD",
                                        "DE400", ".D",    "DEX", "D.DE-X", "0",    "+D",
                                        "DDDDD", "0.000D"};
    const char* form = seq.below(8) ? kUsual[seq.below(sizeof kUsual / sizeof *kUsual)]
                                    : kRare[seq.below(sizeof kRare / sizeof *kRare)];
    std::u16string text;
    for (const char* p = form; *p; ++p) {
        switch (*p) {
        case 'D': text += char16_t(u'1' + seq.below(9)); break;
        case 'X': {  // an exponent of 0 to 39
            const std::size_t e = seq.below(40);
            if (e >= 10) text += char16_t(u'0' + e / 10);
            text += char16_t(u'0' + e % 10);
            break;
        }
        case '.': text += S; break;
        default: text += char16_t(*p); break;
        }
    }
    return text;
}

class Writer : public calc::ResultWriter {
public:
    explicit Writer(std::FILE* out) : out_(out) {}
    void write(calc::ResultField field, std::u16string text) override
    {
        std::fprintf(out_, " %d=%s", int(field), utf8(text).c_str());
    }

private:
    std::FILE* out_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: velarix-calc-trace COUNT FILE\n", stderr);
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || count <= 0) {
        std::fputs("velarix-calc-trace: bad count or file\n", stderr);
        return 2;
    }
    calc::setFloatingPointEnvironment();
    Sequence seq{20261217};
    calc::CalculationState state;
    long failed = 0;
    for (long i = 0; i < count; ++i) {
        calc::TFormatSettings settings = calc::FormatSettings;
        settings.DecimalSeparator = seq.below(2) ? u',' : u'.';
        std::array<std::u16string, 8> texts;
        for (auto& t : texts) t = fieldText(seq, settings.DecimalSeparator);
        calc::InputTexts inputs;
        for (std::size_t f = 0; f < 8; ++f) inputs[f] = texts[f];
        const auto profile = std::int32_t(1 + seq.below(2)), mode = std::int32_t(1 + seq.below(2));
        state.SI_nue = calc::kViscosityOfWater;
        std::fprintf(out, "%ld p%d m%d", i, int(profile), int(mode));
        Writer writer(out);
        try {
            calc::Calculate(state, inputs, profile, mode, writer, settings);
        } catch (const calc::Exception& e) {
            ++failed;
            std::fprintf(out, " ! %s %s", typeid(e).name(), utf8(e.message()).c_str());
        }
        const double* q = &state.SI_ks;
        static_assert(sizeof(calc::CalculationState) == 18 * sizeof(double));
        for (int k = 0; k < 18; ++k) {
            std::uint64_t bits;
            std::memcpy(&bits, q + k, sizeof bits);
            std::fprintf(out, " %016" PRIx64, bits);
        }
        std::fputc('\n', out);
    }
    std::fprintf(out, "calculations %ld failed %ld\n", count, failed);
    return std::fclose(out) == 0 ? 0 : 1;
}
