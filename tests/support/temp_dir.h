/*
 * Creates a randomly named folder under the system's temporary directory and hands its path to the
 * application; the destructor deletes the folder with its contents but does not reset that path.
 */
#pragma once
// A fresh data folder for one test, removed afterwards; the application points at it.
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/application.h"

namespace testing_support {

class TempDataDir {
public:
    TempDataDir() {
        std::random_device rd;
        // create_directories accepts an existing folder, so only the two random numbers keep
        // concurrent tests apart.
        path_ = std::filesystem::temp_directory_path() /
                ("carpet-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_.string());
    }
    ~TempDataDir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor, which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder while the original still uses it.
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
