#pragma once
// A fresh data folder for one test, removed afterwards; the application points at it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/application.h"

namespace testing_support {

// Where test folders go: CARPET_TEST_TMPDIR if set, else the memory file system where the
// machine has one (thousands of saves are flushed there for nothing, on a shared disk for
// seconds each), else the system's temporary folder.
inline std::filesystem::path ScratchRoot() {
    if (const char* dir = std::getenv("CARPET_TEST_TMPDIR"); dir && *dir) return dir;
    if (::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

class TempDataDir {
public:
    TempDataDir() {
        std::random_device rd;
        path_ = ScratchRoot() / ("carpet-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        engine::Application::SetPersistentDataPath(path_.string());
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
