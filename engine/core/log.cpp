/*
 * Sends each error to the newest living capture, or to standard error; each capture restores its
 * predecessor, so captures must end in reverse order of creation.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

Log::Capture* Log::capture_ = nullptr;

void Log::Error(std::string_view message) {
    if (capture_) {
        capture_->lines_.emplace_back(message);
        return;
    }
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
}

Log::Capture::Capture() : previous_(capture_) {
    capture_ = this;
}
Log::Capture::~Capture() {
    capture_ = previous_;
}

}  // namespace engine
