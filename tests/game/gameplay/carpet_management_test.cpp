// The level controller over a whole level: the skip button, praise, stars, the end of a
// carpet, the next carpet, the analytics events, the reset of the shared masks and saved levels
// at the ends of the range.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/config/value_text.h"
#include "game/gameplay/bonus_anim.h"
#include "game/ui/loading_screen.h"
#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using engine::Color32;
using ::testing::ElementsAre;
using testing_support::LevelTest;
using testing_support::Masks;

// Keeps every event as one line: "Start Level0 carpet", "Complete LevelUP 0 #0".
class RecordingAnalytics : public services::Analytics {
public:
    void Initialize() override {}
    // The status comes first, then the parts in their order, then the score. A status other than
    // Start is written as "Complete".
    void AddProgressionEvent(const services::ProgressionEvent& e) override {
        std::string line = e.status == services::ProgressionStatus::Start ? "Start" : "Complete";
        for (const auto& part : e.parts) line += " " + part;
        // Tests whether a score is present, not its value, so a score of zero still appears as
        // "#0".
        if (e.score) line += " #" + std::to_string(*e.score);
        lines.push_back(line);
    }
    void AddDesignEvent(const services::DesignEvent& e) override {
        lines.push_back("Design " + e.identifier);
    }
    // Grows from the level's first frame and is not cleared, so a test compares the whole list,
    // its size or its last line.
    std::vector<std::string> lines;
};

