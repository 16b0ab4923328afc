/*
 * Checks how service records and documents reach disk under the data folder's services directory.
 * Plain records are appended as JSON lines and documents are replaced whole, while repeating
 * records are written out until a cycle has appeared twice and are then counted in one summary
 * line. That summary is rewritten in place at most about once a second, so the flush calls decide
 * when the file catches up with memory. The last tests make writes fail and check that the file
 * stays whole and the log short.
 */
#include "services/service_files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/services/service_test.h"

namespace services_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Files = ServiceTest;

// The time stamp goes after the caller's fields, and "kind" stays ahead of "alpha", so the keys
// are not sorted. The text is compared raw because parsing would hide the order.
TEST_F(Files, RecordsAreAppendedOneObjectALineInTheGivenFieldOrder) {
    services::AppendRecord("x.jsonl", {{"kind", "b"}, {"alpha", 1}});
    services::AppendRecord("x.jsonl", {{"kind", "a"}});

    EXPECT_EQ(FileText("x.jsonl"),
              "{\"kind\":\"b\",\"alpha\":1,\"time_ms\":1700000000000}\n"
              "{\"kind\":\"a\",\"time_ms\":1700000000000}\n");
}

TEST_F(Files, ADocumentReplacesTheOldOneAndLeavesNoTemporaryFile) {
    services::ReplaceDocument("plan.json", {{"n", 1}});
    services::ReplaceDocument("plan.json", {{"n", 2}});

    // Unlike a record, a document gets no time stamp: the file holds just what was passed in.
    EXPECT_EQ(nlohmann::json::parse(FileText("plan.json")), nlohmann::json({{"n", 2}}));
    std::vector<std::string> names;
    // Lists the whole folder, so a leftover under any name would show up.
    for (const auto& entry : std::filesystem::directory_iterator(data / "services"))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ElementsAre("plan.json"));
}

TEST_F(Files, RecordsThatRepeatAreCountedInOneSummaryLineRewrittenInPlace) {
    // Records() leaves out time_ms, as the expected lines here show, so these comparisons do not
    // depend on the clock.
    auto text = [&] {
        std::string lines;
        for (const auto& record : Records("x.jsonl")) lines += record.dump() + "\n";
        return lines;
    };
    auto append = [](const char* kind) { services::AppendRepeatingRecord("x.jsonl", {{"kind", kind}}); };
    // The cycle "a", "b" is written out twice in full before anything is counted.
    for (const char* kind : {"a", "b", "a", "b"}) append(kind);
    EXPECT_EQ(text(), "{\"kind\":\"a\"}\n{\"kind\":\"b\"}\n{\"kind\":\"a\"}\n{\"kind\":\"b\"}\n");
    append("a");  // a cycle written twice goes on: counted from here, the summary written at once
    const std::string two = "{\"kind\":\"a\"}\n{\"kind\":\"b\"}\n{\"kind\":\"a\"}\n{\"kind\":\"b\"}\n";
    EXPECT_EQ(text(), two + R"({"kind":"repeated","lines":2,"records":1})"
                            "\n");
    // Within the same second the count grows in memory only.
    for (int i = 0; i < 99; ++i) append(i % 2 ? "a" : "b");
    // The loop starts with "b" because the "a" before it was the first half of a cycle. Any other
    // order would break the repetition and be written out.
    EXPECT_EQ(text(), two + R"({"kind":"repeated","lines":2,"records":1})"
                            "\n");
    append("c");  // something new ends the repetition: its summary is brought up first
    append("c");
    // 100 is the one record counted first plus the 99 from the loop. The two "c" lines stand in
    // full, as a new cycle is counted only from its third appearance.
    const std::string ended = two + R"({"kind":"repeated","lines":2,"records":100})"
                                    "\n"
                                    R"({"kind":"c"})"
                                    "\n"
                                    R"({"kind":"c"})"
                                    "\n";
    EXPECT_EQ(text(), ended);
    services::FlushRepeatingRecords();  // nothing is behind: nothing changes
    EXPECT_EQ(text(), ended);
}

// Each data folder and each file has a repetition of its own, though the records alternate
// between them (a test's fresh folder, a game's two record files).
TEST_F(Files, RepetitionsAreKeptPerFileAndPerDataFolder) {
    // The second folder lies inside the first, and both hold an x.jsonl, so the file name alone
    // cannot tell the repetitions apart.
    const std::filesystem::path first = data.path();
    const std::filesystem::path second = first / "second";
    auto append = [](const std::filesystem::path& folder, const char* file, const char* kind) {
        // The path has to be set before the append, as the record goes to whichever folder is
        // current at that moment.
        engine::Application::SetPersistentDataPath(folder.string());
        services::AppendRepeatingRecord(file, {{"kind", kind}});
    };
    // Of five records per file, two are written and three counted, which gives the 3 in the
    // expected summary.
    for (int i = 0; i < 5; ++i) {
        append(first, "x.jsonl", "a");
        append(first, "y.jsonl", "b");
        append(second, "x.jsonl", "c");
    }
    // The second folder is current here, yet the summaries in the first are expected up to date as
    // well: a flush covers every repetition, not just those of the current folder.
    services::FlushRepeatingRecords();
    auto lines = [&](const std::filesystem::path& folder, const char* file) {
        engine::Application::SetPersistentDataPath(folder.string());
        std::string text;
        for (const auto& record : Records(file)) text += record.dump() + "\n";
        return text;
    };
    auto repeated = [](const char* kind) {
        return "{\"kind\":\"" + std::string(kind) + "\"}\n{\"kind\":\"" + kind +
               "\"}\n{\"kind\":\"repeated\",\"lines\":1,\"records\":3}\n";
    };
    EXPECT_EQ(lines(first, "x.jsonl"), repeated("a"));
    EXPECT_EQ(lines(first, "y.jsonl"), repeated("b"));
    EXPECT_EQ(lines(second, "x.jsonl"), repeated("c"));
    // The lines() helper has left the path on the second folder.
    engine::Application::SetPersistentDataPath(first.string());
}

