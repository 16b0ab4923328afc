#include "engine/core/json_file.h"

#include "engine/core/printable.h"

namespace engine {
namespace {

// How deep arrays and objects nest, strings skipped; stops counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ...".
std::string WithoutLibraryPrefix(const std::string& message) {
    const auto end = message.find("] ");
    return end == std::string::npos ? message : message.substr(end + 2);
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::filesystem::path& name) {
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth)
        throw FileReadError(
            name, "is not valid JSON: it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers beyond a double (1e999) alike.
        throw FileReadError(name, "is not valid JSON: " + Quoted(WithoutLibraryPrefix(e.what())));
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path, std::size_t maxBytes) {
    return ParseJson(ReadRegularFile(path, maxBytes), path);
}

std::string QuotedJson(const nlohmann::json& value) {
    // Values are no deeper than kMaxJsonDepth, so dump() stays within the stack.
    return Quoted(value.dump());
}

}  // namespace engine
