/*
 * Folds a string's bytes into a 32-bit hash; zero padding to eight digits makes the four kept the
 * top 16 bits.
 */
#include "services/fingerprint.h"

#include <cstdint>
#include <cstdio>

namespace services {

std::string Fingerprint(std::string_view secret) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : secret) {
        hash ^= c;
        hash *= 16777619u;
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return {text, 4};
}

}  // namespace services
