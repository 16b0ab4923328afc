/*
 * Encodes pictures read back from the GPU and writes them as PNG files, either on the spot or
 * through std::async. Both ways open the target first and then share EncodeInto, which hands back
 * failure text, or an empty string on success. WritePng throws that text to its caller at once,
 * while ScreenshotWriter leaves it in a future until Finish collects it.
 */
#include "engine/platform/sdl/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>

#include "engine/core/background_work.h"
#include "engine/platform/sdl/png_file.h"

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void CannotWrite(const std::string& path) {
    throw std::runtime_error("cannot write screenshot " + path);
}

File Open(const std::string& path) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) CannotWrite(path);
    return file;
}

// Every byte out and the file closed, or the reason why not.
std::string WriteAll(File file, std::span<const std::uint8_t> bytes) {
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // fclose may change errno, so the reason for a short write is kept before the file is closed.
    const int writeError = errno;
    // Buffered bytes may reach the disk only at the close, so its result counts too. release()
    // gives up ownership first, or FileCloser would close the file a second time.
    if (std::fclose(file.release()) != 0 || !written) return std::strerror(written ? errno : writeError);
    return {};
}

// `image` encoded into the opened `file`: empty, or what went wrong, naming the file.
std::string EncodeInto(File file, const Screenshot& image, const std::string& path) {
    if (std::string why = WriteAll(std::move(file), EncodePng(image)); !why.empty())
        return "cannot write screenshot " + path + ": " + why;
    return {};
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Screenshot& image) {
    if (image.pixels.empty()) throw std::runtime_error("cannot encode an empty screenshot");
    // The image's rows run bottom first: the file's first row is its last.
    const auto* top = reinterpret_cast<const std::uint8_t*>(
        image.pixels.data() + static_cast<std::size_t>(image.height - 1) * image.width);
    // The stride is in bytes at four per pixel: a picture 100 wide steps by -400, from the last
    // stored row back to row 0.
    return PngAsStb(top, -static_cast<std::ptrdiff_t>(image.width) * 4, image.width, image.height);
}

void WritePng(const Screenshot& image, const std::string& path) {
    if (std::string failure = EncodeInto(Open(path), image, path); !failure.empty())
        throw std::runtime_error(failure);
}

void ScreenshotWriter::Write(Screenshot image, const std::string& path) {
    File file = Open(path);
    pending_.push_back(std::async(
        kBackgroundLaunch, [image = std::move(image), path, file = std::move(file)]() mutable -> std::string {
            // A std::exception left in the future would come out of get() and cut Finish's loop
            // short, so it becomes text like other failures.
            try {
                return EncodeInto(std::move(file), image, path);
            } catch (const std::exception& e) {
                return e.what() + std::string(" (") + path + ")";
            }
        }));
}

std::vector<std::string> ScreenshotWriter::Finish() {
    std::vector<std::string> failures;
    for (auto& written : pending_)
        if (std::string why = written.get(); !why.empty()) failures.push_back(std::move(why));
    // A future gives its result once, so spent ones are dropped before Finish can run again, as it
    // does from the destructor.
    pending_.clear();
    return failures;
}

ScreenshotWriter::~ScreenshotWriter() {
    Finish();
}

}  // namespace engine
