#pragma once
// The frame step the engine's tests advance by: the game's 60 frames a second.
namespace testing_support {

inline constexpr float kFrame = 1.f / 60.f;

}  // namespace testing_support
