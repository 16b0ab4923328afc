#pragma once
// The shadow-quality button of the settings screen: each click steps the setting
// "shadow_quality" through Low, Medium and High and makes the renderer use the matching
// render-pipeline settings. Devices whose shaders cannot colour-grade take their settings from
// NoColorGrading instead of ColorGrading. Until the player chooses (-1), and for a saved value
// that names no quality, High is chosen for the devices that can grade and Low for the others.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/graphics/render_pipeline.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/config/con_var.h"

class ShadowChangeQuality : public engine::Cloneable<ShadowChangeQuality> {
public:
    enum class ShadowQuality : std::int32_t { Low = 0, Medium = 1, High = 2 };
    // "Low", "Medium", "High"; any other value as its number.
    static std::string QualityName(std::int32_t quality);
    // What the button says for `quality`: "Shadows: " and its name.
    static std::string LabelFor(std::int32_t quality) { return "Shadows: " + QualityName(quality); }

    // Indexed by shadow quality.
    std::vector<engine::RenderPipelineSettings> ColorGrading;
    std::vector<engine::RenderPipelineSettings> NoColorGrading;
    engine::Handle<engine::Button> ChangeQuality;
    engine::Handle<engine::Text> Text;  // "Shadows: " and the quality, from the first click on
    bool ColorGrading_Enabled = false;  // the device's shader level is above 44
    Tarnwick::Utils::Config::ConVarInteger* shadowQuality = nullptr;

    // Once, when the component is created: finds "shadow_quality" (absent or of another kind, it
    // throws and the component stays inert), makes the first choice if none was made, uses the
    // settings of the stored quality, then takes the button's clicks.
    void Awake() override;

    // The button's click: the next quality (after High comes Low) on the label, in the
    // setting and in the renderer.
    void Click();

private:
    // The settings at `quality` of this device's array; std::out_of_range outside it.
    void Apply(std::int32_t quality) const;
};
