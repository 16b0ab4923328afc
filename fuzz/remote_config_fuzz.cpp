// The remote-configuration file on any bytes: the start-up fetch completes whatever the file
// holds, successfully exactly when it is a JSON object and otherwise after one error line naming
// the file, and reading a value never throws.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "fuzz/fuzz_check.h"
#include "game/config/remote_config_init.h"
#include "services/local_remote_config.h"
#include "services/service_files.h"

namespace {

// One data folder for the whole run, removed at exit.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "carpet-fuzz-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(name.data()) != nullptr);
        std::filesystem::create_directories(std::filesystem::path(name) / "services");
        engine::Application::SetPersistentDataPath(name);
        std::atexit([] { std::filesystem::remove_all(DataFolder()); });
        return std::filesystem::path(name);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataFolder();
    const auto file = services::ServiceFilePath("remote_config.json");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

    engine::Log::Capture log;
    auto service = std::make_shared<services::LocalRemoteConfig>();
    bool success = false;
    service->SubscribeFetchCompleted([&](const services::FetchResponse& r) { success = r.success; });
    RemoteConfigInit init(service);
    engine::MainThread::RunDue();
    FUZZ_CHECK(init.Fetched());
    FUZZ_CHECK(log.Lines().size() == (success ? 0u : 1u));
    if (!success) FUZZ_CHECK(log.Lines()[0].rfind(file.string() + ": ", 0) == 0);
    for (const char* key : {"interstitial", "banner", ""}) {
        const bool answer = service->GetBool(key, true);
        FUZZ_CHECK(success || answer);  // nothing answered: the fallback
    }
    return 0;
}
