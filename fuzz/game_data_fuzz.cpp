// The content file loader on any text: it loads a level that keeps the file's rules, or throws
// one line naming the file; nothing else escapes it.
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/game_data.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = "fuzz/game.json";
    try {
        const content::GameData d = content::GameData::Parse(text, file);
        FUZZ_CHECK(d.screen.referenceWidth > 0 && d.screen.referenceHeight > 0);
        FUZZ_CHECK(d.camera.fieldOfView > 0 && d.camera.fieldOfView < 180);
        FUZZ_CHECK(d.camera.nearClip > 0 && d.camera.farClip > d.camera.nearClip);
        FUZZ_CHECK(d.machine.bounds.width < 0);
        FUZZ_CHECK(d.suction.radius >= 0);
        FUZZ_CHECK(!d.carpets.cycle.empty());
        for (const auto& entry : d.carpets.cycle) FUZZ_CHECK(entry.pattern >= 0);
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        FUZZ_CHECK(what.rfind(file + ": ", 0) == 0);
        FUZZ_CHECK(what.find('\n') == std::string::npos);
    }
    return 0;
}
