// The flow solver's cost: the bare friction iteration of the flow-mode example against the
// whole calculation from the eight field texts to the result texts, in both modes; the number
// text conversions on their own; and the longest a calculation takes before one of the
// iterations' bounds ends it (CPU time; the window waits that long, more on a busy machine).
// The counter "allocs" is the number of heap allocations per calculation (only result texts
// longer than the string's inline buffer may allocate).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "calc/errors.h"
#include "calc/flow_solver.h"
#include "calc/number_text.h"

namespace {

std::atomic<long> allocations{0};

struct Sink : calc::ResultWriter {
    void write(calc::ResultField, std::u16string text) override { benchmark::DoNotOptimize(text.data()); }
};

const calc::InputTexts kFlow{u"0,1", u"2", u"100", u"", u"", u"0,01", u"", u"100"};
const calc::InputTexts kSlope{u"0,1", u"", u"100", u"", u"", u"", u"1", u""};

calc::TFormatSettings commaSettings()
{
    calc::TFormatSettings s;
    s.DecimalSeparator = u',';
    return s;
}

void BM_FrictionIteration(benchmark::State& st)
{
    calc::CalculationState s;
    s.SI_nue = calc::kViscosityOfWater;
    Sink sink;
    calc::Calculate(s, kFlow, 1, 1, sink, commaSettings());  // Re, ks and D of the example
    for (auto _ : st) {
        benchmark::DoNotOptimize(calc::frictionFactor(s));
        benchmark::DoNotOptimize(s.SI_Lambda);
    }
}
BENCHMARK(BM_FrictionIteration);

void calculation(benchmark::State& st, const calc::InputTexts& inputs, int given)
{
    calc::CalculationState s;
    s.SI_nue = calc::kViscosityOfWater;
    Sink sink;
    const calc::TFormatSettings comma = commaSettings();
    const long before = allocations.load();
    for (auto _ : st) {
        calc::Calculate(s, inputs, 1, given, sink, comma);
        benchmark::DoNotOptimize(s.SI_v);
    }
    st.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                               benchmark::Counter::kAvgIterations);
}

void BM_CalculateFlowMode(benchmark::State& st)
{
    calculation(st, kFlow, 1);
}
void BM_CalculateSlopeMode(benchmark::State& st)
{
    calculation(st, kSlope, 2);
}
BENCHMARK(BM_CalculateFlowMode);
BENCHMARK(BM_CalculateSlopeMode);

// The friction iteration alone in a smooth pipe of 100 mm at the Reynolds number re.
void frictionInASmoothPipe(benchmark::State& st, double re)
{
    calc::CalculationState s;
    for (auto _ : st) {
        s.SI_Re = re;
        s.SI_ks = 0;
        s.SI_D = 0.1;
        try {
            benchmark::DoNotOptimize(calc::frictionFactor(s));
        } catch (const calc::ENoConvergence&) {
        }
    }
}

void BM_FrictionIterationToItsBound(benchmark::State& st)
{
    frictionInASmoothPipe(st, 2);
}
BENCHMARK(BM_FrictionIterationToItsBound)->Unit(benchmark::kMillisecond);

// Re ≈ 5.93: the friction iteration settles, after over 40 000 steps.
void BM_FrictionSettlingNearTheWindowEdge(benchmark::State& st)
{
    frictionInASmoothPipe(st, 5.93);
}
BENCHMARK(BM_FrictionSettlingNearTheWindowEdge)->Unit(benchmark::kMillisecond);

// The worst inputs found for the two bounds, each a whole calculation from the field texts that
// ends with ENoConvergence: none may keep the window waiting for more than 0.2 s. Beside them
// an input that settles only near the edge of the friction iteration's unstable window.
struct BoundCase {
    const char* name;
    calc::InputTexts inputs;
    int given;
};

const BoundCase kBoundCases[] = {
    // Re ≈ 2 in a smooth pipe: every friction step wanders, 1 000 000 steps.
    {"FlowModeInsideTheFrictionWindow", {u"0", u"", u"100", u"", u"", u"2,0577E-7", u"", u"10"}, 1},
    // ks 37 mm, D 10 mm, I 9 %: v cycles through three values (λ between 1.2 and 670 000),
    // 10 000 velocity steps with 1.4 million friction steps in all.
    {"SlopeCycleNear3_71Diameters", {u"37", u"", u"10", u"", u"", u"", u"9", u""}, 2},
    // The slowest of a random search over ks close to 3.71 · D.
    {"SlopeCycleSlowestFound", {u"0,0724245", u"", u"0,0195449", u"", u"", u"", u"61,5731", u""}, 2},
};

void BM_UntilTheBound(benchmark::State& st, const BoundCase& c)
{
    calc::CalculationState s;
    s.SI_nue = calc::kViscosityOfWater;
    Sink sink;
    const calc::TFormatSettings comma = commaSettings();
    for (auto _ : st) {
        try {
            calc::Calculate(s, c.inputs, 1, c.given, sink, comma);
            st.SkipWithError("settled");
        } catch (const calc::ENoConvergence&) {
        }
    }
}

void BM_FloatToStr(benchmark::State& st)
{
    const calc::TFormatSettings comma = commaSettings();
    long double x = 1.27L;
    for (auto _ : st) benchmark::DoNotOptimize(calc::FloatToStr(x, comma));
}
BENCHMARK(BM_FloatToStr);

// Everyday texts take the unit's one multiplication or division; a text with a scaling exponent
// beyond 27 takes the exact scaling with big integers.
void BM_StrToFloat(benchmark::State& st, const char16_t* text, char16_t separator)
{
    calc::TFormatSettings settings;
    settings.DecimalSeparator = separator;
    for (auto _ : st) benchmark::DoNotOptimize(calc::StrToFloat(text, settings));
}
BENCHMARK_CAPTURE(BM_StrToFloat, everyday_0_1, u"0,1", u',');
BENCHMARK_CAPTURE(BM_StrToFloat, everyday_100, u"100", u',');
BENCHMARK_CAPTURE(BM_StrToFloat, everyday_0_01, u"0,01", u',');
BENCHMARK_CAPTURE(BM_StrToFloat, exact_33_fraction_digits, u",000000000000000000000000631067713", u',');
BENCHMARK_CAPTURE(BM_StrToFloat, exact_1e95, u"1e95", u'.');
BENCHMARK_CAPTURE(BM_StrToFloat, exact_42e_2107, u"42E-2107", u'.');
BENCHMARK_CAPTURE(BM_StrToFloat, exact_largest_value, u"118973149535723176506E4912", u'.');
BENCHMARK_CAPTURE(BM_StrToFloat, exact_largest_subnormal, u"0,33621031431120935061E-4931", u',');

}  // namespace

// Counting replacements of the global allocation functions.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

int main(int argc, char** argv)
{
    for (const BoundCase& c : kBoundCases)
        benchmark::RegisterBenchmark((std::string("BM_UntilTheBound/") + c.name).c_str(), BM_UntilTheBound, c)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
