#pragma once
// Reading a whole file that must be a regular one. It is opened without waiting, so a FIFO or a
// device put in a file's place is refused at once instead of hanging the reader, and its size is
// bounded, so no file can take all memory.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// "<path>: <what is wrong>", one line; Missing() when nothing is there at all.
class FileReadError : public std::runtime_error {
public:
    FileReadError(const std::filesystem::path& path, const std::string& problem, bool missing = false);
    bool Missing() const { return missing_; }

private:
    bool missing_;
};

// The bytes of the regular file at `path`, at most `maxBytes` of them. Throws FileReadError.
std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
