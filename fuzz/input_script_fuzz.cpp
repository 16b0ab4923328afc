// The input-script reader on any text: it reads a script that keeps the script's rules, or
// throws "NAME:LINE: ..." for the first bad line; nothing else escapes it.
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/input/input_script.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const std::string name = "fuzz.script";
    try {
        const engine::InputScript script = engine::ParseInputScript(in, name);
        long long last = 0;
        for (const auto& e : script.events) {
            FUZZ_CHECK(e.frame >= last && e.frame < script.frames);
            FUZZ_CHECK(std::isfinite(e.reference.x) && std::isfinite(e.reference.y));
            last = e.frame;
        }
        for (const auto& [frame, seconds] : script.frameSeconds)
            FUZZ_CHECK(frame >= 0 && frame < script.frames && seconds > 0 && std::isfinite(seconds));
        for (const auto& t : script.texts) FUZZ_CHECK(t.frame >= 0 && t.frame < script.frames);
    } catch (const std::invalid_argument& e) {
        FUZZ_CHECK(std::string(e.what()).rfind(name + ":", 0) == 0);
    }
    return 0;
}
