// The browser stand-in: what it opens, what it refuses, what it records, and how it starts the
// desktop's opener.
#include "services/browser.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "services/desktop_opener.h"
#include "tests/services/service_test.h"

namespace services_test {
namespace {

using Browser = ServiceTest;

TEST_F(Browser, WebAddressesGoToTheOpenerAndAreRecordedInOrder) {
    std::vector<std::string> opened;
    // What the opener returns is recorded as launched, so this one stands for a program that
    // started.
    services::LocalBrowser browser([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    // Quotes, ';', '$(...)' and backquotes are the address's own: nothing interprets them.
    const std::string tricky = "HTTPS://example.org/privacy?lang=fr&x=\"q\";$(touch${IFS}x)`id`|cat";
    browser.OpenURL("https://example.org/privacy");
    // The scheme is accepted in capitals, and the address is passed on as written, not put into
    // lower case.
    browser.OpenURL(tricky);

    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", tricky}));
    EXPECT_EQ(Records("browser.jsonl"),
              (std::vector<nlohmann::json>{
                  {{"kind", "open"}, {"url", "https://example.org/privacy"}, {"launched", true}},
                  {{"kind", "open"}, {"url", tricky}, {"launched", true}}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Browser, WithoutAnOpenerAddressesAreOnlyRecorded) {
    // Having no opener is a normal set-up, so launched is false but nothing is logged. An opener
    // that fails, as in the next test, does get a log line.
    services::LocalBrowser browser;
    browser.OpenURL("http://example.org/");
    EXPECT_EQ(Records("browser.jsonl"),
              (std::vector<nlohmann::json>{
                  {{"kind", "open"}, {"url", "http://example.org/"}, {"launched", false}}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Browser, AnOpenerThatCannotStartIsLoggedAndRecordedAsNotLaunched) {
    services::LocalBrowser browser([](const std::string&) { return false; });
    browser.OpenURL("https://example.org/");
    EXPECT_EQ(Records("browser.jsonl").at(0).at("launched"), false);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("xdg-open"), std::string::npos) << log.Lines()[0];
}

struct Refused {
    std::string address;
    std::string reason;  // part of the one log line
};

TEST_F(Browser, AnythingButAWebAddressIsRefusedLoggedOnceAndRecorded) {
    const std::vector<Refused> cases{
        {"", "an empty address"},
        {"file:///etc/passwd", "scheme file"},
        {"javascript:alert(1)", "scheme javascript"},
        {"mailto:someone@example.org", "scheme mailto"},
        {"ftp://example.org/", "scheme ftp"},
        {"-https://example.org/", "scheme none"},
        {"example.org/privacy", "scheme none"},
        {"https:example.org", "scheme https"},
        {"https://", "scheme https"},
        {"https://example.org/a b", "spaces or control characters"},
        {"https://example.org/\n--new-window", "spaces or control characters"},
    };
    bool opened = false;
    // The assignment also yields the returned true, so a single call for any of the cases is
    // caught after the loop.
    services::LocalBrowser browser([&](const std::string&) { return opened = true; });
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.address);
        log.Clear();
        browser.OpenURL(c.address);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find("browser: refused"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        if (c.address.size() > 8) {
            EXPECT_EQ(line.find(c.address), std::string::npos) << "the address is logged";
        }
    }
    EXPECT_FALSE(opened);
    const auto records = Records("browser.jsonl");
    ASSERT_EQ(records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(records[i].at("kind"), "refused");
        // Unlike the log, the record keeps the refused address in full.
        EXPECT_EQ(records[i].at("url"), cases[i].address);
    }
}

TEST(DesktopOpener, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    testing_support::TempDataDir dir;
    // A shell would split this at the space and run what follows the ';'.
    const auto made = dir / "a b;touch pwned";
    ASSERT_TRUE(services::SpawnDetached({"touch", made.string()}));
    // The program runs on its own after SpawnDetached returns, so the file may appear later. The
    // wait lasts at most 200 times 10 ms, which is 2 seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(made); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(made));
    // Split at the space, the path would have given a file named "a" in the folder, and the part
    // after the ';' would have made "pwned" in the working directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(DesktopOpener, AProgramThatIsNotThereIsReportedNotStarted) {
    // A missing program has to be known before SpawnDetached returns, although the child runs
    // detached. An empty argument list names no program and gives false as well.
    EXPECT_FALSE(services::SpawnDetached({"carpet-cleaner-no-such-program"}));
    EXPECT_FALSE(services::SpawnDetached({}));
}

}  // namespace
}  // namespace services_test
