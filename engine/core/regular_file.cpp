/*
 * Reads a whole file through one descriptor: opens it, checks its kind and size, then reads to the
 * end in pieces of 64 KiB. A failed system call or check is thrown as FileReadError, and the
 * descriptor closes itself whichever way the function ends.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

FileReadError::FileReadError(const std::filesystem::path& path, const std::string& problem, bool missing)
    : std::runtime_error(path.string() + ": " + problem), missing_(missing) {}

std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    const Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        // Saved first, because building the message may change errno.
        const int error = errno;
        throw FileReadError(path, std::string("cannot be read: ") + std::strerror(error), error == ENOENT);
    }
    struct stat status {};
    // Asks about the open descriptor rather than the path, so the file checked is the file read
    // even if the path is replaced in between.
    if (fstat(file.fd, &status) != 0)
        throw FileReadError(path, std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode)) throw FileReadError(path, "is not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        throw FileReadError(path, "is larger than " + std::to_string(maxBytes) + " bytes");

    std::string text;
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = read(file.fd, buffer, sizeof buffer);
        // A signal interrupted the read before any bytes arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileReadError(path, std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) return text;
        // It may have grown since it was measured.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes)
            throw FileReadError(path, "is larger than " + std::to_string(maxBytes) + " bytes");
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace engine
