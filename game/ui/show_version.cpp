/*
 * Treats the label's own text as the pattern and replaces it once.
 */
#include "game/ui/show_version.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"

std::string ShowVersion::Format(const std::string& pattern, const std::string& version) {
    constexpr std::string_view kPlaceholder = "{0}";
    std::string out;
    std::size_t from = 0;
    for (auto at = pattern.find(kPlaceholder); at != std::string::npos;
         at = pattern.find(kPlaceholder, from)) {
        out.append(pattern, from, at - from).append(version);
        // The search goes on behind the placeholder in the pattern, so a "{0}" inside the version
        // itself is not expanded.
        from = at + kPlaceholder.size();
    }
    // Adds the text after the last placeholder; with no placeholder, from is still 0 and the whole
    // pattern is copied.
    return out.append(pattern, from);
}

void ShowVersion::Start() {
    if (auto* label = GetComponent<engine::Text>())
        label->text = Format(label->text, engine::Application::Version());
    engine().Destroy(*this);
}
