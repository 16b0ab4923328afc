/*
 * Parses JSON from text or from a file with the engine's loader and accepts only an object at the
 * root, so callers can look up keys without testing the root themselves.
 */
#include "content/json_file.h"

#include <stdexcept>

#include "engine/core/json_file.h"

namespace content {

nlohmann::json ParseJsonObject(std::string_view text, const std::string& file) {
    nlohmann::json root = engine::ParseJson(text, file);
    if (!root.is_object()) throw std::runtime_error(file + ": must hold a JSON object");
    return root;
}

nlohmann::json ReadJsonObject(const std::filesystem::path& path) {
    nlohmann::json root = engine::ReadJsonFile(path, kMaxContentFileBytes);
    if (!root.is_object()) throw std::runtime_error(path.string() + ": must hold a JSON object");
    return root;
}

}  // namespace content
