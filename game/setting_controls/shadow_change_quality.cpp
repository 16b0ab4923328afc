/*
 * Keeps a stored quality number and the renderer's pipeline settings in step. Awake fixes which of
 * the two settings lists the device uses, repairs the stored number if needed and applies it; each
 * click then advances the number, stores it and applies it through the same Apply.
 */
#include "game/setting_controls/shadow_change_quality.h"

#include <stdexcept>

#include "engine/core/application.h"
#include "game/config/con_var_binding.h"

namespace {

constexpr const char* kConVarName = "shadow_quality";
// Must equal the number of ShadowQuality values: it bounds both the check of the saved value and
// the wrap in Click.
constexpr std::int32_t kQualityCount = 3;
// Shader model 4.5 and up can colour-grade.
constexpr int kGradingShaderLevel = 44;

using engine::Application;
using engine::RenderPipeline;

}  // namespace

std::string ShadowChangeQuality::QualityName(std::int32_t quality) {
    switch (static_cast<ShadowQuality>(quality)) {
        case ShadowQuality::Low:
            return "Low";
        case ShadowQuality::Medium:
            return "Medium";
        case ShadowQuality::High:
            return "High";
    }
    return std::to_string(quality);
}

void ShadowChangeQuality::Awake() {
    // Decided before the saved value is checked, because both the first choice and Apply's list
    // depend on it. Level 44 gives false, 45 gives true.
    ColorGrading_Enabled = Application::GraphicsShaderLevel() > kGradingShaderLevel;
    auto& conVar = Tarnwick::Utils::Config::FindConVarInteger(kConVarName);
    shadowQuality = &conVar;
    // A saved value that names no quality (a damaged or edited save) is chosen again as on a
    // first start; kept, it would leave the button without settings to apply for good.
    if (const std::int32_t saved = conVar.getInt(); saved < 0 || saved >= kQualityCount)
        conVar.setValue(
            static_cast<std::int32_t>(ColorGrading_Enabled ? ShadowQuality::High : ShadowQuality::Low));
    // Throws when the device's list is too short for the quality, and then the button is never
    // subscribed.
    Apply(conVar.getInt());
    engine::Button* button = ChangeQuality.get();
    if (!button)
        throw std::logic_error("ShadowChangeQuality on " + gameObject().name + ": no ChangeQuality button");
    button->onClick.Subscribe([self = handle<ShadowChangeQuality>()] {
        if (auto* control = self.get()) control->Click();
    });
}

void ShadowChangeQuality::Click() {
    if (!shadowQuality) return;
    std::int32_t next = shadowQuality->getInt() + 1;
    // Low 0 goes to 1, 1 to 2, and 2 would give 3, which wraps to 0.
    if (next >= kQualityCount) next = 0;
    if (auto* label = Text.get()) label->text = LabelFor(next);
    shadowQuality->setValue(next);
    Apply(next);
}

void ShadowChangeQuality::Apply(std::int32_t quality) const {
    const auto& settings = ColorGrading_Enabled ? ColorGrading : NoColorGrading;
    // The negative test comes first because the cast would turn -1 into a huge index. With two
    // settings given, quality 2 throws.
    if (quality < 0 || static_cast<std::size_t>(quality) >= settings.size())
        throw std::out_of_range("shadow_quality " + std::to_string(quality) +
                                " has no render-pipeline settings (" + std::to_string(settings.size()) +
                                " given)");
    RenderPipeline::Use(settings[static_cast<std::size_t>(quality)]);
}
