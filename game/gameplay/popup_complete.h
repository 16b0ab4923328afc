#pragma once
// The completion popup at the end of a carpet: it shows the stars and the level just finished,
// and collecting starts the next carpet. It pays no reward and offers no video: there is no
// account or ad manager yet. While open it covers the screen: a tap anywhere collects.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Canvas2D;
}  // namespace engine

class CarpetManagement;

class Popup_Complete : public engine::Component {
public:
    std::int32_t Stars = 0;  // stars of the finished carpet, as the star images show them
    std::string Title;       // "Level N Completed!"
    engine::Handle<CarpetManagement> management;  // given by StartPopup

    // Every frame while open: draws the panel; a finger going down collects.
    void Update() override;

    // Opens the popup's own object with the carpet's stars.
    void StartPopup(std::int32_t stars, CarpetManagement& management);
    // The collect button: collects once.
    void Click() { Close(1); }
    // Starts the next carpet and closes the popup; `multiplier` (of the reward) is not used yet.
    void Close(std::int32_t multiplier);

    bool IsOpen() const;

private:
    void Draw(engine::Canvas2D& canvas) const;
};
