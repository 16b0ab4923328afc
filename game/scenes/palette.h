#pragma once
// The interface's colours, named by what they are for, so a screen takes its look from here and
// two screens that mean the same thing show the same colour. The colours shared across screens
// come first, then each screen's own.
#include "engine/math/color.h"

namespace Scenes::Palette {

using engine::Color;

// Windows dim the game behind them and stand on a panel of this colour.
inline constexpr Color kWindowDim{0, 0, 0, 0.6f};
inline constexpr Color kWindowPanel{0.13f, 0.18f, 0.30f, 0.97f};
// The HUD's bar, and the faces of the HUD buttons that open a window (settings, shop).
inline constexpr Color kHudFace{0.08f, 0.11f, 0.20f, 0.55f};
// Sunk into a panel: behind the shop's counter, switch tracks, empty boxes.
inline constexpr Color kWell{0.05f, 0.07f, 0.12f, 1};
// What is on, done or chosen: the bars' fill, a switch turned on, the chosen machine's frame.
inline constexpr Color kOnFill{0.33f, 0.84f, 0.47f, 1};
// The light stripe along a bar's fill.
inline constexpr Color kBarShine{0.66f, 0.96f, 0.74f, 0.9f};
// Buttons that go ahead or pay out: Accept, Buy, the video's Collect x5, the testing panel's cash.
inline constexpr Color kGoFace{0.30f, 0.78f, 0.40f, 1};
// Buttons that show something else: the shop's tabs, Read Policy.
inline constexpr Color kViewFace{0.25f, 0.55f, 0.95f, 1};
// Buttons of no particular weight: plain Collect, OK, the settings' wide buttons.
inline constexpr Color kPlainFace{0.30f, 0.40f, 0.62f, 1};
// Buttons that leave what is shown: Back, Next Stage.
inline constexpr Color kLeaveFace{1, 0.55f, 0.16f, 1};

// The loading screen.
inline constexpr Color kTitle{1, 0.93f, 0.72f, 1};
inline constexpr Color kTitleShadow{0, 0, 0, 0.45f};
inline constexpr Color kLoadingBarBack{0.03f, 0.05f, 0.10f, 0.9f};
inline constexpr Color kCaption{0.78f, 0.84f, 0.95f, 1};

// The HUD and its popups.
inline constexpr Color kHudBarBack{0.03f, 0.05f, 0.10f, 0.85f};  // behind bars and the cash pill
inline constexpr Color kStarUnlit{0.40f, 0.43f, 0.52f, 0.85f};
inline constexpr Color kHintArrow{1, 0.86f, 0.30f, 1};
inline constexpr Color kPraise{1, 0.86f, 0.25f, 1};
inline constexpr Color kPraiseEdge{0.30f, 0.14f, 0.02f, 1};
inline constexpr Color kGiftFill{1, 0.72f, 0.25f, 1};

// The privacy popup's text.
inline constexpr Color kPopupBody{0.86f, 0.90f, 0.97f, 1};

// The shop.
inline constexpr Color kTileFace{0.86f, 0.89f, 0.95f, 1};
inline constexpr Color kLockShade{0.06f, 0.08f, 0.14f, 0.8f};
inline constexpr Color kAdFace{0.58f, 0.36f, 0.92f, 1};  // buy by watching a video
inline constexpr Color kShopHint{0.72f, 0.78f, 0.90f, 1};

// The settings screen and its long-press reset.
inline constexpr Color kKnobOff{0.55f, 0.58f, 0.66f, 1};
inline constexpr Color kVersion{0.62f, 0.68f, 0.80f, 1};
inline constexpr Color kResetFace{0.55f, 0.16f, 0.18f, 1};
inline constexpr Color kResetHeld{0.95f, 0.30f, 0.26f, 1};

// The testing panel: not the HUD's blue, a tool, not the game.
inline constexpr Color kDebugPanel{0.30f, 0.06f, 0.24f, 0.70f};
inline constexpr Color kDebugWell{0.08f, 0.02f, 0.07f, 0.90f};  // behind the typed text
inline constexpr Color kPlaceholder{1, 1, 1, 0.45f};
inline constexpr Color kGoldFace{0.95f, 0.70f, 0.15f, 1};

// The stand-in ads: a banner and a video of their own look, not the game's.
inline constexpr Color kBannerFace{0.97f, 0.97f, 0.95f, 1};
inline constexpr Color kBannerRule{0.78f, 0.78f, 0.76f, 1};
inline constexpr Color kAdBadge{1, 0.78f, 0.1f, 1};
inline constexpr Color kAdInk{0.12f, 0.12f, 0.14f, 1};
inline constexpr Color kAdOverlay{0.02f, 0.02f, 0.04f, 1};
inline constexpr Color kAdVideo{0.09f, 0.2f, 0.42f, 1};
inline constexpr Color kAdVideoLight{0.16f, 0.33f, 0.62f, 1};
inline constexpr Color kAdPale{0.8f, 0.85f, 0.95f, 1};
inline constexpr Color kAdCloseFace{0.1f, 0.1f, 0.12f, 0.85f};
inline constexpr Color kCallToAction{0.16f, 0.45f, 0.9f, 1};

}  // namespace Scenes::Palette
