// The floor under the game's load: what one pulse costs when it does nothing
// but the game's system calls. The bench starts it with the server ends of
// the players' sockets and paces it as it paces the game: for every word it
// sends (the game's average reply size), one poll over every socket, then one
// read and one write of that size on each, and a byte back. Plain system
// calls only, so that nothing but the calls themselves is measured.
//
//   verdane_floor GO DONE, then on GO: the number of sockets and each socket.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../pacing.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int go = std::atoi(argv[1]);
    const int done = std::atoi(argv[2]);
    std::int32_t count = 0;
    if (!read_whole(go, &count, sizeof count) || count <= 0) return 1;
    auto* fds = static_cast<pollfd*>(std::calloc(static_cast<std::size_t>(count), sizeof(pollfd)));
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t socket = -1;
        if (!read_whole(go, &socket, sizeof socket)) return 1;
        fds[i] = {socket, POLLIN | POLLOUT, 0};
    }
    char in[4096];
    char* out = nullptr;
    std::int32_t out_size = -1;
    for (std::int32_t reply = 0; read_whole(go, &reply, sizeof reply);) {
        if (reply != out_size) {
            std::free(out);
            out = static_cast<char*>(std::malloc(static_cast<std::size_t>(reply) + 1));
            std::memset(out, 'x', static_cast<std::size_t>(reply));
            out_size = reply;
        }
        ::poll(fds, static_cast<nfds_t>(count), 0);
        for (std::int32_t i = 0; i < count; ++i) {
            [[maybe_unused]] const ssize_t got = ::recv(fds[i].fd, in, sizeof in, 0);
            [[maybe_unused]] const ssize_t put =
                ::send(fds[i].fd, out, static_cast<std::size_t>(reply), MSG_NOSIGNAL);
        }
        if (::write(done, "", 1) != 1) return 1;
    }
    return 0;
}
