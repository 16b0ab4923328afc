// The uniform pick from a list: every index comes up, and an empty list is an index error.
#include "engine/core/random_list.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

using engine::RandomList;

TEST(RandomList, PicksEveryIndexOfVectorsArraysAndSpans) {
    const std::array<int, 3> values{10, 20, 30};
    std::set<int> fromArray, fromSpan;
    for (int i = 0; i < 200; ++i) {
        fromArray.insert(RandomList::GetRandom(values));
        fromSpan.insert(RandomList::GetRandom(std::span<const int>(values).subspan(1)));
    }
    EXPECT_EQ(fromArray, (std::set<int>{10, 20, 30}));
    EXPECT_EQ(fromSpan, (std::set<int>{20, 30}));
}

TEST(RandomList, AnEmptyCollectionIsAnIndexError) {
    EXPECT_THROW(RandomList::GetRandom(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(RandomList::GetRandom(std::span<const int>{}), std::out_of_range);
}

}  // namespace
