// Saved values are written and parsed in the invariant form whatever the process locale: a save
// written under a German locale (decimal comma) reads back under "C", and the other way round.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "game/config/settings.h"
#include "game/persistence/sql_connection.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/settings_fixture.h"

namespace {
using Tarnwick::Utils::SQL::SQLConnection;
using testing_support::kGermanLocale;
using testing_support::ScopedLocale;

// Writes a set of floats, ints and a bool through the registry to the save file, checks the text
// stored in SQLite, then loads the file again and compares values. Each test runs these steps in
// the same order and differs only in which of them a ScopedLocale covers. The steps share the
// fixture's registry and data folder, so the write must come first. Checking the raw text as well
// as the values matters because a writer and a reader that both used a decimal comma would agree
// with each other.
class LocaleRoundTrip : public testing_support::SettingsTest {
protected:
    void WriteSave() {
        settings().LoadDefaults();
        settings().setValue("player_cash", 250.5f);
        settings().setValue("total_cash", 12345678.0f);
        settings().setValue("player_gold", 0.1f);
        settings().setValue("total_spend", -1.5e-7f);
        settings().setValue("player_carpet", 100);
        settings().setValue("gold_multiplier_time", -42);
        settings().setValue("stage3_tut", true);
        settings().DumpConVars();
        SQLConnection::ResetForTests();  // as if the process ended
    }
    std::map<std::string, std::string> Raw() {
        // Reads the rows past the game's own connection and parser, as plain text. Read-only mode
        // makes a missing file throw instead of creating an empty one.
        SQLite::Database db((dir / "data.sqlite").string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT property, value FROM settings");
        std::map<std::string, std::string> rows;
        while (q.executeStep()) rows[q.getColumn(0).getString()] = q.getColumn(1).getString();
        return rows;
    }
    void ExpectInvariantText() {
        const auto raw = Raw();
        EXPECT_EQ(raw.at("player_cash"), "250.5");
        // Seven significant digits are kept: 12345678 becomes 1.234568E+07, which reads back as
        // 12345680, the value expected after loading.
        EXPECT_EQ(raw.at("total_cash"), "1.234568E+07");
        EXPECT_EQ(raw.at("player_gold"), "0.1");
        EXPECT_EQ(raw.at("total_spend"), "-1.5E-07");
        EXPECT_EQ(raw.at("player_carpet"), "100");
        EXPECT_EQ(raw.at("gold_multiplier_time"), "-42");
        EXPECT_EQ(raw.at("stage3_tut"), "True");
        // WriteSave never sets this one, so its row shows that the dump also covers variables left
        // at their defaults.
        EXPECT_EQ(raw.at("accepted_privacy"), "False");
        for (const auto& [name, value] : raw) {
            // These three are exempt from the comma check; every other row must pass it.
            if (name == "first_open" || name == "dailyreward_lasttaken" || name == "rate_app_date") continue;
            EXPECT_EQ(value.find(','), std::string::npos) << name << " = " << value;
        }
    }
    void ReadSaveAndExpectValues() {
        // Defaults go in first, so that values left in the registry by WriteSave cannot pass for
        // loaded ones.
        settings().LoadDefaults();
        engine::Log::Capture capture;
        settings().LoadSave();
        EXPECT_TRUE(capture.Lines().empty());
        EXPECT_EQ(settings().getFloat("player_cash"), 250.5f);
        EXPECT_EQ(settings().getFloat("total_cash"), 12345680.0f);
        EXPECT_EQ(settings().getFloat("player_gold"), 0.1f);
        EXPECT_EQ(settings().getFloat("total_spend"), -1.5e-7f);
        EXPECT_EQ(settings().getInt("player_carpet"), 100);
        EXPECT_EQ(settings().getInt("gold_multiplier_time"), -42);
        EXPECT_TRUE(settings().getBool("stage3_tut"));
    }
};

TEST_F(LocaleRoundTrip, WrittenUnderGermanReadUnderC) {
    {
        ScopedLocale german(kGermanLocale);
        // The skip returns from the whole test, not just this block; otherwise the closing brace
        // ends the German locale before the file is read.
        if (!german.ok()) GTEST_SKIP() << kGermanLocale << " is not installed";
        WriteSave();
    }
    ExpectInvariantText();
    ReadSaveAndExpectValues();
}

TEST_F(LocaleRoundTrip, WrittenUnderCReadUnderGerman) {
    WriteSave();
    ExpectInvariantText();
    ScopedLocale german(kGermanLocale);
    // By now the write and the text check have already run, so they count even where the locale is
    // missing.
    if (!german.ok()) GTEST_SKIP() << kGermanLocale << " is not installed";
    ReadSaveAndExpectValues();
}

TEST_F(LocaleRoundTrip, WrittenAndReadUnderGerman) {
    ScopedLocale german(kGermanLocale);
    if (!german.ok()) GTEST_SKIP() << kGermanLocale << " is not installed";
    WriteSave();
    ExpectInvariantText();
    ReadSaveAndExpectValues();
}

}  // namespace