class CarpetManagementTest : public LevelTest {
protected:
    // The recorder goes in before a test builds its level, because the first frame already sends
    // the carpet and stage start events. The base class's TearDown takes it out again.
    void SetUp() override {
        LevelTest::SetUp();
        services::Analytics::SetInstance(analytics);
    }
    bool ButtonShown() const { return level->hud.Button->activeSelf(); }
    bool StarLit() const { return level->hud.CarpetUI->StarImage->color == engine::Color::White(); }
    // The popup's star objects switched on.
    long StarsShown() {
        // Counts the popup's objects rather than earned stars; an ended carpet shows one more than
        // the player earned.
        return std::ranges::count_if(popup().Stars, [](const auto& star) { return star->activeSelf(); });
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

// What the carpet at saved level 0 sends from its first frame to its popup. The second stage has
// no completion line of its own, and the third ends with the LevelUP line, whose score is 0 here.
const std::vector<std::string> kOneCarpet = {"Start Level0 carpet",     "Start Level0 stage_1",
                                             "Complete Level0 stage_1", "Start Level0 stage_2",
                                             "Start Level0 stage_3",    "Complete LevelUP 0 #0"};

// Plays without the button: two stages are cleaned to 99.5 % and the roller is moved past its
// line, so both stars come from the finish itself.
TEST_F(CarpetManagementTest, CarpetPlayedThroughSendsTheSixEventsInOrderAndEarnsTwoStars) {
    BuildLevel();
    for (int stage = 0; stage < 2; ++stage) {
        CleanStage();
        // One frame for the finish test to notice the completion, then 120 frames for the two
        // seconds it waits before the next stage.
        Frames(121);
    }
    ASSERT_EQ(cleaner().GetStage(), 2);
    carrier().SetPosition({-29.7f, 1.31f, 6.54f});  // the roller over its finish line
    // One frame starts the finish and 120 run it out; the last is to spare.
    Frames(122);
    EXPECT_EQ(cleaner().GetStage(), 3);
    EXPECT_EQ(analytics->lines, kOneCarpet);
    ASSERT_TRUE(popup().IsOpen());
    EXPECT_EQ(StarsShown(), 3) << "two stars, and the one of the last stage";
    EXPECT_EQ(popup().Title->text, "Level 1 Completed!");
    EXPECT_EQ(level->hud.LevelCounter->text, "LEVEL 1");
}

struct StarCase {
    float cleanFirst, cleanSecond;  // completion each stage is cleaned to before the button (0: none)
    // Stars from the first two stages together; the third is skipped uncleaned in each row.
    int stars;
};

class StarsTest : public CarpetManagementTest, public ::testing::WithParamInterface<StarCase> {};

// Cleans the first two stages as far as the row says and leaves all three by the button, so a star
// depends on the completion at the moment of the click.
TEST_P(StarsTest, ButtonEarnsAStarOnlyAtNinetyNineAndAHalfPercent) {
    BuildLevel();
    for (float clean : {GetParam().cleanFirst, GetParam().cleanSecond}) {
        if (clean > 0) CleanStage(clean);
        // A single stamp can carry the sweep beyond its target. Had it reached 99.5 %, the row
        // would earn a star and no longer test the range between button and star.
        if (clean > 0 && clean < 0.995f) {
            ASSERT_LT(cleaner().GetPercent(), 0.995f) << clean;
        }
        level->OnClick();
        Frames(1);
    }
    EXPECT_EQ(level->hud.ButtonText->text, "End carpet");
    level->OnClick();
    ASSERT_TRUE(popup().IsOpen());
    // With both stages cleaned to 99.5 % two stars are earned and three objects show; with none
    // earned, one still shows.
    EXPECT_EQ(StarsShown(), GetParam().stars + 1) << "star i shows when i <= stars";
    EXPECT_EQ(analytics->lines, kOneCarpet);  // skipping sends the same events
}

INSTANTIATE_TEST_SUITE_P(Skips, StarsTest,
                         ::testing::Values(StarCase{0, 0, 0}, StarCase{0.995f, 0, 1}, StarCase{0, 0.995f, 1},
                                           StarCase{0.995f, 0.995f, 2},
                                           // The button shows from 95 %; a star needs 99.5 %.
                                           StarCase{0.96f, 0.95f, 0}));

// Sweeps by hand instead of calling CleanStage, because button, star and praise must be compared
// with the completion after every single frame.
TEST_F(CarpetManagementTest, ButtonGreatPerfectAndStarFollowTheCompletion) {
    BuildLevel(false, Masks::Small);
    std::vector<std::string> praise;
    float last = 0;
    // Spots at 8, 24, up to 184 on both axes of the 200-pixel mask: at most 144 stamps.
    for (int y = 8; y < 200 && cleaner().GetPercent() < 0.995f; y += 16)
        for (int x = 8; x < 200 && cleaner().GetPercent() < 0.995f; x += 16) {
            PutCarrierOnPixel({static_cast<float>(x), static_cast<float>(y)});
            // Emptied before the frame, so text found afterwards was set by that frame. Otherwise
            // one "Great" would be collected again on each later frame.
            level->hud.Bonus->Text->text.clear();
            Frames(1);
            const float p = cleaner().GetPercent();
            ASSERT_GE(p, last);  // never falls within a stage
            last = p;
            EXPECT_EQ(ButtonShown(), p >= 0.95f) << p;
            EXPECT_EQ(StarLit(), p >= 0.995f) << p;
            if (!level->hud.Bonus->Text->text.empty()) praise.push_back(level->hud.Bonus->Text->text);
        }
    // Exact match: each word comes once, in this order, however many frames stay above its
    // threshold.
    EXPECT_THAT(praise, ElementsAre("Great", "Perfect"));
    level->OnClick();  // a new stage hides both and re-arms the praise
    Frames(1);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(StarLit());
    EXPECT_FALSE(level->great);
    EXPECT_FALSE(level->perfect);
    EXPECT_EQ(level->hud.CarpetUI->ProgressText->text, "2/3");
}

TEST_F(CarpetManagementTest, CollectingAdvancesTheCountersAndBuildsTheNextCarpetOnCleanMasks) {
    BuildLevel();
    // Dirties the first blank mask with a real stamp; without it the check for clean masks could
    // pass with no reset at all.
    PutCarrierOnPixel({250, 250});
    Frames(1);
    for (int i = 0; i < 3; ++i) level->OnClick();
    // A handle to the carpet object, which turns false once the object is destroyed.
    auto oldCarpet = level->currentCarpet.Carpet;
    // The first carpet is square, so play leaves the round masks alone. One pixel is spoiled by
    // hand to show that these are restored too.
    world->level.BlueTextures[0]->Pixels()[0] = {255, 255, 255, 7};
    // The masks are compared before another frame runs, so the click itself has to restore them.
    popup().Click();
    for (const auto& mask : world->level.BlankTextures)
        for (Color32 c : mask->Pixels()) ASSERT_EQ(c, (Color32{0, 0, 0, 255}));
    for (const auto& mask : world->level.BlueTextures)
        EXPECT_TRUE(std::equal(mask->Pixels().begin(), mask->Pixels().end(),
                               world->level.baseRoundTexture->Pixels().begin()));
    Frames(1);
    EXPECT_FALSE(oldCarpet);
    EXPECT_EQ(settings().getInt("player_carpet"), 1);
    EXPECT_EQ(settings().getInt("carpet_in_this_run"), 1);
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_TRUE(level->isStageActive);
    EXPECT_EQ(cleaner().GetStage(), 0);
    EXPECT_EQ(level->hud.ButtonText->text, "Next Stage");
    EXPECT_EQ(level->hud.LevelCounter->text, "LEVEL 2");
    // Events carry the saved level, counted from 0, while the label adds one: Level1 here is
    // "LEVEL 2" on the screen.
    EXPECT_EQ(analytics->lines.back(), "Start Level1 stage_1");
}

// Calls NewCarpet while a stage is still active: the counters and the label move on, but the
// carpet being cleaned stays and no new start is announced.
TEST_F(CarpetManagementTest, NewCarpetDuringPlayOnlyAdvancesTheCounters) {
    BuildLevel();
    auto carpet = level->currentCarpet.Carpet;
    level->NewCarpet();
    Frames(1);
    EXPECT_TRUE(carpet);
    EXPECT_EQ(settings().getInt("player_carpet"), 1);
    EXPECT_EQ(settings().getInt("carpet_in_this_run"), 1);
    EXPECT_EQ(level->hud.LevelCounter->text, "LEVEL 2") << "the label follows the counter";
    // The carpet and stage starts from the first frame, and nothing after them.
    EXPECT_EQ(analytics->lines.size(), 2u);
}

TEST_F(CarpetManagementTest, DisablingRestoresTheSharedMasks) {
    BuildLevel(/*rounded=*/true);
    // 25 spots across the middle row, closer together than the 64-pixel brush is wide, so the
    // centre pixel is surely cleaned.
    for (int x = 0; x < 500; x += 20) {
        PutCarrierOnPixel({static_cast<float>(x), 250});
        Frames(1);
    }
    // Row 250, column 250 of a 500-wide mask. Proves the mask differs from its source before the
    // restore is tested.
    ASSERT_NE(world->level.BlueTextures[0]->Pixels()[250 * 500 + 250],
              world->level.baseRoundTexture->Pixels()[250 * 500 + 250]);
    // No frame follows, so the masks must be back when the call returns. They are shared by the
    // tests of a process, and leftovers would reach the next level.
    level->SetEnabled(false);
    EXPECT_TRUE(std::equal(world->level.BlueTextures[0]->Pixels().begin(),
                           world->level.BlueTextures[0]->Pixels().end(),
                           world->level.baseRoundTexture->Pixels().begin()));
}

TEST_F(CarpetManagementTest, StartEndsTheLoadingScreenAndShowsTheLevel) {
    // BuildWorld runs no frame, which leaves time to add the loading screen and set the saved
    // level before the controller starts.
    BuildWorld();
    auto& loading = scene->CreateObject("Loading").AddComponent<LoadingScreen>();
    settings().setValue("player_carpet", 4);
    Frames(1);
    EXPECT_TRUE(loading.endRequest);
    EXPECT_EQ(level->hud.LevelCounter->text, "LEVEL 5");
    EXPECT_EQ(level->hud.CarpetUI->ProgressText->text, "1/3") << "the scene's text until a stage ends";
    EXPECT_THAT(analytics->lines, ElementsAre("Start Level4 carpet", "Start Level4 stage_1"));
}

// A scene that leaves a piece out fails while it is built, naming every piece it left out, and
// no controller joins the scene; the builders' parts are whole (every other test starts them).
struct LeftOut {
    const char* name;
    // Edits the three parts in place. A plain function pointer is enough because the rows' lambdas
    // capture nothing.
    void (*leaveOut)(CarpetWorld&, CarpetHud&, CarpetShow&);
    const char* named;  // the end of the error's text
};

// GoogleTest finds this overload through the row's namespace and prints the name in place of the
// struct's bytes.
void PrintTo(const LeftOut& row, std::ostream* os) {
    *os << row.name;
}

class LeftOutTest : public CarpetManagementTest, public ::testing::WithParamInterface<LeftOut> {};

TEST_P(LeftOutTest, ControllerRefusesAPartWithAPieceLeftOut) {
    BuildWorld(false, Masks::Small);
    // Copies of the complete parts of the fixture's own controller. The row removes pieces from
    // these, so that controller stays whole for teardown.
    CarpetWorld world = level->world;
    CarpetHud hud = level->hud;
    CarpetShow show = level->show;
    GetParam().leaveOut(world, hud, show);
    // A separate object, so the search for a controller at the end cannot find the working one.
    auto& object = scene->CreateObject("Incomplete");
    try {
        object.AddComponent<CarpetManagement>(world, hud, show);
        // Reached when the constructor does not throw; without it the check of the text would be
        // skipped in silence.
        ADD_FAILURE() << "built without complaint";
    } catch (const std::invalid_argument& e) {
        // The whole text is compared, so naming a piece that is present fails as well as missing
        // one.
        EXPECT_EQ(std::string(e.what()),
                  std::string("CarpetManagement: the scene left out ") + GetParam().named);
    }
    EXPECT_EQ(object.GetComponent<CarpetManagement>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, LeftOutTest,
    ::testing::Values(
        LeftOut{"generator", [](CarpetWorld& w, CarpetHud&, CarpetShow&) { w.Generator.reset(); },
                "Generator"},
        LeftOut{"roller", [](CarpetWorld& w, CarpetHud&, CarpetShow&) { w.Particles.pop_back(); },
                "Particles (one per tool)"},
        LeftOut{"brush", [](CarpetWorld& w, CarpetHud&, CarpetShow&) { w.Particles[2].Brush.reset(); },
                "Particles[2].Brush"},
        LeftOut{"masks", [](CarpetWorld& w, CarpetHud&, CarpetShow&) { w.BlankTextures.clear(); },
                "BlankTextures"},
        LeftOut{"burst", [](CarpetWorld& w, CarpetHud&, CarpetShow&) { w.ParticlesEnd[1].reset(); },
                "ParticlesEnd[1]"},
        LeftOut{"skip button", [](CarpetWorld&, CarpetHud& h, CarpetShow&) { h.Button.reset(); }, "Button"},
        LeftOut{"roller tutorial", [](CarpetWorld&, CarpetHud& h, CarpetShow&) { h.TutObject.reset(); },
                "TutObject"},
        LeftOut{"end sprite",
                [](CarpetWorld&, CarpetHud&, CarpetShow& s) { s.Stage3AnimatorSpriteRound.reset(); },
                "Stage3AnimatorSpriteRound"},
        LeftOut{"one of each",
                [](CarpetWorld& w, CarpetHud& h, CarpetShow& s) {
                    // One piece from each part: the error lists them all at once, world first,
                    // then HUD, then show, parted by commas.
                    w.baseRoundTexture.reset();
                    h.CarpetUI.reset();
                    s.audioManagement.reset();
                },
                "baseRoundTexture, CarpetUI, audioManagement"}));

// Any saved level, negative or at the top of the range, gets a carpet from the cycle (the
// non-negative remainder), a level text that does not overflow, and a next carpet; the level
// holds at its largest value instead of wrapping to a negative one.
struct SavedLevel {
    const char* saved;     // the row's text, as the save database holds it
    // The non-negative remainder by 16: -7 leaves -7, and adding 16 gives 9.
    int pattern;           // index into the shipped cycle of 16 carpets
    // The saved level plus one, beyond 32 bits if need be: 2147483647 shows as 2147483648.
    const char* shown;     // the HUD's level text
    const char* popup;     // the completion popup's title
    const char* advanced;  // "player_carpet" after collecting
    // One further along the cycle, with 15 going back to 0. At the largest level the counter
    // holds, so the same carpet, 15, comes again.
    int nextPattern;
};

void PrintTo(const SavedLevel& row, std::ostream* os) {
    *os << "saved " << row.saved;
}

class SavedLevelTest : public CarpetManagementTest, public ::testing::WithParamInterface<SavedLevel> {
protected:
    // The texture on the carpet's material. Comparing it with the cycle's entry tells which carpet
    // was built.
    static engine::TexturePtr Pattern(const CarpetPackage& carpet) {
        return carpet.Carpet->GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture();
    }
    // A failed ASSERT here leaves this helper but not the test that called it.
    void ExpectCarpetFromCycle(int index) {
        const auto& cycle = level->world.Generator->CurrentCarpets;
        ASSERT_TRUE(level->currentCarpet.Carpet);
        EXPECT_EQ(Pattern(level->currentCarpet), cycle[index].Carpet);
        EXPECT_EQ(level->currentCarpet.isRounded, cycle[index].isRounded);
        EXPECT_TRUE(level->isStageActive);
        EXPECT_EQ(cleaner().GetStage(), 0);
    }
};

TEST_P(SavedLevelTest, EveryLevelHasACarpetAndAShownLevel) {
    const SavedLevel& row = GetParam();
    BuildWorld(false, Masks::Small);
    ASSERT_EQ(level->world.Generator->CurrentCarpets.size(), 16u)
        << "the table is written for the shipped cycle";
    // Set as text, as a loaded save would have it, and before the first frame, which picks the
    // carpet from it.
    settings().setValue("player_carpet", std::string(row.saved));
    // Catches what is logged from the first frame through the next carpet's start; the test ends
    // by requiring that there was nothing.
    engine::Log::Capture log;
    Frames(1);
    ExpectCarpetFromCycle(row.pattern);
    EXPECT_EQ(level->hud.LevelCounter->text, row.shown);

    for (int i = 0; i < 3; ++i) level->OnClick();
    ASSERT_TRUE(popup().IsOpen());
    EXPECT_EQ(popup().Title->text, row.popup);
    popup().Click();
    Frames(1);
    // Read back as text, so the extreme values are compared digit for digit.
    EXPECT_EQ(Tarnwick::Utils::Config::ValueToText(settings().getConVar("player_carpet").getValue()),
              row.advanced);
    ExpectCarpetFromCycle(row.nextPattern);
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// The rows cover the first level, the last of the cycle and its wrap, negative levels, and both
// ends of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(Levels, SavedLevelTest,
                         ::testing::Values(SavedLevel{"0", 0, "LEVEL 1", "Level 1 Completed!", "1", 1},
                                           SavedLevel{"15", 15, "LEVEL 16", "Level 16 Completed!", "16", 0},
                                           SavedLevel{"16", 0, "LEVEL 17", "Level 17 Completed!", "17", 1},
                                           SavedLevel{"-1", 15, "LEVEL 0", "Level 0 Completed!", "0", 0},
                                           SavedLevel{"-7", 9, "LEVEL -6", "Level -6 Completed!", "-6", 10},
                                           SavedLevel{"2147483647", 15, "LEVEL 2147483648",
                                                      "Level 2147483648 Completed!", "2147483647", 15},
                                           SavedLevel{"-2147483648", 0, "LEVEL -2147483647",
                                                      "Level -2147483647 Completed!", "-2147483647", 1}));

}  // namespace
