// A temporary working folder for the storage tests, and the log lines that
// `bug` and `log_string` wrote while a test ran.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/log.h"

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() /
                  ("verdane-storage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        lines().clear();
        set_log_hooks({.on_log = [](std::string_view text) { lines().emplace_back(text); }});
        booting = false;
    }
    void TearDown() override {
        set_log_hooks({});
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    static std::vector<std::string>& lines() {
        static std::vector<std::string> logged;
        return logged;
    }
    // True when some logged line holds the text.
    static bool logged(std::string_view text) {
        for (const auto& line : lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
