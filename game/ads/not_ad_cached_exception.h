#pragma once
// Thrown by the live ad manager when a rewarded video is asked for while none is ready.
// Callers test IsAvailableRewardAd first, so this marks a caller that did not.
#include <stdexcept>
#include <string>

namespace Tarnwick::Utils::Ads {

class NotAdCachedException : public std::runtime_error {
public:
    explicit NotAdCachedException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Tarnwick::Utils::Ads
