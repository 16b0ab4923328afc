// Instance: the null manager while none is live, the live manager across scene changes, an
// inert second manager, and the null manager again once the live one is gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/ads/ads_management.h"
#include "tests/game/ads/ads_fixture.h"

namespace ads_test {
namespace {

using Tarnwick::Utils::Ads::IAdsManagement;
using Tarnwick::Utils::Ads::Mediation::NullAdsManagement;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using AdsInstance = AdsTest;

// The null manager is reached through both the AdsManagement base and the derived class, and both
// must give the same object.
TEST_F(AdsInstance, WhileNoneIsLiveTheNullManagerAnswersEveryRequestClosedAtOnce) {
    IAdsManagement& ads = Tarnwick::Utils::Ads::AdsManagement::Instance(engine);
    ASSERT_NE(dynamic_cast<NullAdsManagement*>(&ads), nullptr);
    EXPECT_EQ(&ads, &AdsManagement::Instance(engine));
    EXPECT_EQ(&ads, &Tarnwick::Utils::Ads::AdsManagement::Instance(engine));  // the same one every time
    EXPECT_FALSE(ads.IsAvailableRewardAd(true));
    EXPECT_FALSE(ads.IsAvailableRewardAd(false));
    EXPECT_FALSE(ads.BannerIsShowed());

    auto requester = std::make_shared<Requester>();
    ads.ShowRewardAd(requester, "Popup Complete", true);
    // Frame 0 means the answer came inside ShowRewardAd, before any step. The three frames after
    // it show that it isn't repeated.
    EXPECT_THAT(AnswersOver(3, *requester), ElementsAre("0:closed"));
    EXPECT_NO_THROW(ads.ShowRewardAd(std::weak_ptr<Requester>(), "Popup Complete", true));  // gone
}

TEST_F(AdsInstance, TheLiveManagerSurvivesSceneChangesAndASecondOneStaysInert) {
    AdsManagement* first = nullptr;
    AdsManagement* second = nullptr;
    // Both scenes add a manager with the same fake units, so the second finds the first one live.
    // The pointers are filled in when LoadScene runs the builders.
    engine.RegisterScene(0, "Loading", [&](engine::Scene& s) { first = &AddManager(s, units); });
    engine.RegisterScene(1, "Game", [&](engine::Scene& s) { second = &AddManager(s, units); });
    engine.RegisterScene(2, "Other", [](engine::Scene&) {});
    engine.LoadScene(0);
    Frames(kFramesToUnits);
    // Both reports carry the same 2, and the requester hears a single "watched" on the second
    // frame counted below: the close adds no second answer.
    units->rewardAd->ending = {{SdkReport::Finished, 2}, {SdkReport::Closed, 2}};
    auto requester = std::make_shared<Requester>();
    first->ShowRewardAd(requester, "Popup Complete", true);

    engine.LoadScene(1);  // the loading scene goes, and the video plays on
    ASSERT_EQ(&AdsManagement::Instance(engine), first);
    EXPECT_FALSE(second->IsActive());
    // The live manager's object has moved to the persistent scene, which is why unloading its own
    // scene leaves it alone.
    EXPECT_NE(engine.PersistentScene().FindRoot("AdsManagement"), nullptr);
    EXPECT_THAT(AnswersOver(3, *requester), ElementsAre("2:watched"));

    // From here on `second` points to a destroyed object and must not be used.
    engine.LoadScene(2);  // destroys the inert one
    ASSERT_EQ(&AdsManagement::Instance(engine), first);
    EXPECT_TRUE(first->IsAvailableRewardAd(true));
    auto again = std::make_shared<Requester>();
    first->ShowRewardAd(again, "Popup Complete", true);
    // The inert manager's end must not disturb the live one or the units they share, so a new
    // video has to run its full course.
    EXPECT_THAT(AnswersOver(3, *again), ElementsAre("2:watched"));
}

// Keeps the null manager's address from the start, to show that the same object comes back and not
// a new one.
TEST_F(AdsInstance, OnceTheLiveManagerIsGoneTheSameNullManagerAnswersUntilANewOneComes) {
    IAdsManagement* null = &AdsManagement::Instance(engine);
    engine::GameObject& object = AddManager(scene, units).gameObject();
    // No frame has been stepped: a manager is live as soon as it is added, though its units come
    // later.
    EXPECT_NE(&AdsManagement::Instance(engine), null);

    engine.Destroy(object);
    // The destroyed manager gives up its place by the end of this frame, and `object` is not to be
    // touched after it.
    Frames();
    EXPECT_EQ(&AdsManagement::Instance(engine), null);

    AdsManagement& next = AddManager(scene, units);
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(&AdsManagement::Instance(engine), &next);
}

// Two engines in one process (two fixtures, two runs of the game): each has its own live
// manager and its own null manager, with its own subscribers.
TEST_F(AdsInstance, EachEngineHasItsOwnLiveAndNullManager) {
    // A local, so this engine and its manager go at the end of the test body, before TearDown
    // takes the settings registry down.
    engine::Engine other;
    IAdsManagement& otherNull = AdsManagement::Instance(other);
    EXPECT_NE(&otherNull, &AdsManagement::Instance(engine));
    AdsManagement& live = AddManager(scene, units);
    EXPECT_EQ(&AdsManagement::Instance(engine), &live);
    EXPECT_EQ(&AdsManagement::Instance(other), &otherNull) << "the other engine has no live manager";
    AdsManagement& otherLive = AddManager(other.CreateScene("game"), units);
    EXPECT_TRUE(otherLive.IsActive()) << "a manager live in another engine does not make it inert";
    EXPECT_EQ(&AdsManagement::Instance(other), &otherLive);
    // Asked again after the other engine got its manager, since a place shared between engines
    // would now hold that later one.
    EXPECT_EQ(&AdsManagement::Instance(engine), &live);
}

TEST_F(AdsInstance, AManagerOnAChildObjectCannotSurviveSceneChangesAndStaysInert) {
    auto& manager = scene.CreateObject("Ui").CreateChild("AdsManagement").AddComponent<AdsManagement>();
    // Decided while the component is being added, with no frame stepped.
    EXPECT_FALSE(manager.IsActive());
    EXPECT_NE(dynamic_cast<NullAdsManagement*>(&AdsManagement::Instance(engine)), nullptr);
    // An assertion that stops the test, because the next line reads the first entry. One line
    // exactly: the refusal is logged once.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("root objects only"));
}

}  // namespace
}  // namespace ads_test
