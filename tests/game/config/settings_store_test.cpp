// The registry saves through the store it is connected to, whatever implements it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/config/settings.h"
#include "tests/support/settings_fixture.h"

namespace {

using Tarnwick::Utils::Config::ConVar;
using Tarnwick::Utils::Config::SettingsStore;

// Rows in memory, and what the registry wrote.
class MemoryStore : public SettingsStore {
public:
    const std::string& StoreName() const override { return name; }
    std::vector<std::pair<std::string, std::string>> GetConVars() override { return rows; }
    void WriteConVars(const std::vector<const ConVar*>& list) override {
        // Each dump replaces the previous one, so `written` holds the last call's rows and its
        // size can be compared directly.
        written.clear();
        // Name and text are copied into strings, so the results stay valid even if the registry
        // later replaces the variables behind these pointers.
        for (const ConVar* cv : list) written.emplace_back(cv->getName(), cv->ValueText());
    }

    std::string name = "memory";
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::pair<std::string, std::string>> written;
};

class ConnectedStore : public testing_support::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // The registry is handed a function that returns the store, not the store itself. It
        // returns a reference to the fixture's member, so tests can fill `rows` after set-up and
        // still have LoadSave see them.
        settings().ConnectStore([this]() -> SettingsStore& { return store; });
        settings().LoadDefaults();
    }
    MemoryStore store;
};

TEST_F(ConnectedStore, LoadsFromItAndNamesItInErrorLines) {
    // One usable row and one that is not a number: the first is applied, while the second leaves
    // player_cash at its default of 100 and costs one log line.
    store.rows = {{"player_carpet", "7"}, {"player_cash", "lots"}};
    engine::Log::Capture capture;
    settings().LoadSave();
    EXPECT_EQ(settings().getInt("player_carpet"), 7);
    EXPECT_EQ(settings().getFloat("player_cash"), 100.0f);
    ASSERT_EQ(capture.Lines().size(), 1u);
    // rfind with position 0 can match only at the start, so the line must begin with the store's
    // name.
    EXPECT_EQ(capture.Lines()[0].rfind("memory: saved value of player_cash skipped", 0), 0u)
        << capture.Lines()[0];
}

TEST_F(ConnectedStore, DumpsOnlyTheSaveableVariablesIntoIt) {
    settings().setValue("player_carpet", 4);
    settings().DumpConVars();
    EXPECT_EQ(store.written.size(), 30u);
    EXPECT_EQ(store.written.at(0).first, "gold_multiplier_time");
    // Stays false if the row is missing as well as if its text is not "4", so the final check
    // covers both.
    bool found = false;
    for (const auto& [name, text] : store.written) {
        EXPECT_NE(name, "carpet_in_this_run");  // not saveable
        if (name == "player_carpet") found = text == "4";
    }
    EXPECT_TRUE(found);
}

TEST_F(ConnectedStore, WithoutAStoreLoadAndDumpRefuse) {
    settings().ConnectStore(nullptr);
    // A missing store is reported as an error of program order, unlike a bad row, which is skipped
    // and logged.
    EXPECT_THROW(settings().LoadSave(), std::logic_error);
    EXPECT_THROW(settings().DumpConVars(), std::logic_error);
}

}  // namespace
