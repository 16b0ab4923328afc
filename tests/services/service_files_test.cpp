#include "services/service_files.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "tests/services/service_test.h"

namespace services_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Files = ServiceTest;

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

    EXPECT_EQ(nlohmann::json::parse(FileText("plan.json")), nlohmann::json({{"n", 2}}));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data / "services"))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ElementsAre("plan.json"));
}

TEST_F(Files, AFailedWriteIsLoggedOnceNamingTheFileAndNeverThrows) {
    MakeDataFolderUnwritable();

    EXPECT_NO_THROW(services::AppendRecord("x.jsonl", {{"kind", "a"}}));
    EXPECT_NO_THROW(services::ReplaceDocument("plan.json", {{"n", 1}}));

    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("x.jsonl"));
    EXPECT_THAT(log.Lines()[1], HasSubstr("plan.json"));
}

}  // namespace
}  // namespace services_test
