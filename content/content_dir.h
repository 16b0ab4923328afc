#pragma once
// Where the content files live: $CARPET_CONTENT_DIR when set (an installed game), else the
// content folder of the source tree this build came from.
#include <filesystem>

namespace content {

std::filesystem::path ContentDir();

}  // namespace content
