// The real program, run over TCP on this machine: started in a folder of its
// own with given arguments, watched through what it writes, and stopped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

class ServerProcess {
  public:
    // Starts the program in `folder` (made when missing) on a copy of the shipped world;
    // its output goes to a file there.
    // With `max_files` the process may hold no more descriptors than that.
    ServerProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                  int max_files = 0);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // All it wrote so far, standard error and standard output together.
    [[nodiscard]] std::string output() const;
    // Waits until the output holds the text `times` times; false after the time limit.
    bool wait_for_output(std::string_view text, std::chrono::milliseconds limit = std::chrono::seconds(30),
                         int times = 1);
    void signal(int number) const;
    // Waits for the exit; its code, or none after the time limit (the process is then killed).
    std::optional<int> wait_for_exit(std::chrono::milliseconds limit = std::chrono::seconds(30));

  private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
    std::optional<int> exit_code_;
};

// A TCP port on the loopback that nothing listens on at the moment.
[[nodiscard]] int free_port();

// A test that runs the program: each test gets a folder of its own, emptied before and removed after.
class ServerTest : public ::testing::Test {
  protected:
    [[nodiscard]] std::filesystem::path folder() const;
    void SetUp() override;
    void TearDown() override;
};
