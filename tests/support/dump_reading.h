#pragma once
// Reading a --dump-scene: the line of an object, and the middle of an interface element from
// its rect=(X, Y, W, H), so a script can tap it where a player would.
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace testing_support {

// The first line of a scene dump for the object `name` (that also holds `with`).
inline std::string DumpLine(const std::string& dump, const std::string& name, const std::string& with = "") {
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, name.size() + 2, name + " [") == 0 &&
            line.find(with) != std::string::npos)
            return line;
    }
    return {};
}

struct Point {
    float x, y;
};

// The middle of an interface element, from the rect=(X, Y, W, H) of its dump line.
inline std::optional<Point> Centre(const std::string& dump, const std::string& name) {
    static const std::regex rect(R"( rect=\((-?\d+), (-?\d+), (\d+), (\d+)\))");
    const std::string line = DumpLine(dump, name);
    std::smatch m;
    if (!std::regex_search(line, m, rect)) return std::nullopt;
    return Point{std::stof(m[1]) + std::stof(m[3]) / 2, std::stof(m[2]) + std::stof(m[4]) / 2};
}

}  // namespace testing_support
