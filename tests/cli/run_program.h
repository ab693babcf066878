// Runs velarix-cli as the shell would: given arguments, a given environment only (so the host's
// locale never leaks in), a text on standard input; returns what it wrote and its exit status.
// Standard output goes to a file, or, to see how the program treats a failing write, to
// /dev/full, to a closed descriptor, or to a pipe whose reader is gone (with SIGPIPE ignored, as
// some service managers start programs). Where VELARIX_PEAK_MEMORY names the peak_memory starter,
// the program is started through it and its peak resident memory is returned too.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cli::testing {

enum class Stdout { file, full, closed, brokenPipe };

struct Run {
    std::string out;
    std::string err;
    int status = -1;
    long peakKilobytes = -1;  // ru_maxrss of the program, with VELARIX_PEAK_MEMORY
};

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A path for a file of the test's own, in a folder no other process uses (several builds may
// run the same tests on one machine at once). The tests remove their files; the folder goes when
// the test program ends.
inline std::string scratchPath(const std::string& name)
{
    struct Folder {
        std::string path;
        Folder()
        {
            char dir[] = "/tmp/velarix-cli-scratch-XXXXXX";
            if (!mkdtemp(dir)) std::abort();
            path = dir;
        }
        ~Folder() { rmdir(path.c_str()); }
    };
    static const Folder folder;
    return folder.path + "/" + name;
}

inline Run runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                      const std::string& input = {}, Stdout target = Stdout::file)
{
    char dir[] = "/tmp/velarix-cli-test-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    const std::string in = std::string(dir) + "/in", out = std::string(dir) + "/out",
                      err = std::string(dir) + "/err";
    std::ofstream(in, std::ios::binary) << input;

    std::vector<std::string> argv;
#ifdef VELARIX_PEAK_MEMORY
    const std::string peak = std::string(dir) + "/peak";
    argv = {VELARIX_PEAK_MEMORY, peak};
#endif
    argv.push_back(VELARIX_CLI);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv, cenv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> environment(env);
    for (std::string& e : environment) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    if (target == Stdout::brokenPipe) {
        if (pipe(pipeEnds) != 0) std::abort();
        close(pipeEnds[0]);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int fdIn = open(in.c_str(), O_RDONLY);
        const int fdErr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fdIn, 0);
        dup2(fdErr, 2);
        switch (target) {
        case Stdout::file: dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1); break;
        case Stdout::full: dup2(open("/dev/full", O_WRONLY), 1); break;
        case Stdout::closed: close(1); break;
        case Stdout::brokenPipe:
            signal(SIGPIPE, SIG_IGN);  // kept across execve
            dup2(pipeEnds[1], 1);
            break;
        }
        execve(cargv[0], cargv.data(), cenv.data());
        _exit(127);
    }
    if (target == Stdout::brokenPipe) close(pipeEnds[1]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    Run run{slurp(out), slurp(err), WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus)};
#ifdef VELARIX_PEAK_MEMORY
    run.peakKilobytes = std::atol(slurp(peak).c_str());
    std::remove(peak.c_str());
#endif
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    rmdir(dir);
    return run;
}

}  // namespace cli::testing
