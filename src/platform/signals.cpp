#include "platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {
namespace {

std::atomic<int> pending_signal{0};
int wake_pipe[2] = {-1, -1};

void on_stop_signal(int number) {
    const int saved_errno = errno;
    pending_signal.store(number);
    if (wake_pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] auto written = ::write(wake_pipe[1], &byte, 1);
    }
    errno = saved_errno;
}

void make_nonblocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

void install_signal_handlers() {
    ::signal(SIGPIPE, SIG_IGN);
    // Past a file-size limit the write fails and the save says so; the
    // signal would end the game instead.
    ::signal(SIGXFSZ, SIG_IGN);
    if (wake_pipe[0] < 0 && ::pipe(wake_pipe) == 0) {
        make_nonblocking(wake_pipe[0]);
        make_nonblocking(wake_pipe[1]);
    }
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a wait in progress returns at once
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

int take_stop_signal() { return pending_signal.exchange(0); }
bool stop_signal_pending() { return pending_signal.load() != 0; }
int stop_signal_handle() { return wake_pipe[0]; }

void drain_stop_signal_handle() {
    if (wake_pipe[0] < 0) return;
    char bytes[64];
    while (::read(wake_pipe[0], bytes, sizeof bytes) > 0) {}
}

}  // namespace platform
