#pragma once
// Keeps the stand-ins' counted records on disk (FlushRepeatingRecords): a summary that has
// fallen a second behind is written at the end of a frame, and every one of them when the game
// goes to the background, loses focus or this component goes away. One lives on an object that
// survives scene changes.
#include "engine/core/component.h"

namespace services {

class ServiceRecords : public engine::Component {
public:
    void OnEndOfFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;
};

}  // namespace services
