#pragma once
// The fixed rules of the cleaning stages. The scene built from content/game.json has to agree
// with them (the carpets lie under the ray's reach, the roller's path crosses the carpet).
#include <cstddef>
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace CleaningRules {

// Stages count from 0 (`Cleaner::stage`); the HUD and the analytics events name them from 1
// ("stage_1" is stage 0). The dirt layer of stage s is the package's Stage<s + 1>.
constexpr std::int32_t kFirstStage = 0;  // the shop's vacuum, with the suction of debris
constexpr std::int32_t kSecondStage = 1;
constexpr std::int32_t kThirdStage = 2;  // cleaned by the roller on a square carpet
constexpr std::int32_t kStagesOver = 3;  // the third stage finished by itself
// Values of the stage event (`OnStageChange`): the stage that starts, kFirstStage to
// kThirdStage, or kRollerTenth at each tenth of the roller's sweep. No 3 is ever raised.
constexpr std::int32_t kRollerTenth = 4;
// The tools (`CarpetWorld::Particles`): one per stage by its index, then the roller of
// square carpets, whose machine and brush stand in for the third stage's.
constexpr std::size_t kRollerTool = 3;
constexpr std::size_t kToolCount = 4;

constexpr float kRayLength = 5;                             // reach of the ray cast down from the carrier
constexpr float kCountedShare = 0.99f;                      // share of countable pixels that reads as 100 %
constexpr float kFinishAt = 0.995f;                         // completion at which a stage finishes
constexpr float kFinishDelay = 2;                           // seconds from finishAt to the next stage
constexpr int kIdleHintSeconds = 5;                         // whole seconds without cleaning before the hint
constexpr float kLayerHeight = 0.115f;                      // y of the dirt layer being cleaned
constexpr engine::Vec3 kRollerStart{-17.4f, 1.31f, 6.54f};  // the roller, set down beside the carpet
constexpr float kRollerFinishX = -29.66f;  // the roller stage ends once the carrier is past this x
constexpr int kSweepBefore = 16;           // mask columns the roller clears before its hit column
constexpr int kSweepAfter = 32;            // ... and up to, not including, this many after it
constexpr float kSuctionForce = 40;        // pull on a piece per unit of distance
constexpr float kSwallowDistance = 1;      // pieces this close to the carrier's foot are swallowed

// What a dirt-mask pixel means: red != 0 is clean; red 0 with blue 255 lies outside the carpet
// (never written, never counted); any other red 0 pixel is dirty and counts towards the stage.
// The brush's stamp tests the same on whole words (CleanerBrush).
enum class MaskPixel { Clean, Outside, Dirty };

constexpr MaskPixel ReadMaskPixel(engine::Color32 c) {
    if (c.r != 0) return MaskPixel::Clean;
    return c.b == 255 ? MaskPixel::Outside : MaskPixel::Dirty;
}

// The same rule on a pixel read as a 32-bit word, for loops that stay vectorised. PixelBits is
// std::bit_cast's builtin: the browser build's library lacks std::bit_cast.
constexpr std::uint32_t PixelBits(engine::Color32 c) {
    return __builtin_bit_cast(std::uint32_t, c);
}
// Pixels read as whole words, so loops over them stay vectorised (a Color32 copied one at a
// time is not); the alias attribute makes reading Color32 storage this way well defined.
using PixelWord = std::uint32_t __attribute__((may_alias));
static_assert(sizeof(engine::Color32) == sizeof(std::uint32_t));

inline constexpr std::uint32_t kRedBits = PixelBits(engine::Color32{255, 0, 0, 0});
inline constexpr std::uint32_t kRedBlueBits = PixelBits(engine::Color32{255, 0, 255, 0});
inline constexpr std::uint32_t kOutsideBits = PixelBits(engine::Color32{0, 0, 255, 0});

constexpr bool WordClean(std::uint32_t v) {
    return (v & kRedBits) != 0;
}
constexpr bool WordOutside(std::uint32_t v) {
    return (v & kRedBlueBits) == kOutsideBits;
}
constexpr bool WordDirty(std::uint32_t v) {
    return !WordClean(v) && !WordOutside(v);
}

// WordDirty as 1 or 0 with no branch, for loops that count.
constexpr std::uint32_t DirtyBit(std::uint32_t v) {
    return static_cast<std::uint32_t>(!WordClean(v)) & static_cast<std::uint32_t>(!WordOutside(v));
}

constexpr bool WordsAgreeWithPixels(engine::Color32 c) {
    const MaskPixel kind = ReadMaskPixel(c);
    const auto v = PixelBits(c);
    return WordClean(v) == (kind == MaskPixel::Clean) && WordOutside(v) == (kind == MaskPixel::Outside) &&
           WordDirty(v) == (kind == MaskPixel::Dirty) && DirtyBit(v) == (kind == MaskPixel::Dirty);
}
static_assert(WordsAgreeWithPixels({0, 0, 0, 255}) && WordsAgreeWithPixels({0, 0, 255, 255}) &&
              WordsAgreeWithPixels({0, 7, 254, 0}) && WordsAgreeWithPixels({1, 0, 255, 255}) &&
              WordsAgreeWithPixels({255, 255, 255, 128}));

}  // namespace CleaningRules
