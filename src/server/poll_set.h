// The poll of every pass: the listener, the connections' sockets and the
// ident queries. The connections stay in it from pass to pass, so that no
// walk of every connection is needed to build it: a new connection joins it
// and a closed one leaves, and the pass brings it up to date before polling.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/net.h"

struct Descriptor;

class PollSet {
  public:
    // A connection with a socket is polled from the next pass on, as when it
    // arrives during a pass; until then it has no slot.
    void join(Descriptor& d);
    // A closed connection leaves at once; its slot reads as ready for nothing.
    void leave(Descriptor& d);
    // Makes the poll hold the listener in the first slot (when it is not -1)
    // and then every connection's socket, each in its `poll_slot`, reading
    // and writing, and nothing after them.
    void prepare(int listener);

    [[nodiscard]] platform::Poller& poller() { return poller_; }
    [[nodiscard]] const platform::Poller& poller() const { return poller_; }
    // The slots of the connections, in [first, end).
    [[nodiscard]] std::size_t first() const { return first_; }
    [[nodiscard]] std::size_t end() const { return owners_.size(); }
    // Connections whose stream is not a socket: their readiness is the stream's own.
    [[nodiscard]] std::size_t socketless() const { return socketless_; }

  private:
    void rebuild(int listener);
    void place(Descriptor& d, std::size_t slot);
    void fill_gaps();

    platform::Poller poller_;
    std::vector<Descriptor*> owners_;  // by slot: the connection polled there; none for the listener or a gap
    std::vector<Descriptor*> joining_;
    std::vector<std::size_t> gaps_;
    std::size_t first_ = 0;
    std::size_t socketless_ = 0;
    int listener_ = -1;
    bool built_ = false;
};

extern PollSet poll_set;
