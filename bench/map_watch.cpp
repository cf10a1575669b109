// bench/map_watch.cpp: starts a program and reports how long it took until its first
// top-level window was mapped, and its peak resident memory a while after that.
//
//   bench_map_watch [--hold SECONDS] [--timeout SECONDS] -- program args...
//
// Prints one line: "map_ms=<ms> hwm_kib=<KiB> rss_kib=<KiB> cpu_ms=<ms> wait_ms=<ms>", or
// "map_ms=timeout". cpu_ms is the processor time all the program's threads had used
// when the window mapped, wait_ms the time they stood ready but found no free core:
// on a machine busy with other work the second shows how much of map_ms was that.
// The watch on the screen's root is in place before the program starts, so no map is
// missed, and the clock starts just before fork: what is measured is the program's own
// start-up, with no polling interval added.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

long statusField(pid_t pid, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return -1;
}

// Nanoseconds on a core and waiting for one, summed over the threads of pid.
std::pair<double, double> schedTimes(pid_t pid)
{
    double run = 0, wait = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            double r = 0, w = 0;
            if (stat >> r >> w) {
                run += r;
                wait += w;
            }
        }
        closedir(dir);
    }
    return {run, wait};
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}
} // namespace

int main(int argc, char *argv[])
{
    double hold = 1.0, timeout = 30.0;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--hold") == 0 && first + 1 < argc)
            hold = std::atof(argv[++first]);
        else if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc)
            timeout = std::atof(argv[++first]);
        else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        } else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--hold S] [--timeout S] -- program args...\n", argv[0]);
        return 2;
    }

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server has the mask before the program starts.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(xcb_get_file_descriptor(x));
        execvp(argv[first], argv + first);
        _exit(127);
    }
    if (pid < 0)
        return 2;

    const auto deadline = start + std::chrono::duration<double>(timeout);
    double mappedMs = -1;
    std::pair<double, double> sched{0, 0};
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (mappedMs < 0 && Clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (!map->override_redirect && mappedMs < 0) {
                    mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start)
                                   .count();
                    sched = schedTimes(pid);
                }
            }
            std::free(event);
        }
        if (mappedMs >= 0 || xcb_connection_has_error(x))
            break;
        poll(&fd, 1, 20);
    }
    if (mappedMs < 0) {
        std::printf("map_ms=timeout\n");
        stop(pid);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(hold));
    const long hwm = statusField(pid, "VmHWM"), rss = statusField(pid, "VmRSS");
    std::printf("map_ms=%.2f hwm_kib=%ld rss_kib=%ld cpu_ms=%.2f wait_ms=%.2f\n", mappedMs, hwm,
                rss, sched.first / 1e6, sched.second / 1e6);
    std::fflush(stdout);
    stop(pid);
    xcb_disconnect(x);
    return 0;
}
