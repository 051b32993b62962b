/*
 * Starts the server as a child process in a prepared folder and follows it through its output file
 * and exit status. The constructor copies the world, forks and executes; the waiting methods then
 * poll every 20 ms until a time limit. `exit_code_` is set once the child has been reaped, and
 * from then on its process number is left alone.
 */
#include "support/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string program_path() {
    const char* binary = std::getenv("VERDANE_BINARY");
    if (binary) return binary;
    // Built beside the tests.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "verdane").string();
}

// The shipped world, which every server run here boots.
std::filesystem::path world_folder() {
    if (const char* source = std::getenv("VERDANE_SOURCE_DIR")) return std::filesystem::path(source) / "data";
    // A test binary at /src/build/tests/rig gives /src/data.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / ".." / "data";
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                             int max_files) {
    std::filesystem::create_directories(folder);
    // Files already in the folder are kept, so a test can put its own versions there before the
    // start, and a second run keeps what the first one saved.
    std::filesystem::copy(
        world_folder(), folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    log_ = folder / "server.out";
    const std::string program = program_path();
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        // The log is opened before chdir, so a relative path still means the same file as in the
        // parent. O_TRUNC starts the output afresh on each run.
        const int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        // The child leaves by _exit, which skips the exit handlers and buffered output it
        // inherited from the test process. A status of 127 means that chdir or execv failed.
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        if (max_files > 0) {
            // Soft and hard limit are both set, so an unprivileged program can't raise it again.
            // The limit survives execv.
            const rlimit limit{static_cast<rlim_t>(max_files), static_cast<rlim_t>(max_files)};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        std::vector<char*> argv;
        // The pointers lead into `words`, which must stay unchanged until execv; the list has to
        // end with a null.
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
}

ServerProcess::~ServerProcess() {
    // A child that was already reaped is skipped, as its number may belong to another process by
    // now. The waitpid after the kill keeps a zombie from staying behind.
    if (!exit_code_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string ServerProcess::output() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts from the start of the output on each round, so text from before the call counts too: to
// wait for a second "ready", pass 2 for `times`. Matches don't overlap, and `text` must not be
// empty, because the search moves on by its length.
bool ServerProcess::wait_for_output(std::string_view text, std::chrono::milliseconds limit, int times) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        const std::string seen = output();
        int found = 0;
        for (auto at = seen.find(text); at != std::string::npos; at = seen.find(text, at + text.size()))
            ++found;
        if (found >= times) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void ServerProcess::signal(int number) const {
    // With a failed fork `pid_` is -1, and kill would take that as every process it may signal.
    if (pid_ > 0 && !exit_code_) ::kill(pid_, number);
}

// A known code is returned again without waiting. When time runs out the child is left running,
// and a later call or the destructor deals with it.
std::optional<int> ServerProcess::wait_for_exit(std::chrono::milliseconds limit) {
    if (exit_code_) return exit_code_;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // Death by a signal is told apart from a normal exit by adding 128: SIGKILL, number 9,
            // gives 137, while exit(3) gives 3.
            exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exit_code_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// Binds to port 0, which lets the system choose, and reads the choice back with getsockname. The
// port isn't reserved once the probe is closed, so use it soon.
int free_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Built from suite, test and process number, so it is the same on each call within a test and
// differs between test processes running side by side. It needs a running test.
std::filesystem::path ServerTest::folder() const {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() / ("verdane-" + std::string(test->test_suite_name()) + "-" +
                                                     test->name() + "-" + std::to_string(::getpid()));
}

// Only clears leftovers; the folder itself is made by the ServerProcess constructor.
void ServerTest::SetUp() {
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}

void ServerTest::TearDown() {
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}
