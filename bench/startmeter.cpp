// Measures one start of a program under an X server: the time from starting it to the first
// top-level window mapped (the X server's MapNotify, not a guess), and the resident memory a moment
// later. Prints "milliseconds KiB" on one line.
//
//   kw_startmeter [--wacht MS] PROGRAMMA [ARGUMENTEN...]
//
// DISPLAY names the X server. The program is ended (SIGTERM) after the measurement.
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long residentKiB(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string regel;
    while (std::getline(f, regel))
        if (regel.rfind("VmRSS:", 0) == 0)
            return std::strtol(regel.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    int wachtMs = 500;
    int eerste = 1;
    if (argc > 2 && std::strcmp(argv[1], "--wacht") == 0) {
        wachtMs = std::atoi(argv[2]);
        eerste = 3;
    }
    if (eerste >= argc) {
        std::fprintf(stderr, "gebruik: %s [--wacht MS] PROGRAMMA [ARGUMENTEN...]\n", argv[0]);
        return 2;
    }

    int scherm = 0;
    xcb_connection_t *x = xcb_connect(nullptr, &scherm);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "geen X-server op DISPLAY\n");
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < scherm; ++i)
        xcb_screen_next(&it);
    const xcb_window_t wortel = it.data->root;
    // Every window mapped as a child of the root window is reported to us.
    const uint32_t masker = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t c = xcb_change_window_attributes_checked(x, wortel, XCB_CW_EVENT_MASK, &masker);
    if (xcb_generic_error_t *e = xcb_request_check(x, c)) {
        std::fprintf(stderr, "kan de vensters van het scherm niet volgen (fout %d)\n", e->error_code);
        return 2;
    }

    const auto begin = std::chrono::steady_clock::now();
    const pid_t kind = fork();
    if (kind == 0) {
        execvp(argv[eerste], argv + eerste);
        std::perror(argv[eerste]);
        _exit(127);
    }
    if (kind < 0) {
        std::perror("fork");
        return 2;
    }

    double ms = -1;
    const int fd = xcb_get_file_descriptor(x);
    while (ms < 0) {
        while (xcb_generic_event_t *ev = xcb_poll_for_event(x)) {
            if ((ev->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                auto *m = reinterpret_cast<xcb_map_notify_event_t *>(ev);
                // A menu or tooltip (override-redirect) is not a top-level window of its own.
                if (m->event == wortel && !m->override_redirect)
                    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            }
            std::free(ev);
        }
        if (ms >= 0)
            break;
        int status = 0;
        if (waitpid(kind, &status, WNOHANG) == kind) {
            std::fprintf(stderr, "%s eindigde voordat er een venster was\n", argv[eerste]);
            return 1;
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 50);
        if (xcb_connection_has_error(x))
            return 2;
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(wachtMs));
    const long rss = residentKiB(kind);
    kill(kind, SIGTERM);
    int status = 0;
    waitpid(kind, &status, 0);
    xcb_disconnect(x);
    std::printf("%.1f %ld\n", ms, rss);
    return 0;
}
