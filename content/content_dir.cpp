/*
 * Finds the content folder at run time and builds the interface font's path on top of it. The
 * executable's path is looked up once and kept in a static, while the environment variable is read
 * again on each call, so a change to it shows at the next lookup.
 */
#include "content/content_dir.h"

#include <cstdlib>
#include <system_error>

namespace content {

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::filesystem::path RunningExecutable() {
    // The error_code overload reports failure without throwing; the empty path then makes
    // ChooseContentDir skip the installed folder.
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

}  // namespace

std::filesystem::path ChooseContentDir(const char* override, const std::filesystem::path& executable,
                                       const std::filesystem::path& sourceContent) {
    if (override && *override) return override;
    if (!executable.empty()) {
        // Normalised as text alone: /usr/bin/carpet-cleaner gives
        // /usr/bin/../share/carpet-cleaner, then /usr/share/carpet-cleaner.
        auto installed = (executable.parent_path() / kInstalledContentDir).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_regular_file(installed / "game.json", error)) return installed;
    }
    return sourceContent;
}

std::filesystem::path ContentDir() {
    static const std::filesystem::path executable = RunningExecutable();
    return ChooseContentDir(std::getenv("CARPET_CONTENT_DIR"), executable,
                            std::filesystem::path(CARPET_SOURCE_DIR) / "content");
}

std::filesystem::path InterfaceFont() {
    auto bundled = ContentDir() / "fonts" / "DejaVuSans.ttf";
    std::error_code error;
    if (std::filesystem::exists(bundled, error)) return bundled;
    return kSystemFont;
}

}  // namespace content
