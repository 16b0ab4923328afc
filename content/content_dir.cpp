/*
 * Looks the folder up afresh on each call; a variable set to nothing counts as unset.
 */
#include "content/content_dir.h"

#include <cstdlib>

namespace content {

std::filesystem::path ContentDir() {
    if (const char* dir = std::getenv("CARPET_CONTENT_DIR"); dir && *dir) return dir;
    return std::filesystem::path(CARPET_SOURCE_DIR) / "content";
}

}  // namespace content
