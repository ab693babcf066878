// The solves of velarix-cli against their yardsticks, in one run. For each of five questions:
//   calculations per answer (a count, the same on any machine and under any load) beside the
//   bisection's ⌈log2(n + 1)⌉ and beside a brentq-style search (Brent's method on the continuous
//   quantity to half the grid's spacing, rounded to the grid and confirmed with the neighbour);
//   processor time per answer beside a Python peer (bench/solve_peer.py, scipy's brentq on the
//   same Colebrook), the two taken in turn, three times, the median of each; the peer needs
//   /usr/bin/python3 with python3-scipy, and the table says so when it is not there;
//   and the time per answer as a multiple of one forward calculation of the answer's texts.
// Then 10⁴ answers of varied questions in a row, as a batch of 10⁴ rows would ask them, and
// velarix-cli --batch on a table of 10⁴ such rows against 10⁴ plain calculations of the same pipes.
// Benchmarks report; nothing here fails on a time.
//
//   build/bench/solve_bench [ROUNDS] [PATH-OF-velarix-cli]    (ROUNDS per question, default 1000;
//                                                              the peer takes a tenth of them)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/flow_solver.h"
#include "calc/floating_point_environment.h"
#include "calc/number_text.h"
#include "calc/utf.h"
#include "cli/calculation.h"
#include "design/boundary_search.h"
#include "design/solve.h"

namespace {

using Clock = std::chrono::steady_clock;
using design::LimitKind;
using design::Unknown;

constexpr const char* kPeer = "/usr/bin/python3";

calc::TFormatSettings comma()
{
    calc::TFormatSettings s;
    s.DecimalSeparator = u',';
    return s;
}

struct Question {
    const char* name;
    design::Problem problem;
    std::unique_ptr<design::Grid> grid;
    std::string peerGrid;  // the grid as the peer reads it: "step STEP COUNT" or "list V1 V2 …"
};

design::Problem problem(Unknown unknown, std::int32_t profile, std::array<std::string, 8> texts,
                        design::Limit limit)
{
    design::Problem p;
    p.unknown = unknown;
    p.profile = profile;
    for (std::size_t i = 0; i < texts.size(); ++i) p.texts[i] = calc::fromUtf8(texts[i]);
    p.limit = limit;
    p.settings = comma();
    return p;
}

std::size_t fieldOf(Unknown unknown)
{
    return static_cast<std::size_t>(design::unknownInfo(unknown).field);
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The time of one forward calculation of the texts, the median of many.
double forwardSeconds(const cli::Case& c)
{
    std::vector<double> t;
    for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        const cli::Outcome o = cli::calculate(c, calc::kViscosityOfWater, comma());
        t.push_back(seconds(Clock::now() - start));
        if (o.error) std::abort();
    }
    return median(t);
}

// The limited quantity of the window's calculation with the unknown's field set to x. Far from
// the answer a result can be too large for its text (hv,ges of a 0,1 mm pipe), which the
// continuous search does not mind: the quantity is taken as calculated. Other errors are thrown.
long double quantityAt(const design::Problem& p, long double x)
{
    std::array<std::u16string, 8> texts;
    calc::InputViews views;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = i == fieldOf(p.unknown) ? calc::FloatToStr(x, p.settings) : p.texts[i];
        views[i] = texts[i];
    }
    calc::CalculationState s;
    s.SI_nue = p.viscosity;
    try {
        calc::CalculateQuantities(s, views, p.profile, design::modeOf(p), p.settings);
    } catch (const calc::EInvalidOp&) {
        if (!(s.SI_hvges > 0)) throw;
    }
    return design::limitInfo(p.limit.kind).quantity(s);
}

// Brent's method (Brent 1973, procedure zero) for a sign change of f in [a, b], to within t.
long double brent(const std::function<long double(long double)>& f, long double a, long double b,
                  long double t)
{
    constexpr long double eps = 2.220446049250313e-16L;
    long double fa = f(a), fb = f(b), c = a, fc = fa, e = b - a, d = e;
    for (;;) {
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const long double tol = 2 * eps * std::fabs(b) + t, m = (c - b) / 2;
        if (std::fabs(m) <= tol || fb == 0) return b;
        if (std::fabs(e) < tol || std::fabs(fa) <= std::fabs(fb)) {
            d = e = m;
        } else {
            long double s = fb / fa, p, q;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const long double qa = fa / fc, r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            s = e;
            e = d;
            if (2 * p < 3 * m * q - std::fabs(tol * q) && p < std::fabs(s * q / 2)) {
                d = p / q;
            } else {
                d = e = m;
            }
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = f(b);
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            e = d = b - a;
        }
    }
}

