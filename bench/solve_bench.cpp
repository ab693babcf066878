// The solves of velarix-cli against their yardstick, in one run: for each question, the
// calculations one answer takes (a count, independent of the machine and its load), the time per
// answer, and that time as a multiple of one forward calculation of the answer's own texts; then
// 10⁴ answers of varied questions in a row, as a batch of 10⁴ rows would ask them.
//
// Last, velarix-cli --batch on a table of 10⁴ such rows (one process, output to /dev/null), against
// 10⁴ plain calculations of the same pipes through --batch.
//
//   build/bench/solve_bench [ROUNDS] [PATH-OF-velarix-cli]    (ROUNDS per question, default 200)
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "calc/flow_solver.h"
#include "calc/floating_point_environment.h"
#include "cli/calculation.h"
#include "calc/utf.h"
#include "design/solve.h"

namespace {

using Clock = std::chrono::steady_clock;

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
};

design::Problem problem(design::Unknown unknown, std::int32_t profile, std::array<std::string, 8> texts,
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

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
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
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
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
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    using design::LimitKind;
    using design::Unknown;

    std::vector<Question> questions;
    questions.push_back(
        {"slope: sewer DN 300, ks 1,5, 60 l/s (10^6 slopes)",
         problem(Unknown::slope, 1, {"1,5", "", "300", "", "", "", "", ""}, {LimitKind::targetFlow, 0.06}),
         std::make_unique<design::StepGrid>(u"0,0001", u"100", 0, u"%", comma())});
    questions.push_back({"diameter: 25 l/s main, 1 km, hv,ges <= 5 m (DN series)",
                         problem(Unknown::diameter, 1, {"0,1", "5", "", "", "", "0,025", "", "1000"},
                                 {LimitKind::headLoss, 5}),
                         std::make_unique<design::ListGrid>(design::dnSeries(comma()))});
    questions.push_back({"diameter: the same main, any 0,1 mm (40 000 diameters)",
                         problem(Unknown::diameter, 1, {"0,1", "5", "", "", "", "0,025", "", "1000"},
                                 {LimitKind::headLoss, 5}),
                         std::make_unique<design::StepGrid>(u"0,1", u"4000", 0, u"mm", comma())});
    questions.push_back(
        {"flow: culvert DN 1000, zeta 1,5, 0,5 m head (10^7 flows)",
         problem(Unknown::flow, 1, {"1,5", "1,5", "1000", "", "", "", "", "30"}, {LimitKind::headLoss, 0.5}),
         std::make_unique<design::StepGrid>(u"0,00001", u"100", 0, u"m³/s", comma())});
    questions.push_back(
        {"slope: compact profile A 0,5 U 3, 0,5 m³/s (10^6 slopes)",
         problem(Unknown::slope, 2, {"1,5", "", "", "0,5", "3", "", "", ""}, {LimitKind::targetFlow, 0.5}),
         std::make_unique<design::StepGrid>(u"0,0001", u"100", 0, u"%", comma())});

    std::printf("%-58s %6s %12s %12s %8s\n", "question", "calcs", "per answer", "forward", "ratio");
    for (const Question& q : questions) {
        const design::Solution first = design::solve(q.problem, *q.grid);
        if (!first.answer) {
            std::fprintf(stderr, "%s: no answer\n", q.name);
            return 1;
        }
        const auto start = Clock::now();
        for (int i = 0; i < rounds; ++i)
            if (!design::solve(q.problem, *q.grid).answer) std::abort();
        const double perAnswer = seconds(Clock::now() - start) / rounds;
        cli::Case c;
        c.profile = q.problem.profile;
        c.mode = design::modeOf(q.problem);
        for (std::size_t i = 0; i < c.texts.size(); ++i) c.texts[i] = calc::toUtf8(q.problem.texts[i]);
        const std::size_t field = q.problem.unknown == Unknown::diameter ? 2
            : q.problem.unknown == Unknown::slope                        ? 6
                                                                         : 5;
        c.texts[field] = calc::toUtf8(first.answer->point.windowText);
        const double forward = forwardSeconds(c);
        // The search's calculations and the one that prints the answer's result.
        std::printf("%-58s %6ld %9.1f µs %9.2f µs %7.1f×\n", q.name, first.calculations + 1, perAnswer * 1e6,
                    forward * 1e6, perAnswer / forward);
    }

    // 10⁴ answers in a row, the targets varied as the rows of a table would vary them.
    const design::StepGrid slopes(u"0,0001", u"100", 0, u"%", comma());
    const design::ListGrid dn = design::dnSeries(comma());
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
        const design::Solution s = design::solve(p, slope ? static_cast<const design::Grid&>(slopes) : dn);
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
