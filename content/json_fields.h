#pragma once
// Typed reads from a JSON content file that fail with one clear line naming the file and the
// full key: "content/game.json: 'machine.bounds' is missing".
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace content {

class JsonFields {
public:
    // `node` must outlive this reader and every reader taken from it.
    JsonFields(std::string file, const nlohmann::json& node, std::string path = "");

    JsonFields Object(std::string_view key) const;
    // The elements of an array of objects, each named key[i].
    std::vector<JsonFields> Objects(std::string_view key) const;

    float Float(std::string_view key) const;
    int Int(std::string_view key) const;
    bool Bool(std::string_view key) const;
    engine::Vec2 Vec2(std::string_view key) const;
    engine::Vec3 Vec3(std::string_view key) const;
    std::vector<engine::Vec3> Vec3List(std::string_view key) const;
    // An object with the numbers x, y, width and height.
    engine::Rect Rect(std::string_view key) const;

    // Throws std::runtime_error "<file>: '<path.key>' <problem>".
    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

private:
    const nlohmann::json& Member(std::string_view key) const;
    std::string Name(std::string_view key) const;
    std::vector<float> Numbers(const nlohmann::json& value, const std::string& name, std::size_t count) const;

    std::string file_;
    const nlohmann::json* node_;
    std::string path_;
};

}  // namespace content