// Calculations of the brentq-style search: Brent on the continuous value, then the grid value
// next to the crossing and its neighbour, moving along the grid until they bracket the target.
long brentCalculations(const design::Problem& p, const design::Grid& grid, std::uint64_t* answer)
{
    long calculations = 0;
    const long double limit = p.limit.value;
    auto f = [&](long double x) {
        ++calculations;
        return quantityAt(p, x) - limit;
    };
    long double spacing = grid.value(1) - grid.value(0);
    for (std::uint64_t i = 2; i < std::min<std::uint64_t>(grid.size(), 100); ++i)
        spacing = std::min<long double>(spacing, grid.value(i) - grid.value(i - 1));
    const long double root = brent(f, grid.value(0), grid.value(grid.size() - 1), spacing / 2);
    // The first index whose value is not below the crossing.
    std::uint64_t first = 0, count = grid.size();
    while (count > 0) {
        const std::uint64_t half = count / 2;
        if (grid.value(first + half) < root) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    const bool above = !design::unknownInfo(p.unknown).largest;
    auto meets = [&](std::uint64_t i) {
        ++calculations;
        return design::meets(p.limit.kind, quantityAt(p, grid.value(i)), p.limit.value);
    };
    std::int64_t k = above ? static_cast<std::int64_t>(first) : static_cast<std::int64_t>(first) - 1;
    k = std::clamp<std::int64_t>(k, 0, static_cast<std::int64_t>(grid.size()) - 1);
    for (;;) {
        const bool here = meets(static_cast<std::uint64_t>(k));
        const std::int64_t next = above ? k - 1 : k + 1;
        if (!here) {
            k = above ? k + 1 : k - 1;
        } else if (next < 0 || next >= static_cast<std::int64_t>(grid.size()) ||
                   !meets(static_cast<std::uint64_t>(next))) {
            break;
        } else {
            k = next;
        }
    }
    *answer = static_cast<std::uint64_t>(k);
    return calculations;
}

bool peerAvailable()
{
    const std::string command = std::string(kPeer) + " -c 'import scipy' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

std::string peerLine(const Question& q)
{
    auto dotted = [](std::string s) {
        std::replace(s.begin(), s.end(), ',', '.');
        return s;
    };
    std::string texts;
    for (std::size_t i = 0; i < q.problem.texts.size(); ++i)
        texts +=
            (i ? " " : "") + dotted(i == fieldOf(q.problem.unknown) ? "" : calc::toUtf8(q.problem.texts[i]));
    const char* kind = q.problem.limit.kind == LimitKind::headLoss ? "hv"
        : q.problem.limit.kind == LimitKind::gradient              ? "J"
        : q.problem.limit.kind == LimitKind::velocity              ? "v"
                                                                   : "Q";
    const char* unknown = q.problem.unknown == Unknown::diameter ? "D"
        : q.problem.unknown == Unknown::slope                    ? "I"
                                                                 : "Q";
    char limit[64];
    std::snprintf(limit, sizeof limit, "%.17g", q.problem.limit.value);
    return std::string(q.name) + "\t" + unknown + "\t" + std::to_string(q.problem.profile) + "\t" + texts +
        "\t" + kind + "\t" + limit + "\t" + q.peerGrid + "\n";
}

struct PeerRow {
    long calculations = 0;
    double seconds = 0;
};

// One run of the peer on all questions: its calculations and processor seconds per answer.
std::map<std::string, PeerRow> runPeer(const std::vector<Question>& questions, int rounds)
{
    const std::string input = "/tmp/velarix-solve-bench-peer.tsv";
    {
        std::ofstream f(input);
        for (const Question& q : questions) f << peerLine(q);
    }
    const std::string command =
        std::string(kPeer) + " " + VELARIX_SOLVE_PEER + " " + std::to_string(rounds) + " < " + input;
    std::map<std::string, PeerRow> rows;
    FILE* out = popen(command.c_str(), "r");
    char line[512];
    while (out && std::fgets(line, sizeof line, out)) {
        std::istringstream fields(line);
        std::string name, value;
        PeerRow row;
        std::getline(fields, name, '\t');
        fields >> row.calculations >> value >> row.seconds;
        rows[name] = row;
    }
    if (out) pclose(out);
    std::remove(input.c_str());
    return rows;
}

// Seconds that `velarix-cli --batch FILE` takes, its output to /dev/null.
double batchSeconds(const char* program, const std::string& file)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        execl(program, program, "--batch", file.c_str(), "--decimal-separator", ",", nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "velarix-cli --batch failed\n");
        std::exit(1);
    }
    return seconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv)
{
    calc::setFloatingPointEnvironment();
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;

    std::vector<Question> questions;
    std::string dn = "list";
    const design::ListGrid series = design::dnSeries(comma());
    for (std::uint64_t i = 0; i < series.size(); ++i) dn += " " + calc::toUtf8(series.at(i).windowText);
    questions.push_back(
        {"I, sewer DN 300, ks 1,5, 60 l/s (10^6 slopes)",
         problem(Unknown::slope, 1, {"1,5", "", "300", "", "", "", "", ""}, {LimitKind::targetFlow, 0.06}),
         std::make_unique<design::StepGrid>(u"0,0001", u"100", 0, u"%", comma()), "step 0.0001 1000000"});
    questions.push_back({"D, 25 l/s main, 1 km, hv,ges <= 5 m (DN series)",
                         problem(Unknown::diameter, 1, {"0,1", "5", "", "", "", "0,025", "", "1000"},
                                 {LimitKind::headLoss, 5}),
                         std::make_unique<design::ListGrid>(design::dnSeries(comma())), dn});
    questions.push_back({"D, the same main, any 0,1 mm (40 000 diameters)",
                         problem(Unknown::diameter, 1, {"0,1", "5", "", "", "", "0,025", "", "1000"},
                                 {LimitKind::headLoss, 5}),
                         std::make_unique<design::StepGrid>(u"0,1", u"4000", 0, u"mm", comma()),
                         "step 0.1 40000"});
    questions.push_back(
        {"Q, culvert DN 1000, zeta 1,5, 0,5 m head (10^7 flows)",
         problem(Unknown::flow, 1, {"1,5", "1,5", "1000", "", "", "", "", "30"}, {LimitKind::headLoss, 0.5}),
         std::make_unique<design::StepGrid>(u"0,00001", u"100", 0, u"m³/s", comma()),
         "step 0.00001 10000000"});
    questions.push_back(
        {"I, compact profile A 0,5 U 3, 0,5 m³/s (10^6 slopes)",
         problem(Unknown::slope, 2, {"1,5", "", "", "0,5", "3", "", "", ""}, {LimitKind::targetFlow, 0.5}),
         std::make_unique<design::StepGrid>(u"0,0001", u"100", 0, u"%", comma()), "step 0.0001 1000000"});

    // Calculations: counts, the same in every run.
    std::printf("calculations per answer (the search's, without the one that prints the answer)\n");
    std::printf("%-56s %6s %10s %8s %8s\n", "question", "ours", "bisection", "brentq", "goal");
    for (const Question& q : questions) {
        const design::Solution s = design::solve(q.problem, *q.grid);
        if (!s.answer) {
            std::fprintf(stderr, "%s: no answer\n", q.name);
            return 1;
        }
        std::uint64_t brentAnswer = 0;
        const long brentq = brentCalculations(q.problem, *q.grid, &brentAnswer);
        const long bisection = design::searchBound(q.grid->size()) - design::kSearchSlack;
        std::printf("%-56s %6ld %10ld %8ld %8ld%s\n", q.name, s.calculations, bisection, brentq,
                    std::min(bisection, brentq),
                    brentAnswer == s.answer->index ? "" : "  (brentq's answer differs)");
    }

    // Processor time per answer, ours and the peer's in turn.
    const bool peer = peerAvailable();
    std::map<std::string, std::vector<double>> ours, theirs;
    std::map<std::string, long> peerCalculations;
    for (int turn = 0; turn < 3; ++turn) {
        for (const Question& q : questions) {
            const double start = processorSeconds();
            for (int i = 0; i < rounds; ++i)
                if (!design::solve(q.problem, *q.grid).answer) std::abort();
            ours[q.name].push_back((processorSeconds() - start) / rounds);
        }
        if (!peer) continue;
        for (const auto& [name, row] : runPeer(questions, std::max(1, rounds / 10))) {
            theirs[name].push_back(row.seconds);
            peerCalculations[name] = row.calculations;
        }
    }
    std::printf("\nprocessor time per answer, median of 3 turns (load: ");
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) > 0)
        std::printf("%.2f %.2f %.2f on %ld processors", load[0], load[1], load[2],
                    sysconf(_SC_NPROCESSORS_ONLN));
    std::printf(")\n");
    if (!peer)
        std::printf("the Python peer is not run: %s has no scipy (Debian: apt-get install python3-scipy)\n",
                    kPeer);
    std::printf("%-56s %10s %10s %7s %12s %12s %7s\n", "question", "ours", "peer", "ratio", "peer calcs",
                "forward", "×fwd");
    for (const Question& q : questions) {
        const double mine = median(ours[q.name]);
        const design::Solution s = design::solve(q.problem, *q.grid);
        cli::Case c;
        c.profile = q.problem.profile;
        c.mode = design::modeOf(q.problem);
        for (std::size_t i = 0; i < c.texts.size(); ++i) c.texts[i] = calc::toUtf8(q.problem.texts[i]);
        c.texts[fieldOf(q.problem.unknown)] = calc::toUtf8(s.answer->point.windowText);
        const double forward = forwardSeconds(c);
        if (theirs.count(q.name) && theirs[q.name].size() == 3) {
            const double other = median(theirs[q.name]);
            std::printf("%-56s %7.1f µs %7.1f µs %6.2f× %12ld %9.2f µs %6.1f×\n", q.name, mine * 1e6,
                        other * 1e6, mine / other, peerCalculations[q.name], forward * 1e6, mine / forward);
        } else {
            std::printf("%-56s %7.1f µs %10s %7s %12s %9.2f µs %6.1f×\n", q.name, mine * 1e6, "-", "-", "-",
                        forward * 1e6, mine / forward);
        }
    }

    // 10⁴ answers in a row, the targets varied as the rows of a table would vary them.
    const design::StepGrid slopes(u"0,0001", u"100", 0, u"%", comma());
    long calculations = 0;
    const auto start = Clock::now();
    for (int row = 0; row < 10'000; ++row) {
        const bool slope = row % 2 == 0;
        design::Problem p = slope
            ? problem(Unknown::slope, 1,
                      {"1,5", "", std::to_string(200 + 100 * (row % 9)), "", "", "", "", ""},
                      {LimitKind::targetFlow, 0.01 + 0.001 * (row % 97)})
            : problem(Unknown::diameter, 1,
                      {"0,1", "5", "", "", "", "0,0" + std::to_string(10 + row % 90), "", "1000"},
                      {LimitKind::headLoss, 1.0 + row % 10});
        const design::Solution s =
            design::solve(p, slope ? static_cast<const design::Grid&>(slopes) : series);
        calculations += s.calculations;
    }
    const double total = seconds(Clock::now() - start);
    std::printf("\n10^4 answers (half slopes on 10^6 values, half DN sizings): %.3f s, %.1f calculations per "
                "answer\n",
                total, static_cast<double>(calculations) / 10'000);

    // The same through the program: 10⁴ rows asking their question, and 10⁴ plain rows of the same pipes.
    const char* program = argc > 2 ? argv[2] : VELARIX_CLI;
    const std::string questionFile = "/tmp/velarix-solve-bench-questions.csv",
                      plain = "/tmp/velarix-solve-bench-plain.csv";
    {
        std::ofstream q(questionFile), f(plain);
        q << "solve;ks;zeta;D;L;target_flow;max_head_loss;Q\n";
        f << "mode;ks;zeta;D;L;I;Q\n";
        for (int row = 0; row < 10'000; ++row) {
            if (row % 2 == 0) {
                // The same targets as the loop above: 0,010 … 0,106 m³/s.
                const int litres = 10 + row % 97;
                q << "I;1,5;;" << 200 + 100 * (row % 9) << ";;0," << (litres < 100 ? "0" : "") << litres
                  << ";;\n";
                f << "slope;1,5;;" << 200 + 100 * (row % 9) << ";;0,5;\n";
            } else {
                q << "D;0,1;5;;1000;;" << 1 + row % 10 << ";0,0" << 10 + row % 90 << "\n";
                f << "flow;0,1;5;300;1000;;0,0" << 10 + row % 90 << "\n";
            }
        }
    }
    const double solving = batchSeconds(program, questionFile);
    const double forward = batchSeconds(program, plain);
    std::printf("velarix-cli --batch, 10^4 rows: questions %.3f s, plain calculations %.3f s, ratio %.1f×\n",
                solving, forward, solving / forward);
    std::remove(questionFile.c_str());
    std::remove(plain.c_str());
    return 0;
}