// The summary's line as it stands on disk, time stamp included.
nlohmann::json LastLine(const std::string& text) {
    const auto end = text.rfind('\n');
    // Searches from before the closing newline to find the one that ends the previous line; npos
    // means the text has a single line.
    const auto start = text.rfind('\n', end - 1);
    // For "a\nbb\n", end is 4 and start 1, so three characters from index 2 give "bb\n"; the
    // parser ignores the newline. With a single line, subtracting npos wraps round to end + 1,
    // again the line with its newline.
    return nlohmann::json::parse(text.substr(start == std::string::npos ? 0 : start + 1, end - start));
}

TEST_F(Files, TheSummaryOnDiskIsAtMostASecondBehindAndFlushedWhenAsked) {
    auto append = [] { services::AppendRepeatingRecord("x.jsonl", {{"kind", "buzz"}}); };
    auto summary = [&] { return LastLine(FileText("x.jsonl")); };
    // Builds the expected summary with its time stamp as an offset from kNow, the clock's value
    // when the test starts: 1.25 seconds become 1250 ms.
    auto repeated = [](int records, double secondsAfterStart) {
        return nlohmann::json{{"kind", "repeated"},
                              {"lines", 1},
                              {"records", records},
                              {"time_ms", kNow + static_cast<std::int64_t>(secondsAfterStart * 1000)}};
    };
    for (int i = 0; i < 3; ++i) append();  // the third is the first one counted
    EXPECT_EQ(summary(), repeated(1, 0));
    engine::WallClock::Advance(0.5);
    append();
    EXPECT_EQ(summary(), repeated(1, 0)) << "half a second behind is allowed";
    engine::WallClock::Advance(0.5);
    append();
    EXPECT_EQ(summary(), repeated(3, 1)) << "a second behind is not";

    // Records that stop: the due flush writes them once a second has passed since the summary.
    engine::WallClock::Advance(0.25);
    append();
    services::FlushDueRepeatingRecords();
    // Only 0.25 s have passed since the summary written at 1 s, so the fourth record stays in
    // memory and the flush does nothing yet.
    EXPECT_EQ(summary(), repeated(3, 1));
    engine::WallClock::Advance(0.75);
    services::FlushDueRepeatingRecords();
    // The clock stands at 2 s, a full second after the last summary, but the record it takes in
    // was made at 1.25 s.
    EXPECT_EQ(summary(), repeated(4, 1.25)) << "stamped with the time of the latest record";

    // Going to the background flushes whatever is behind, at once.
    append();
    services::FlushRepeatingRecords();
    EXPECT_EQ(summary(), repeated(5, 2));
    // The first and the last match are at the same place, so the rewrites have left no older
    // summary behind.
    EXPECT_EQ(FileText("x.jsonl").find("repeated"), FileText("x.jsonl").rfind("repeated")) << "one summary";
}

TEST_F(Files, AWriteThatFailsLeavesNoHalfLineAndIsLoggedOnceUntilAWriteSucceeds) {
    // A file-size limit in a child process stands for a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write return an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        services::AppendRecord("x.jsonl", {{"kind", "first"}});
        const auto size = std::filesystem::file_size(services::ServiceFilePath("x.jsonl"));
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Leaves room for 10 bytes, so a write may get part of a line in before it fails. Only the
        // soft limit is lowered, as an unprivileged process can raise that again, up to the hard
        // one.
        limit.rlim_cur = size + 10;
        setrlimit(RLIMIT_FSIZE, &limit);
        services::AppendRecord("x.jsonl", {{"kind", "second, longer than the room left"}});
        services::AppendRecord("x.jsonl", {{"kind", "third, longer than the room left"}});
        // The size is back to that of the first record alone: whatever part of a line got in has
        // been removed.
        EXPECT_EQ(std::filesystem::file_size(services::ServiceFilePath("x.jsonl")), size);
        EXPECT_EQ(log.Lines().size(), 1u);
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        services::AppendRecord("x.jsonl", {{"kind", "fourth"}});
        // The two failed records are dropped, not kept for later, and the fourth starts on a line
        // of its own.
        EXPECT_EQ(Records("x.jsonl"),
                  (std::vector<nlohmann::json>{{{"kind", "first"}}, {{"kind", "fourth"}}}));
        // _exit leaves at once, without running the rest of the test program or its clean-up a
        // second time in the child. The exit code is the only way its failed expectations reach
        // the parent.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so this has to hold before WEXITSTATUS means
    // anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the failures above, from the child";
}

TEST_F(Files, AFailedWriteIsLoggedOnceNamingTheFileAndNeverThrows) {
    MakeDataFolderUnwritable();

    EXPECT_NO_THROW(services::AppendRecord("x.jsonl", {{"kind", "a"}}));
    EXPECT_NO_THROW(services::ReplaceDocument("plan.json", {{"n", 1}}));

    // Each file has its own failure to report, hence two lines, in the order of the calls.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("x.jsonl"));
    EXPECT_THAT(log.Lines()[1], HasSubstr("plan.json"));
    // The same failure again: nothing more in the log.
    services::AppendRecord("x.jsonl", {{"kind", "a"}});
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace services_test
