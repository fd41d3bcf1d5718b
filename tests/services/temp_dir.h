/*
 * Names the folder after the running test and process, so it must be constructed inside a test:
 * outside one, `current_test_info()` is null.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it
// when the test ends.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

class TempDir {
  public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("mandap-") + info->test_suite_name() + "-" + info->name() +
                           "-" + std::to_string(::getpid());
        // Parameterised tests have slashes in their names, which would otherwise create nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        // Clears leftovers from an earlier run that had the same process id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};
