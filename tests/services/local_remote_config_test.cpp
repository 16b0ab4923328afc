/*
 * Checks a remote configuration service that takes its answers from remote_config.json.
 * FetchConfigs reads the file during the call but only queues the outcome; MainThread::RunDue then
 * applies it and notifies the subscribers. GetBool therefore keeps answering from the previous
 * configuration until the queue has run. The fixture subscribes once and notes the success of the
 * completions in responses, so a typical test writes a file, fetches, runs the queue and looks at
 * both.
 */
#include "services/local_remote_config.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/services/service_test.h"

namespace services_test {
namespace {

using ::testing::HasSubstr;

class RemoteConfig : public ServiceTest {
protected:
    RemoteConfig() {
        config.SubscribeFetchCompleted(
            [this](const services::FetchResponse& r) { responses.push_back(r.success); });
    }

    void WriteAnswer(const std::string& text) {
        std::filesystem::create_directories(data / "services");
        std::ofstream(services::ServiceFilePath("remote_config.json")) << text;
    }
    void Fetch() { config.FetchConfigs({}, {}); }

    services::LocalRemoteConfig config;
    std::vector<bool> responses;  // success of each completion, in order
};

TEST_F(RemoteConfig, AFetchCompletesOnTheNextFrameNeverInsideTheCall) {
    WriteAnswer(R"({"interstitial": true})");
    Fetch();
    EXPECT_TRUE(responses.empty());
    EXPECT_FALSE(config.GetBool("interstitial", false));

    engine::MainThread::RunDue();
    EXPECT_EQ(responses, std::vector<bool>{true});
    EXPECT_TRUE(config.GetBool("interstitial", false));
}

TEST_F(RemoteConfig, OnlyBooleanValuesAnswerGetBool) {
    WriteAnswer(R"({"on": true, "off": false, "number": 1, "text": "true", "nothing": null})");
    Fetch();
    engine::MainThread::RunDue();

    // Both fallbacks are tried because with a single one a wrongly converted value could equal it:
    // number 1 read as true would pass with fallback true.
    for (bool fallback : {false, true}) {
        EXPECT_TRUE(config.GetBool("on", fallback));
        EXPECT_FALSE(config.GetBool("off", fallback));
        for (const char* key : {"number", "text", "nothing", "absent"})
            EXPECT_EQ(config.GetBool(key, fallback), fallback) << key;
    }
}

TEST_F(RemoteConfig, AMissingFileCompletesUnsuccessfullyWithoutAnError) {
    Fetch();
    engine::MainThread::RunDue();
    EXPECT_EQ(responses, std::vector<bool>{false});
    EXPECT_TRUE(config.GetBool("interstitial", true));
    // Having no file is an ordinary state: success is false, but unlike a bad file it logs
    // nothing.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteConfig, ABadFileIsReportedInOneLineAndEmptiesTheConfiguration) {
    struct Case {
        const char* text;  // null: a folder stands where the file should be
        const char* what;
    };
    for (const auto& c :
         {Case{"{\"interstitial\": tru", "is not valid JSON: parse error at line 1"},
          Case{"", "is not valid JSON"}, Case{"[true]", "must hold a JSON object of keys to values"},
          Case{"{\"interstitial\": 1e999}", "is not valid JSON: number overflow parsing '1e999'"},
          Case{nullptr, "is not a regular file"}}) {
        // A good configuration goes in first, so that the false below proves the failed fetch
        // removed it rather than left it.
        WriteAnswer(R"({"interstitial": true})");
        Fetch();
        engine::MainThread::RunDue();
        ASSERT_TRUE(config.GetBool("interstitial", false));

        std::filesystem::remove_all(services::ServiceFilePath("remote_config.json"));
        if (c.text)
            WriteAnswer(c.text);
        else
            std::filesystem::create_directories(services::ServiceFilePath("remote_config.json"));
        log.Clear();
        responses.clear();
        Fetch();
        engine::MainThread::RunDue();

        EXPECT_EQ(responses, std::vector<bool>{false}) << c.what;
        EXPECT_FALSE(config.GetBool("interstitial", false)) << c.what;
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_THAT(log.Lines()[0], HasSubstr("remote_config.json: "));
        EXPECT_THAT(log.Lines()[0], HasSubstr(c.what));
        EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos);
        // Clears the path whatever stood there, since WriteAnswer cannot open a folder for
        // writing.
        std::filesystem::remove_all(services::ServiceFilePath("remote_config.json"));
    }
}

// A FIFO in the file's place is refused at once: opening it to read would wait for a writer
// forever. Should the fetch wait anyway, a writer comes after a while, so the test fails
// rather than hangs.
TEST_F(RemoteConfig, AFifoInTheFilesPlaceIsRefusedWithoutWaiting) {
    std::filesystem::create_directories(data / "services");
    const auto fifo = services::ServiceFilePath("remote_config.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done = false;
    std::thread writer([&] {
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (; !done; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            // continue still runs the loop's sleep, so this polls every 10 ms until two seconds
            // have passed or the fetch is done.
            if (std::chrono::steady_clock::now() < patience) continue;
            const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // fails while nobody reads
            if (fd >= 0) {
                // Opening and closing the write end gives a stuck reader end of file, which lets
                // Fetch return.
                close(fd);
                return;
            }
        }
    });
    Fetch();
    done = true;
    // The join comes before the ASSERT below: an early return with a joinable thread would end the
    // process through std::terminate.
    writer.join();
    engine::MainThread::RunDue();
    EXPECT_EQ(responses, std::vector<bool>{false});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], fifo.string() + ": is not a regular file");
}

