#include "engine/core/log.h"

#include <cstdio>
#include <string>

#include "engine/core/printable.h"

namespace engine {

Log::Capture* Log::capture_ = nullptr;

void Log::Error(std::string_view message) {
    if (capture_) {
        capture_->lines_.emplace_back(message);
        return;
    }
    // Whatever a message quotes of outside input, no control byte reaches the terminal.
    const std::string shown = Printable(message);
    std::fprintf(stderr, "error: %s\n", shown.c_str());
}

Log::Capture::Capture() : previous_(capture_) {
    capture_ = this;
}
Log::Capture::~Capture() {
    capture_ = previous_;
}

}  // namespace engine
