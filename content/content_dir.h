#pragma once
// Where the content files live: $CARPET_CONTENT_DIR when set; else, for an installed game, the
// share folder beside the executable's (bin/carpet-cleaner reads share/carpet-cleaner); else the
// content folder of the source tree this build came from.
#include <filesystem>

namespace content {

std::filesystem::path ContentDir();

// The folder an installed game keeps its content in, relative to the folder of its executable.
inline constexpr const char* kInstalledContentDir = "../share/carpet-cleaner";

// The choice itself: `override` is the environment's value (null or empty when unset),
// `executable` the running program's path (empty when unknown). The installed folder counts
// only when it holds game.json, so a build tree that happens to sit beside a share folder still
// reads its own sources.
std::filesystem::path ChooseContentDir(const char* override, const std::filesystem::path& executable,
                                       const std::filesystem::path& sourceContent);

// The font the interface draws its text with: fonts/DejaVuSans.ttf of the content folder when it
// is there (an installed game brings its own), else the system's DejaVu Sans.
std::filesystem::path InterfaceFont();

}  // namespace content
