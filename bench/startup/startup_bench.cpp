// Start-up benchmark: time from process start to the main window being mapped, and the peak
// resident memory (VmHWM) at that moment plus a settling time, for the calculator and for the
// bare Qt program, measured alternately in one run on the same X server.
//
// Usage (no window manager, so the program's window is mapped directly on the root window):
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96"
//       build/bench/startup/startup_bench build/velarix build/bench/startup/bare_window [runs]
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Sample {
    double mapMs = 0;
    long hwmKb = 0;
};

long peakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

Sample measure(xcb_connection_t* c, xcb_window_t root, const char* program)
{
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    char* argv[] = {const_cast<char*>(program), nullptr};
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    Sample s;
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(e);
        if (mapped) {
            s.mapMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    s.hwmKb = peakResidentKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <program> <bare program> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;

    std::vector<double> map[2], hwm[2];
    measure(c, root, argv[1]);  // warm the file cache
    measure(c, root, argv[2]);
    for (int r = 0; r < runs; ++r)
        for (int p = 0; p < 2; ++p) {
            const Sample s = measure(c, root, argv[1 + p]);
            map[p].push_back(s.mapMs);
            hwm[p].push_back(static_cast<double>(s.hwmKb));
        }
    const char* names[2] = {"program", "bare Qt"};
    for (int p = 0; p < 2; ++p)
        std::printf("%-8s  map %7.1f ms (median of %d)  VmHWM %7.0f kB\n", names[p], median(map[p]), runs,
                    median(hwm[p]));
    std::printf("ratio     map %.2f  VmHWM %.2f\n", median(map[0]) / median(map[1]),
                median(hwm[0]) / median(hwm[1]));
    xcb_disconnect(c);
    return 0;
}
