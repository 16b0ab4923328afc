#pragma once
// The JSON object of a content file, or one clear line naming the file: "<file>: <problem>".
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace content {

// Content files are small; more than this is not one of them.
constexpr std::size_t kMaxContentFileBytes = 4 << 20;

// Through the one JSON loader (engine/core/json_file.h): throws std::runtime_error "<file>: is
// not valid JSON: ..." (numbers beyond a double, 1e999, and nesting past its depth included) or
// "<file>: must hold a JSON object".
nlohmann::json ParseJsonObject(std::string_view text, const std::string& file);
// The same from a regular file of at most kMaxContentFileBytes, never waited on; a file that
// cannot be read, or is not a regular file, throws "<path>: ..." too.
nlohmann::json ReadJsonObject(const std::filesystem::path& path);

}  // namespace content