TEST_F(RemoteConfig, TheFileIsReadWhenTheFetchStartsAndTheLastCompletionWins) {
    WriteAnswer(R"({"interstitial": true})");
    Fetch();
    WriteAnswer(R"({"interstitial": false})");
    Fetch();
    // Written after both fetches have read the file, so neither may see it: the second fetch's
    // false stands and late is absent.
    WriteAnswer(R"({"interstitial": true, "late": true})");

    engine::MainThread::RunDue();
    EXPECT_EQ(responses, (std::vector<bool>{true, true}));
    EXPECT_FALSE(config.GetBool("interstitial", true));
    EXPECT_FALSE(config.GetBool("late", false));
}

TEST_F(RemoteConfig, UnsubscribedHandlersAndADestroyedServiceHearNothing) {
    auto id =
        config.SubscribeFetchCompleted([](const services::FetchResponse&) { FAIL() << "unsubscribed"; });
    config.Unsubscribe(id);
    Fetch();
    engine::MainThread::RunDue();
    // The one completion is heard by the fixture's own handler, which shows the fetch did run.
    EXPECT_EQ(responses.size(), 1u);

    bool heard = false;
    auto gone = std::make_unique<services::LocalRemoteConfig>();
    gone->SubscribeFetchCompleted([&](const services::FetchResponse&) { heard = true; });
    gone->FetchConfigs({}, {});
    // Destroyed while its completion is still queued; running the queue must then not call the
    // handler.
    gone.reset();
    engine::MainThread::RunDue();
    EXPECT_FALSE(heard);
}

TEST_F(RemoteConfig, TheProcessWideServiceIsTheLocalOneUntilReplaced) {
    EXPECT_NE(dynamic_cast<services::LocalRemoteConfig*>(&services::RemoteConfigService::Instance()),
              nullptr);
    auto mine = std::make_shared<services::LocalRemoteConfig>();
    services::RemoteConfigService::SetInstance(mine);
    EXPECT_EQ(&services::RemoteConfigService::Instance(), mine.get());
    services::RemoteConfigService::SetInstance(nullptr);
    // mine is still held here, so its address cannot be reused and the comparison means a
    // different object. Passing nullptr also takes it out of the process-wide slot for later
    // tests.
    EXPECT_NE(&services::RemoteConfigService::Instance(), mine.get());
}

}  // namespace
}  // namespace services_test
