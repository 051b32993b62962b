/*
 * Executes the running binary again through /proc and sets whether a descriptor survives that, by
 * clearing or setting its close-on-exec flag.
 */
#include "platform/net_restart.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string restart_program(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow the argument strings' storage, which execv leaves unmodified; it needs
    // the null at the end.
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    return std::strerror(errno);
}

void keep_across_restart(int socket, bool keep) {
    const int flags = ::fcntl(socket, F_GETFD);
    if (flags < 0) return;
    ::fcntl(socket, F_SETFD, keep ? flags & ~FD_CLOEXEC : flags | FD_CLOEXEC);
}

}  // namespace platform
