/*
 * Checks that a ServiceRecords component in a running scene brings the repetition summary on disk
 * up to date. The fixture boots an engine with such a scene and starts a repetition; the test then
 * adds one record at a time, triggers an engine event and compares the count on disk with the
 * count made.
 */
#include "services/service_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/services/service_test.h"

namespace services_test {
namespace {

// The component on a scene object keeps a repetition's summary on disk as the game lives.
class Records : public ServiceTest {
protected:
    Records() {
        // The component acts only through engine events, so it needs a booted scene around it.
        engine.RegisterScene(0, "game", [](engine::Scene& s) {
            s.CreateObject("ServiceRecords").AddComponent<services::ServiceRecords>();
        });
        engine.Boot(0);
        for (int i = 0; i < 3; ++i) Buzz();  // written, written, then counted from here
    }
    void Buzz() { services::AppendRepeatingRecord("x.jsonl", {{"kind", "buzz"}}); }
    // The count the summary on disk holds.
    int Summarised() {
        const auto text = FileText("x.jsonl");
        // Starts at size - 2 to step over the newline that closes the file. A last line that is no
        // summary gives 0.
        const auto start = text.rfind('\n', text.size() - 2);
        return nlohmann::json::parse(text.substr(start + 1)).value("records", 0);
    }

    engine::Engine engine;
};

TEST_F(Records, AFrameASecondOnAndEachWayOfLeavingTheGameWriteWhatIsBehind) {
    struct Way {
        const char* name;
        std::function<void()> happen;
    };
    // The clock is moved in the second entry only, so the later ones must write without a second
    // having passed. Unloading comes last because it takes the component away.
    const std::vector<Way> ways = {
        {"a frame within the second", [&] { engine.Step(1 / 60.f); }},
        {"a frame a second on",
         [&] {
             engine::WallClock::Advance(1);
             engine.Step(1 / 60.f);
         }},
        {"to the background", [&] { engine.SetApplicationPaused(true); }},
        {"focus lost", [&] { engine.SetApplicationFocus(false); }},
        {"the scene unloaded",
         [&] {
             engine.RegisterScene(1, "empty", [](engine::Scene&) {});
             engine.LoadScene(1);
         }},
    };
    // Both start at 1, the count the fixture leaves on disk. The first way takes counted to 2
    // while written stays 1; the second brings both to 3.
    int counted = 1, written = 1;
    for (const auto& way : ways) {
        Buzz();
        ++counted;
        ASSERT_EQ(Summarised(), written) << way.name << ": counted in memory only";
        way.happen();
        // Compared as a std::string, since == on two char pointers would compare addresses.
        if (std::string(way.name) != "a frame within the second") written = counted;
        EXPECT_EQ(Summarised(), written) << way.name;
    }
}

}  // namespace
}  // namespace services_test
