/*
 * Turns nodes of a parsed JSON tree into checked C++ values, and throws a single message at the
 * first entry that does not fit. The getters look their key up through Member, test the JSON type
 * and then convert. Object and Objects return readers for nested nodes, which carry the same file
 * name and a path grown by one step, so a failure deep in the tree still reports the full key.
 * Nodes are pointed to, not copied.
 */
#include "content/json_fields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace content {

using nlohmann::json;

namespace {

// A number that a float holds (rounded), or nothing: 1e39 would become infinity.
std::optional<float> AsFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is turned down together
    // with the values that are too large.
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace

JsonFields::JsonFields(std::string file, const json& node, std::string path)
    : file_(std::move(file)), node_(&node), path_(std::move(path)) {}

// At the root the path is empty and the key stands alone; below it, "machine" and "bounds" give
// "machine.bounds".
std::string JsonFields::Name(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonFields::Fail(std::string_view key, std::string_view problem) const {
    throw std::runtime_error(file_ + ": '" + Name(key) + "' " + std::string(problem));
}

// A key that is present but null gets through here; the type test in the calling getter rejects
// it.
const json& JsonFields::Member(std::string_view key) const {
    auto it = node_->find(key);
    if (it == node_->end()) Fail(key, "is missing");
    return *it;
}

JsonFields JsonFields::Object(std::string_view key) const {
    const json& value = Member(key);
    if (!value.is_object()) Fail(key, "must be an object");
    return {file_, value, Name(key)};
}

std::vector<JsonFields> JsonFields::Objects(std::string_view key) const {
    const json& value = Member(key);
    if (!value.is_array()) Fail(key, "must be an array");
    std::vector<JsonFields> items;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string name = Name(key) + "[" + std::to_string(i) + "]";
        // Thrown directly because name is already complete; Fail would put the path in front of it
        // a second time.
        if (!value[i].is_object()) throw std::runtime_error(file_ + ": '" + name + "' must be an object");
        items.emplace_back(file_, value[i], name);
    }
    return items;
}

float JsonFields::Float(std::string_view key) const {
    const json& value = Member(key);
    if (!value.is_number()) Fail(key, "must be a number");
    const auto number = AsFloat(value);
    if (!number) Fail(key, "is beyond the range of a float");
    return *number;
}

int JsonFields::Int(std::string_view key) const {
    const json& value = Member(key);
    using Limits = std::numeric_limits<int>;
    // The JSON type decides, not the value: 3.0 is stored as a floating-point number and is
    // refused, while 3 passes.
    if (!value.is_number_integer()) Fail(key, "must be a whole number");
    // Unsigned first: 4294967296 would wrap to 0 as an int.
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= Limits::max()
                                                 : value.get<std::int64_t>() >= Limits::min() &&
                                                       value.get<std::int64_t>() <= Limits::max();
    if (!fits)
        Fail(key, "must be a whole number from " + std::to_string(Limits::min()) + " to " +
                      std::to_string(Limits::max()));
    return value.get<int>();
}

bool JsonFields::Bool(std::string_view key) const {
    const json& value = Member(key);
    if (!value.is_boolean()) Fail(key, "must be true or false");
    return value.get<bool>();
}

// Takes the node and its finished name rather than a key, so Vec3List can check elements that have
// only an index. A wrong length, a non-number and a number too big for a float share one message.
std::vector<float> JsonFields::Numbers(const json& value, const std::string& name, std::size_t count) const {
    auto bad = [&] {
        return std::runtime_error(file_ + ": '" + name + "' must be an array of " + std::to_string(count) +
                                  " numbers");
    };
    if (!value.is_array() || value.size() != count) throw bad();
    std::vector<float> numbers;
    for (const json& n : value) {
        const auto number = AsFloat(n);
        if (!number) throw bad();
        numbers.push_back(*number);
    }
    return numbers;
}

engine::Vec2 JsonFields::Vec2(std::string_view key) const {
    auto n = Numbers(Member(key), Name(key), 2);
    return {n[0], n[1]};
}

engine::Vec3 JsonFields::Vec3(std::string_view key) const {
    auto n = Numbers(Member(key), Name(key), 3);
    return {n[0], n[1], n[2]};
}

std::vector<engine::Vec3> JsonFields::Vec3List(std::string_view key) const {
    const json& value = Member(key);
    if (!value.is_array()) Fail(key, "must be an array");
    std::vector<engine::Vec3> points;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto n = Numbers(value[i], Name(key) + "[" + std::to_string(i) + "]", 3);
        points.emplace_back(n[0], n[1], n[2]);
    }
    return points;
}

// Reading through Object makes a missing width show up as "machine.bounds.width". Signs are not
// checked, so a negative width passes.
engine::Rect JsonFields::Rect(std::string_view key) const {
    JsonFields r = Object(key);
    return {r.Float("x"), r.Float("y"), r.Float("width"), r.Float("height")};
}

}  // namespace content
