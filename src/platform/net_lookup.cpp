/*
 * Turns IPv4 addresses into host names on one background thread, with a mutex guarding the queue
 * of requests and the list of answers. A request wakes the thread, which looks up the address with
 * the lock released and files the name under the asker's ticket; a later take hands over what has
 * gathered. The replaceable resolver is atomic because the worker thread reads it while another
 * thread may set it.
 */
#include "platform/net_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {

struct Request {
    std::uint64_t ticket;
    std::uint32_t ipv4;
};

std::string system_resolver(std::uint32_t ipv4) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(ipv4);
    char host[NI_MAXHOST];
    // NI_NAMEREQD makes the call fail when the address has no name; without it the numeric address
    // would come back as if it were one.
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, host, sizeof host, nullptr,
                      0, NI_NAMEREQD) != 0)
        return {};
    return host;
}

std::atomic<NameResolver> resolver{nullptr};

// The worker lives as long as the process; it is detached so that a lookup
// hanging in the resolver never delays the exit.
class Worker {
  public:
    void ask(Request request) {
        std::lock_guard lock(mutex_);
        if (!started_) {
            // The first act of serve is to lock the mutex held here, so it waits until this
            // request is queued.
            std::thread([this] { serve(); }).detach();
            started_ = true;
        }
        requests_.push_back(request);
        wake_.notify_one();
    }

    std::vector<FoundName> take() {
        std::lock_guard lock(mutex_);
        std::vector<FoundName> found;
        found.swap(found_);
        return found;
    }

  private:
    void serve() {
        for (;;) {
            Request request;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !requests_.empty(); });
                request = requests_.front();
                requests_.pop_front();
            }
            const NameResolver chosen = resolver.load();
            std::string name = chosen ? chosen(request.ipv4) : system_resolver(request.ipv4);
            std::lock_guard lock(mutex_);
            found_.push_back({request.ticket, std::move(name)});
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    std::vector<FoundName> found_;
    bool started_ = false;
};

Worker& worker() {
    static auto* instance = new Worker;  // never destroyed: its thread may still run at exit
    return *instance;
}

}  // namespace

void request_host_name(std::uint64_t ticket, std::uint32_t ipv4) { worker().ask({ticket, ipv4}); }
std::vector<FoundName> take_found_names() { return worker().take(); }
void set_name_resolver(NameResolver replacement) { resolver.store(replacement); }

}  // namespace platform
