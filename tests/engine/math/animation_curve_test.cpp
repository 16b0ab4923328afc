/*
 * Checks AnimationCurve against values computed by hand, with a table of curves built by its
 * different factories and constructors and a separate case for inserting a key later.
 */
#include <gtest/gtest.h>

#include "engine/math/curve.h"

using engine::AnimationCurve;

namespace {

struct Case {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesSegmentsAndClampsOutsideTheKeys) {
    auto linear = AnimationCurve::Linear({{0, 0}, {1, 10}, {3, 0}});
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto smooth = AnimationCurve::Smooth({{0, 0}, {1, 1}, {2, 0}});
    // Between keys the curve is a cubic Hermite. Halfway through a segment of length 1 it is the
    // mean of both values plus (leaving slope - arriving slope) / 8. Smooth starts at slope 1 and
    // is flat at its peak, giving 0.5 + 1/8 = 0.625; the explicit tangents give 0.5 + 4/8 = 1.
    const Case cases[] = {
        {"empty curve", AnimationCurve{}, 0.5f, 0},
        {"single key everywhere", AnimationCurve{{2, 7}}, -3, 7},
        {"linear first segment", linear, 0.25f, 2.5f},
        {"linear on a key", linear, 1, 10},
        {"linear second segment", linear, 2, 5},
        {"clamped before", linear, -1, 0},
        {"clamped after", linear, 9, 0},
        {"ease midpoint", ease, 0.5f, 0.5f},
        {"ease quarter (3s²−2s³)", ease, 0.25f, 0.15625f},
        {"smooth overshoots toward the flat peak", smooth, 0.5f, 0.625f},
        {"smooth is symmetric", smooth, 1.5f, 0.625f},
        // Hermite with explicit tangents: 0→0 leaving at slope 4, arriving flat at 1.
        {"explicit tangents", AnimationCurve{{0, 0, 0, 4}, {1, 1, 0, 0}}, 0.5f, 1.0f},
        {"keys sorted on construction", AnimationCurve::Linear({{2, 4}, {0, 0}}), 1, 2},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve c = AnimationCurve::Linear({{0, 0}, {2, 2}});
    // Added last but belongs between the two existing keys, so it must land at index 1. Evaluating
    // exactly on the key returns its value whatever its tangents are.
    c.AddKey({1, 5});
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_EQ(c.keys()[1].value, 5);
    EXPECT_EQ(c.Evaluate(1), 5);
}

}  // namespace
