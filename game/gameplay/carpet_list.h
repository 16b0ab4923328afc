#pragma once
// The configured carpets, in the order the level number walks through them.
#include <vector>

#include "engine/core/component.h"
#include "engine/graphics/texture.h"

class CarpetList : public engine::Cloneable<CarpetList> {
public:
    struct CarpetPair {
        bool isRounded = false;     // rounded outline and templates
        engine::TexturePtr Carpet;  // the carpet's pattern
    };

    std::vector<CarpetPair> CarpetPairs;  // set in the scene

    // A new list holding the entries in order.
    std::vector<CarpetPair> GetPairs() const { return CarpetPairs; }
};
