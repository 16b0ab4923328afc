/*
 * Checks how AdBehaviour::Read turns ads.json into the fill chances, waits and viewing times of
 * the three ad formats. Each test puts something in the file's place or leaves it empty, reads it,
 * and looks at both the values and the log. A well-formed file changes only the keys it gives and
 * logs nothing. A file with a problem is dropped whole: the result is the defaults, with one log
 * line made of the path, the problem and a fixed ending.
 */
#include "services/ad_behaviour.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/services/service_test.h"

namespace services_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdBehaviourFile : public ServiceTest {
protected:
    // The folder is made first because an ofstream does not create one and would fail without a
    // word. The stream is a temporary, so the text is on file when the statement ends, replacing
    // what was there.
    static void Write(const std::string& text) {
        std::filesystem::create_directories(services::ServiceFilePath("").parent_path());
        std::ofstream(services::ServiceFilePath("ads.json")) << text;
    }
    static std::string Path() { return services::ServiceFilePath("ads.json").string(); }
};

// The banner's showSeconds is left out, as a banner takes no show_seconds key. The defaults are
// whole numbers, which a double holds exactly, so plain equality will do.
void ExpectDefaults(const services::AdBehaviour& b) {
    for (const auto* f : {&b.banner, &b.interstitial, &b.rewarded}) {
        EXPECT_EQ(f->fill, 1);
        EXPECT_EQ(f->loadSeconds, 1);
        EXPECT_EQ(f->watchToEnd, 1);
    }
    EXPECT_EQ(b.interstitial.showSeconds, 5);
    EXPECT_EQ(b.rewarded.showSeconds, 15);
}

// A missing file is a normal state and not an error, hence the empty log.
TEST_F(AdBehaviourFile, WithoutAFileEveryFormatFillsAfterASecondAndVideosAreWatched) {
    ExpectDefaults(services::AdBehaviour::Read());
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(AdBehaviourFile, KeysGivenReplaceTheirDefaultsAndTheOthersStay) {
    // An empty object is allowed and changes nothing, and 0 is a value like any other for
    // watch_to_end. The fractions 0.25 and 2.5 are exact in binary, so they compare equal after
    // parsing.
    Write(
        R"({"banner": {"fill": 0.25}, "rewarded": {"load_seconds": 3, "watch_to_end": 0, "show_seconds": 2.5},
              "interstitial": {}})");
    const auto b = services::AdBehaviour::Read();
    EXPECT_EQ(b.banner.fill, 0.25);
    EXPECT_EQ(b.banner.loadSeconds, 1);
    EXPECT_EQ(b.rewarded.fill, 1);
    EXPECT_EQ(b.rewarded.loadSeconds, 3);
    EXPECT_EQ(b.rewarded.watchToEnd, 0);
    EXPECT_EQ(b.rewarded.showSeconds, 2.5);
    EXPECT_EQ(b.interstitial.showSeconds, 5);
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(AdBehaviourFile, ABadFileIsOneErrorLineAndTheDefaultsWhole) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Some cases put a good fill of 0.5 ahead of the bad key, to show that nothing read before the
    // problem is kept. The ranges are tried at their edges: load_seconds may be 0 but show_seconds
    // may not, and both stop short of 1000000000. The message repeats the value as JSON writes it,
    // so 1e9 comes back as 1000000000.0.
    const Case cases[] = {
        {"{\"banner\": ", "is not valid JSON: "},
        {"[1]", "must hold an object of banner, interstitial, rewarded"},
        {R"({"video": {}})", "has no format 'video' (it takes banner, interstitial, rewarded)"},
        {R"({"banner": 1})", "banner must be an object of fill, load_seconds"},
        {R"({"banner": {"fill": 0.5, "show_seconds": 1}})",
         "banner has no key 'show_seconds' (it takes fill, load_seconds)"},
        {R"({"interstitial": {"fill": 0.5, "load_seconds": 1, "watch_to_end": 1}})",
         "interstitial has no key 'watch_to_end' (it takes fill, load_seconds, show_seconds)"},
        {R"({"banner": {"fill": 0.5}, "rewarded": {"fill": 2}})",
         "rewarded.fill must be a number from 0 to 1, not 2"},
        {R"({"rewarded": {"watch_to_end": -0.5}})",
         "rewarded.watch_to_end must be a number from 0 to 1, not -0.5"},
        {R"({"banner": {"fill": "1"}})", "banner.fill must be a number from 0 to 1, not \"1\""},
        {R"({"banner": {"fill": true}})", "banner.fill must be a number from 0 to 1, not true"},
        {R"({"interstitial": {"load_seconds": -1}})",
         "interstitial.load_seconds must be a number from 0 up to, not including, 1000000000, not -1"},
        {R"({"banner": {"load_seconds": 1e9}})",
         "banner.load_seconds must be a number from 0 up to, not including, 1000000000, not 1000000000.0"},
        {R"({"rewarded": {"show_seconds": 0}})",
         "rewarded.show_seconds must be a number above 0 and below 1000000000, not 0"},
        {R"({"interstitial": {"show_seconds": 1000000000}})",
         "interstitial.show_seconds must be a number above 0 and below 1000000000, not 1000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        Write(c.text);
        ExpectDefaults(services::AdBehaviour::Read());
        // Has to stop the test on failure, as the next line takes the first log line.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        // Searching from position 0 backwards makes this a test of the beginning only. The invalid
        // JSON case needs that, because the parser's own words follow the part given.
        EXPECT_EQ(line.rfind(Path() + ": " + c.problem, 0), 0u) << line;
        EXPECT_THAT(line, ::testing::EndsWith("; the ads behave as by default"));
    }
}

// What a hostile tester puts in the file's place: never waited on, never read whole past its
// cap, never a crash, always one short line and the defaults.
TEST_F(AdBehaviourFile, AHostileFileIsOneShortLineAndTheDefaults) {
    namespace fs = std::filesystem;
    const fs::path path = services::ServiceFilePath("ads.json");
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string problem;
    };
    // The order matters to the FIFO: mkfifo makes no parent folders, and the folder case before it
    // has made them. The 400 MB file is only resized, not written, and 400 times 1048576 is far
    // over the limit.
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(path); }, "is not a regular file"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is not a regular file"},
        {"400 MB", [&] { Write(""), fs::resize_file(path, 400u << 20); }, "is larger than 1048576 bytes"},
        {"a number beyond a double", [&] { Write(R"({"banner":{"fill":1e999}})"); },
         "is not valid JSON: number overflow parsing '1e999'"},
        {"200,000 nested arrays",
         [&] {
             // 400,000 brackets and 20 other characters stay below the limit of 1048576 bytes, so
             // it is the depth that is refused here and not the size.
             Write("{\"banner\":{\"fill\":" + std::string(200000, '[') + std::string(200000, ']') + "}}");
         },
         "is not valid JSON: it nests deeper than 64 levels"},
        {"an escape sequence in a key", [&] { Write("{\"\\u001b[2Jbanner\": {}}"); },
         "has no format '\\x1b[2Jbanner' (it takes banner, interstitial, rewarded)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Clears the place for the next case. A FIFO left there would hold up the next Write,
        // since opening one for writing waits for a reader.
        fs::remove_all(path);
        c.make();
        ExpectDefaults(services::AdBehaviour::Read());
        EXPECT_THAT(log.Lines(), ElementsAre(Path() + ": " + c.problem + "; the ads behave as by default"));
    }
    fs::remove_all(path);
}

}  // namespace
}  // namespace services_test
