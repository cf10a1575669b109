// bench/click_sound.cpp: time from a click on a piece to the start of its sound, for
// the first click after start-up and for later ones, on the real program under X.
//
//   bench_click_sound [--wait MS] [--clicks N] -- program args...
//
// The program's audio goes through SDL's disk driver into a FIFO that this tool reads:
// the sound starts when the first chunk with a non-silent sample is handed over, which
// is where a sound card would take it. After the window maps and MS milliseconds pass
// (0: at once, as fast as a script; 300: a quick human), it deals with Alt+F, N and,
// as soon as the menu has closed, clicks piece 14, then clicks back and forth N - 1 more times, 300 ms apart, all
// through XTEST as a pointer and a keyboard would. Prints one line of milliseconds:
// "first=<ms> later=<ms>,<ms>,..." with "none" for a click that never sounded.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Left and top of spots 14 and 15 in the client area under the menu bar.
constexpr int kSpot14[2] = {363, 76}, kSpot15[2] = {413, 39};
constexpr int kBoardHeight = 542;

std::mutex soundsMutex;
std::vector<Clock::time_point> soundStarts;  // chunks that begin a sound after silence

void readAudio(const std::string &fifo)
{
    const int fd = open(fifo.c_str(), O_RDONLY);
    if (fd < 0)
        return;
    std::vector<char> buffer(1 << 16);
    bool silent = true;
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n <= 0)
            break;
        const auto now = Clock::now();
        bool any = false;
        for (ssize_t i = 0; i + 1 < n; i += 2)
            if (buffer[std::size_t(i)] != 0 || buffer[std::size_t(i) + 1] != 0) {
                any = true;
                break;
            }
        if (any && silent) {
            std::lock_guard lock(soundsMutex);
            soundStarts.push_back(now);
        }
        silent = !any;
    }
    close(fd);
}

struct X {
    xcb_connection_t *c;
    xcb_window_t root;
    xcb_keycode_t keycode(xcb_keysym_t keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto *reply = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t found = 0;
        if (reply) {
            const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
            for (int k = 0; k < count && !found; ++k)
                for (int j = 0; j < reply->keysyms_per_keycode; ++j)
                    if (syms[k * reply->keysyms_per_keycode + j] == keysym) {
                        found = xcb_keycode_t(setup->min_keycode + k);
                        break;
                    }
            std::free(reply);
        }
        return found;
    }
    void fake(uint8_t type, uint8_t detail, int x = 0, int y = 0)
    {
        xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, root, int16_t(x), int16_t(y), 0);
        xcb_flush(c);
    }
    void sync() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }
};

// Waits for a MapNotify of a window on the root, of the kind asked for.
xcb_window_t waitForMap(xcb_connection_t *c, bool overrideRedirect, Clock::time_point deadline)
{
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            xcb_window_t found = 0;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (bool(map->override_redirect) == overrideRedirect)
                    found = map->window;
            }
            std::free(event);
            if (found)
                return found;
        }
        poll(&fd, 1, 5);
    }
    return 0;
}

// Waits for the window to be unmapped.
void waitForUnmap(xcb_connection_t *c, xcb_window_t window, Clock::time_point deadline)
{
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            const bool gone = (event->response_type & 0x7f) == XCB_UNMAP_NOTIFY
                              && reinterpret_cast<xcb_unmap_notify_event_t *>(event)->window
                                     == window;
            std::free(event);
            if (gone)
                return;
        }
        poll(&fd, 1, 5);
    }
}

std::string soundAfter(Clock::time_point click, Clock::time_point until)
{
    while (Clock::now() < until) {
        {
            std::lock_guard lock(soundsMutex);
            for (auto start : soundStarts)
                if (start >= click) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%.1f",
                                  std::chrono::duration<double, std::milli>(start - click).count());
                    return text;
                }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return "none";
}
} // namespace

