#pragma once
// A component that records, every frame in Update, the touches the Input system shows it.
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace testing_support {

class TouchRecorder : public engine::Cloneable<TouchRecorder> {
public:
    std::vector<std::vector<engine::Touch>> frames;

    void Update() override { frames.push_back(engine().GetSystem<engine::Input>()->touches()); }

    // The phases of `fingerId` frame by frame (frames without it are skipped).
    std::vector<engine::TouchPhase> Phases(int fingerId) const {
        std::vector<engine::TouchPhase> out;
        for (const auto& f : frames)
            for (const auto& t : f)
                if (t.fingerId == fingerId) out.push_back(t.phase);
        return out;
    }
};

}  // namespace testing_support
