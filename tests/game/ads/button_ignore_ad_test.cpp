// Button_IgnoreAd pressed through the input queue and the interface's event system.
#include "game/ads/button_ignore_ad.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/config/settings_keys.h"
#include "tests/support/interface_fixture.h"

namespace {

using Tarnwick::Utils::Config::ConVar;
using Tarnwick::Utils::Config::ConVarValue;
using Tarnwick::Utils::Config::ValueToText;
using Tarnwick::Utils::Helpers::UI::Button_IgnoreAd;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace Keys = Tarnwick::Utils::Config::Keys;

using IgnoreAdButton = testing_support::InterfaceTest;

TEST_F(IgnoreAdButton, EveryClickOfAnyIgnoreButtonCountsOneDeclinedAd) {
    // The rectangles lie apart, so each Tap reaches one button.
    engine::GameObject& close = ButtonAt("Button_CloseOffer", {100, 100, 200, 100});
    engine::GameObject& later = ButtonAt("Button_Later", {100, 400, 200, 100});
    close.AddComponent<Button_IgnoreAd>();
    auto& laterIgnore = later.AddComponent<Button_IgnoreAd>();
    std::vector<std::string> changes;
    settings()
        .getConVar(Keys::kSkipedAds)
        .OnValueChange.Subscribe([&](ConVar&, const ConVarValue& from, const ConVarValue& to) {
            changes.push_back(ValueToText(from) + "->" + ValueToText(to));
        });

    // Both components add to the same setting: the taps take it from 0 to 1, 2 and 3, whichever
    // button was pressed, and the listener notes each step as old->new.
    Tap(close);
    Tap(later);
    Tap(close);
    EXPECT_THAT(changes, ElementsAre("0->1", "1->2", "2->3"));

    // Only the component is destroyed, and a frame is stepped before the next tap. Had it still
    // listened to its button, the count would read 4.
    engine.Destroy(laterIgnore);
    Frames();
    Tap(later);  // the button stays, the count does not
    EXPECT_EQ(settings().getInt(Keys::kSkipedAds), 3);
}

TEST_F(IgnoreAdButton, OnAnObjectWithoutAButtonItSaysSoAndStaysInert) {
    // The capture starts before AddComponent because the message is logged while the component is
    // being added.
    engine::Log::Capture log;
    engine::GameObject& pad = ImageAt("Pad", {100, 100, 200, 100});
    pad.AddComponent<Button_IgnoreAd>();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], HasSubstr("Button_IgnoreAd on Pad: its object has no Button"));
    // Pad is an image without a Button, so the tap finds nothing that would count it.
    Tap(pad);
    EXPECT_EQ(settings().getInt(Keys::kSkipedAds), 0);
}

}  // namespace
