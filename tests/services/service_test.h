#pragma once
// Shared fixture of the service tests: a fresh data folder, a simulated wall clock, captured
// error lines and an empty main-thread queue.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "services/service_files.h"
#include "tests/support/temp_dir.h"

namespace services_test {

inline constexpr std::int64_t kNow = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() {
        engine::MainThread::Clear();
        engine::WallClock::Simulate(kNow);
    }
    ~ServiceTest() override {
        engine::MainThread::Clear();
        engine::WallClock::UseSystemClock();
    }

    // The records of a services/ file, one object a line; the time stamp is checked and removed.
    std::vector<nlohmann::json> Records(const std::string& fileName) const {
        std::vector<nlohmann::json> records;
        std::ifstream in(services::ServiceFilePath(fileName));
        for (std::string line; std::getline(in, line);) {
            auto record = nlohmann::json::parse(line);
            EXPECT_EQ(record.at("time_ms"), kNow) << line;
            record.erase("time_ms");
            records.push_back(std::move(record));
        }
        return records;
    }

    std::string FileText(const std::string& fileName) const {
        std::ifstream in(services::ServiceFilePath(fileName));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Points the data folder at a regular file, so that nothing can be written under it.
    void MakeDataFolderUnwritable() {
        const auto blocker = data / "not-a-folder";
        std::ofstream(blocker) << "x";
        engine::Application::SetPersistentDataPath(blocker.string());
    }

    testing_support::TempDataDir data;
    engine::Log::Capture log;
};

}  // namespace services_test
