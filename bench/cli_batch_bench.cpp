// velarix-cli --batch against its yardstick, in one run: N generated rows written to a CSV
// file, then
//   bare   a loop of calc::Calculate over the same inputs, already parsed into field texts;
//   batch  the program reading the file and writing the table to /dev/null (one process).
// Prints rows per second of both, the ratio batch / bare (the goal: at most 2), and the peak
// resident memory of the program (ru_maxrss, the kernel's VmHWM) for 10⁴ and N rows, which
// should be the same.
// Then, when valgrind is installed, the instructions per row, which do not depend on the load:
// the bare loop under callgrind counting that loop alone, and the program under callgrind on
// 2000 and 4000 rows, the difference divided by 2000 (so reading the options and the header,
// which every table pays once, is left out); their ratio (the goal: at most 1.25).
//
//   build/bench/cli_batch_bench [ROWS] [PATH-OF-velarix-cli]     (ROWS defaults to 1000000)
//   build/bench/cli_batch_bench --bare-loop ROWS    the bare loop alone, for callgrind
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/flow_solver.h"
#include "calc/floating_point_environment.h"
#include "calc/utf.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Row {
    int mode;
    std::array<std::string, 8> texts;  // ks, zeta, D, A, U, Q, I, L
};

// Three rows of four are flow rate given, one bottom slope; values vary row by row.
std::vector<Row> generate(long n)
{
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(n));
    unsigned x = 12345;
    auto next = [&](unsigned m) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % m;
    };
    for (long i = 0; i < n; ++i) {
        Row r;
        r.mode = i % 4 == 3 ? 2 : 1;
        r.texts[0] = "0." + std::to_string(next(9) + 1);  // ks 0.1 … 0.9 mm
        r.texts[2] = std::to_string(50 + 25 * next(40));  // D 50 … 1025 mm
        if (r.mode == 1) {
            r.texts[1] = std::to_string(next(10));               // zeta
            r.texts[5] = "0.0" + std::to_string(next(90) + 10);  // Q 0.010 … 0.099 m³/s
            r.texts[7] = std::to_string(10 * (next(100) + 1));   // L
        } else {
            r.texts[6] = "0." + std::to_string(next(90) + 10);  // I 0.10 … 0.99 %
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

void writeCsv(const std::vector<Row>& rows, const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("mode,ks,zeta,D,A,U,Q,I,L\n", f);
    for (const Row& r : rows) {
        std::fprintf(f, "%s", r.mode == 1 ? "flow" : "slope");
        for (const std::string& t : r.texts) std::fprintf(f, ",%s", t.c_str());
        std::fputc('\n', f);
    }
    std::fclose(f);
}

struct Sink : calc::ResultWriter {
    std::size_t chars = 0;
    void write(calc::ResultField, std::u16string text) override { chars += text.size(); }
};

std::vector<calc::InputTexts> parse(const std::vector<Row>& rows)
{
    std::vector<calc::InputTexts> parsed;
    parsed.reserve(rows.size());
    for (const Row& r : rows) {
        calc::InputTexts t;
        for (std::size_t i = 0; i < 8; ++i) t[i] = calc::fromUtf8(r.texts[i]);
        parsed.push_back(std::move(t));
    }
    return parsed;
}

// The loop itself, the function whose instructions callgrind counts (--toggle-collect).
[[gnu::noinline]] void calculateAll(const std::vector<Row>& rows, std::vector<calc::InputTexts>& parsed,
                                    Sink& sink)
{
    calc::TFormatSettings settings;
    settings.DecimalSeparator = u'.';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        calc::CalculationState state;
        state.SI_nue = calc::kViscosityOfWater;
        calc::Calculate(state, std::move(parsed[i]), 1, rows[i].mode, sink, settings);
    }
}

double bareLoop(const std::vector<Row>& rows)
{
    std::vector<calc::InputTexts> parsed = parse(rows);
    Sink sink;
    const auto start = Clock::now();
    calculateAll(rows, parsed, sink);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (sink.chars == 0) std::abort();
    return seconds;
}

// The instructions callgrind counted in a run of the command, from its "summary:" line; -1 when
// the run failed.
double callgrindCount(const std::string& command)
{
    const std::string out = "/tmp/velarix-cli-bench.callgrind";
    const std::string line =
        "valgrind --tool=callgrind --callgrind-out-file=" + out + " " + command + " >/dev/null 2>/dev/null";
    if (std::system(line.c_str()) != 0) return -1;
    std::FILE* f = std::fopen(out.c_str(), "r");
    if (!f) return -1;
    double count = -1;
    char text[4096];
    while (std::fgets(text, sizeof text, f))
        if (std::strncmp(text, "summary:", 8) == 0) count = std::atof(text + 8);
    std::fclose(f);
    std::remove(out.c_str());
    return count;
}

void instructionsPerRow(const std::string& self, const std::string& program)
{
    if (std::system("valgrind --version >/dev/null 2>&1") != 0) {
        std::printf("instructions per row      valgrind is not installed\n");
        return;
    }
    constexpr long kBare = 4000, kFewer = 2000, kMore = 4000;
    const double bare = callgrindCount("--toggle-collect='*calculateAll*' " + self + " --bare-loop " +
                                       std::to_string(kBare)) /
        kBare;
    const std::string fewer = "/tmp/velarix-cli-bench-2000.csv", more = "/tmp/velarix-cli-bench-4000.csv";
    writeCsv(generate(kFewer), fewer);
    writeCsv(generate(kMore), more);
    auto batch = [&](const std::string& csv) {
        return callgrindCount(program + " --batch " + csv + " --decimal-separator .");
    };
    const double perRow = (batch(more) - batch(fewer)) / (kMore - kFewer);
    std::remove(fewer.c_str());
    std::remove(more.c_str());
    if (bare <= 0 || perRow <= 0) {
        std::printf("instructions per row      callgrind failed\n");
        return;
    }
    std::printf("instructions per row      bare loop %.0f, velarix-cli --batch %.0f (callgrind)\n", bare,
                perRow);
    std::printf("ratio batch / bare        %.2f instructions per row\n", perRow / bare);
}

struct ProgramRun {
    double seconds;
    long maxRssKiB;
    int status;
};

// Starts the program for the benchmark. It is forked at the start, while this process is
// still small: the kernel counts the memory of the process that starts a program into that
// program's peak, so a launcher forked after the inputs were parsed would report their size.
class Launcher {
public:
    explicit Launcher(std::string program) : program_(std::move(program))
    {
        int toLauncher[2], fromLauncher[2];
        if (pipe(toLauncher) != 0 || pipe(fromLauncher) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            close(toLauncher[1]);
            close(fromLauncher[0]);
            serve(toLauncher[0], fromLauncher[1]);
            _exit(0);
        }
        close(toLauncher[0]);
        close(fromLauncher[1]);
        request_ = toLauncher[1];
        reply_ = fromLauncher[0];
    }
    ~Launcher()
    {
        close(request_);
        close(reply_);
        waitpid(pid_, nullptr, 0);
    }

    ProgramRun run(const std::string& csv)
    {
        char path[512] = {};
        csv.copy(path, sizeof path - 1);
        if (write(request_, path, sizeof path) != static_cast<ssize_t>(sizeof path)) std::abort();
        ProgramRun result{};
        if (read(reply_, &result, sizeof result) != static_cast<ssize_t>(sizeof result)) std::abort();
        return result;
    }

private:
    void serve(int requests, int replies)
    {
        char path[512];
        while (read(requests, path, sizeof path) == static_cast<ssize_t>(sizeof path)) {
            const auto start = Clock::now();
            const pid_t child = fork();
            if (child == 0) {
                const int devNull = open("/dev/null", O_WRONLY);
                dup2(devNull, 1);
                execl(program_.c_str(), program_.c_str(), "--batch", path, "--decimal-separator", ".",
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            int status = 0;
            rusage usage{};
            wait4(child, &status, 0, &usage);
            const ProgramRun result{std::chrono::duration<double>(Clock::now() - start).count(),
                                    usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
            if (write(replies, &result, sizeof result) != static_cast<ssize_t>(sizeof result)) return;
        }
    }

    std::string program_;
    pid_t pid_ = -1;
    int request_ = -1, reply_ = -1;
};

}  // namespace

int main(int argc, char** argv)
{
    calc::setFloatingPointEnvironment();
    if (argc == 3 && std::strcmp(argv[1], "--bare-loop") == 0) {
        std::vector<Row> rows = generate(std::atol(argv[2]));
        bareLoop(rows);
        return 0;
    }
    const long n = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const std::string program = argc > 2 ? argv[2] : VELARIX_CLI;
    const std::string small = "/tmp/velarix-cli-bench-small.csv", large = "/tmp/velarix-cli-bench-large.csv";

    Launcher launcher(program);
    const std::vector<Row> rows = generate(n);
    writeCsv(rows, large);
    writeCsv(generate(10'000), small);

    // The machine is shared: three rounds, alternating, and the fastest of each side.
    double bare = 1e300;
    ProgramRun batch{1e300, 0, 0};
    ProgramRun smallRun{};
    for (int round = 0; round < 3; ++round) {
        bare = std::min(bare, bareLoop(rows));
        const ProgramRun run = launcher.run(large);
        smallRun = launcher.run(small);
        if (run.status != 0 || smallRun.status != 0) {
            std::fprintf(stderr, "velarix-cli exited with %d / %d\n", run.status, smallRun.status);
            return 1;
        }
        if (run.seconds < batch.seconds) batch = run;
        std::printf("round %d: bare %.3f s, batch %.3f s\n", round + 1, bare, run.seconds);
    }
    std::printf("rows                      %ld (three in four flow rate given, one bottom slope)\n", n);
    std::printf("bare loop of Calculate    %.3f s   %.0f rows/s\n", bare, n / bare);
    std::printf("velarix-cli --batch       %.3f s   %.0f rows/s\n", batch.seconds, n / batch.seconds);
    std::printf("ratio batch / bare        %.2f\n", batch.seconds / bare);
    std::printf("peak memory (VmHWM)       %ld KiB for 10000 rows, %ld KiB for %ld rows\n",
                smallRun.maxRssKiB, batch.maxRssKiB, n);
    std::remove(small.c_str());
    std::remove(large.c_str());
    instructionsPerRow(argv[0], program);
    return 0;
}
