/*
 * Parses text into a JSON tree and insists on an object at the top, as the keyed reads of
 * JsonFields need one.
 */
#include "content/json_file.h"

#include <stdexcept>

#include "engine/core/regular_file.h"

namespace content {

nlohmann::json ParseJsonObject(std::string_view text, const std::string& file) {
    nlohmann::json root;
    try {
        // The library's exceptions are rethrown as runtime_error, so callers have one type to
        // catch and the message starts with the file.
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file + ": malformed JSON: " + e.what());
    }
    if (!root.is_object()) throw std::runtime_error(file + ": must hold a JSON object");
    return root;
}

nlohmann::json ReadJsonObject(const std::filesystem::path& path) {
    return ParseJsonObject(engine::ReadRegularFile(path, kMaxContentFileBytes), path.string());
}

}  // namespace content