int main(int argc, char *argv[])
{
    int waitMs = 0, clicks = 10, first = 1;
    for (; first < argc; ++first) {
        if (!std::strcmp(argv[first], "--wait") && first + 1 < argc)
            waitMs = std::atoi(argv[++first]);
        else if (!std::strcmp(argv[first], "--clicks") && first + 1 < argc)
            clicks = std::atoi(argv[++first]);
        else if (!std::strcmp(argv[first], "--")) {
            ++first;
            break;
        } else
            break;
    }
    if (first >= argc || clicks < 1) {
        std::fprintf(stderr, "usage: %s [--wait MS] [--clicks N] -- program args...\n", argv[0]);
        return 2;
    }

    char folder[] = "/tmp/click_sound.XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    const std::string fifo = std::string(folder) + "/audio";
    if (mkfifo(fifo.c_str(), 0600) != 0)
        return 2;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
    std::thread(readAudio, fifo).detach();

    X x{xcb_connect(nullptr, nullptr), 0};
    if (xcb_connection_has_error(x.c))
        return 2;
    x.root = xcb_setup_roots_iterator(xcb_get_setup(x.c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.c, x.root, XCB_CW_EVENT_MASK, &mask);
    x.sync();
    const xcb_keycode_t alt = x.keycode(0xffe9), f = x.keycode('f'), n = x.keycode('n');

    const pid_t pid = fork();
    if (pid == 0) {
        close(xcb_get_file_descriptor(x.c));
        execvp(argv[first], argv + first);
        _exit(127);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    const xcb_window_t window = waitForMap(x.c, false, deadline);
    int status = 1;
    if (window) {
        auto *where = xcb_translate_coordinates_reply(
            x.c, xcb_translate_coordinates(x.c, window, x.root, 0, 0), nullptr);
        auto *geometry = xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, window), nullptr);
        const int left = where ? where->dst_x : 0, top = where ? where->dst_y : 0;
        const int menu = geometry ? geometry->height - kBoardHeight : 0;
        std::free(where);
        std::free(geometry);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));

        // Without a window manager nobody gives the window the focus: do as one would.
        xcb_set_input_focus(x.c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        x.fake(XCB_MOTION_NOTIFY, 0, left + 200, top + menu + 300);  // over the board
        x.fake(XCB_KEY_PRESS, alt);
        x.fake(XCB_KEY_PRESS, f);
        x.fake(XCB_KEY_RELEASE, f);
        x.fake(XCB_KEY_RELEASE, alt);
        const xcb_window_t popup = waitForMap(x.c, true, deadline);  // the File menu
        x.fake(XCB_KEY_PRESS, n);
        x.fake(XCB_KEY_RELEASE, n);
        // A press while the menu is still open would only close it: click once it is
        // gone, as a player who sees it go would.
        if (popup)
            waitForUnmap(x.c, popup, deadline);
        x.sync();

        std::string line;
        for (int i = 0; i < clicks; ++i) {
            const int *spot = i % 2 == 0 ? kSpot14 : kSpot15;
            const int px = left + spot[0] + 21, py = top + menu + spot[1] + 21;
            x.fake(XCB_MOTION_NOTIFY, 0, px, py);
            x.fake(XCB_BUTTON_PRESS, 1, px, py);
            const auto click = Clock::now();  // a click counts on the release
            x.fake(XCB_BUTTON_RELEASE, 1, px, py);
            const std::string ms = soundAfter(click, click + std::chrono::milliseconds(300));
            line += i == 0 ? "first=" + ms + " later=" : ms + (i + 1 < clicks ? "," : "");
            std::this_thread::sleep_until(click + std::chrono::milliseconds(300));
        }
        std::printf("%s\n", line.c_str());
        status = 0;
    } else {
        std::printf("first=timeout later=\n");
    }
    std::fflush(stdout);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    unlink(fifo.c_str());
    rmdir(folder);
    return status;
}
