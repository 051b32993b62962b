// The test rig: each test gets a fresh, empty world in a folder of its own,
// a fixed random seed, a clock that moves only when the test steps a pulse,
// and connections without sockets. A test reads like play:
//
// The world is fresh before a derived fixture's members are made, so they
// may build rooms and players themselves.
//
//   TEST_F(Doors, ALockedDoorNeedsItsKey) {
//       auto& ada = player("Ada", room(3001));
//       EXPECT_THAT(ada.types("unlock north"), HasSubstr("You lack the key."));
//   }
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory_stream.h"

struct Char;
struct Descriptor;
struct Exit;
struct Room;
class GameTest;

// The test's end of one connection.
class Client {
  public:
    // `d` is none for a client that was turned away at once.
    Client(GameTest& game, Descriptor* d, std::shared_ptr<Wire> wire)
        : game_(game), d_(d), wire_(std::move(wire)) {}
    virtual ~Client() = default;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Types a line and steps pulses until it has run and its output is sent;
    // returns everything the connection received meanwhile.
    std::string types(std::string_view line);
    // Bytes as a client would send them, with no line end added.
    void sends(std::string_view bytes) { wire_->to_server += bytes; }
    // What arrived since the last look, taken.
    std::string received();
    void hang_up() { wire_->hung_up = true; }
    // The client stops reading: the server's sends would block.
    void stop_reading(bool stop = true) { wire_->full = stop; }
    // The client's socket holds at most this many bytes until the test takes them.
    void socket_buffer(std::size_t bytes) { wire_->socket_buffer = bytes; }

    [[nodiscard]] bool closed() const { return !d_ || wire_->closed; }
    // The server's record; only while the connection is open.
    [[nodiscard]] Descriptor& descriptor() const;

  private:
    GameTest& game_;
    Descriptor* d_;
    std::shared_ptr<Wire> wire_;
};

// A player in the game, on a connection of its own.
class Player : public Client {
  public:
    Player(GameTest& game, Descriptor& d, std::shared_ptr<Wire> wire, Char& ch)
        : Client(game, &d, std::move(wire)), ch(ch) {}
    Char& ch;
};

class GameTest : public ::testing::Test {
  public:
    static constexpr std::time_t start_time = 1767225600;  // 1 Jan 2026, 00:00 UTC
    static constexpr unsigned random_seed = 4711;

    // One pass of the game loop per pulse; the clock moves a quarter second each.
    void pulse(int count = 1);
    // Moves the clock without running a pulse.
    void advance_ms(std::int64_t ms);

    // A room of the world, made on first use.
    Room& room(int vnum, std::string_view name = "A quiet room");
    // An exit from the room in that direction to the other, in place of the one there.
    Exit& exit(Room& from, int dir, Room& to);
    // A level 1 human standing in the room, playing on a fresh connection:
    // statistics 15, fed, a page length of 20, no colour and no prompt text.
    Player& player(std::string_view name, Room& where);
    // A client that has just connected and got the greeting, as from `telnet`.
    Client& connect(std::string_view address = "127.0.0.1");

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
    // Every line logged since the test began, `bug` reports too.
    [[nodiscard]] static const std::vector<std::string>& logged();

  protected:
    GameTest();
    void SetUp() override;
    void TearDown() override;

  private:
    std::filesystem::path folder_;
    std::filesystem::path previous_folder_;
    std::deque<std::unique_ptr<Client>> clients_;
};
