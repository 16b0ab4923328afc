#pragma once
// The uniform pick of one element of a list or array, drawn from the engine's random stream.
#include <iterator>
#include <stdexcept>

#include "engine/core/random.h"

namespace engine {

class RandomList {
public:
    // A copy of the element at a uniform index in [0, count); std::out_of_range when empty.
    template <class Collection>
    static auto GetRandom(const Collection& objects) {
        const auto count = std::size(objects);
        if (count == 0) throw std::out_of_range("RandomList.GetRandom: the collection is empty");
        return objects[static_cast<std::size_t>(Random::Range(0, static_cast<int>(count)))];
    }
};

}  // namespace engine
