#pragma once
// The engine log. Only errors are logged; tests capture the lines instead of printing them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    static void Error(std::string_view message);

    // While a capture lives, error lines go into it rather than to standard error.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<std::string>& Lines() const { return lines_; }
        void Clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<std::string> lines_;
        Capture* previous_;
    };

private:
    static Capture* capture_;
};

}  // namespace engine
