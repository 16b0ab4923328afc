#pragma once
// Switches the whole process (C locale and C++ global locale) to a named locale for one test
// and back to "C" afterwards. ok() is false when the machine lacks the locale.
#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace testing_support {

class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) {
        if (!std::setlocale(LC_ALL, name)) return;
        try {
            std::locale::global(std::locale(name));
            ok_ = true;
        } catch (const std::runtime_error&) {
            std::setlocale(LC_ALL, "C");
        }
    }
    ~ScopedLocale() { Restore(); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool ok() const { return ok_; }
    static void Restore() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }

private:
    bool ok_ = false;
};

// The German locale the save format is tested under (comma as the decimal separator).
inline constexpr const char* kGermanLocale = "de_DE.UTF-8";

}  // namespace testing_support
