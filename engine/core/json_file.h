#pragma once
// The one way the game reads a JSON document it did not write itself in this run: content files
// and the service stand-ins' answers alike. A regular file only, opened without waiting (a FIFO
// or a device is refused at once, never waited on), at most `maxBytes`, nested at most
// kMaxJsonDepth deep (deeper is no file of ours, and would exhaust the stack of whoever walks
// it), numbers within a double. Every problem is one short line, "<path>: <problem>", thrown as
// FileReadError (Missing() when nothing is there).
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/regular_file.h"

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// The document in `text`, named `name` in the error line: "<name>: is not valid JSON: ...".
nlohmann::json ParseJson(std::string_view text, const std::filesystem::path& name);
// ReadRegularFile, then ParseJson.
nlohmann::json ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes);

// A value of a document as an error line may quote it: short, and printable.
std::string QuotedJson(const nlohmann::json& value);

}  // namespace engine
