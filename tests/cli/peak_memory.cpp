// peak_memory OUT PROGRAM ARGS...: runs PROGRAM with its arguments (standard streams and
// environment passed on), writes its peak resident memory in KiB (ru_maxrss) to the file OUT and
// exits with its exit status (128 + the signal that ended it).
//
// The kernel counts a process's peak across execve, from the moment it is forked, so a program
// started straight from a large test process would carry that process's size. Started from this
// small one it carries little more than its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) return 125;
    const pid_t pid = fork();
    if (pid < 0) return 126;
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return 126;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 126;
    std::fprintf(out, "%ld\n", usage.ru_maxrss);
    std::fclose(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
