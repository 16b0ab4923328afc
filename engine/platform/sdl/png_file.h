#pragma once
// The PNG files stb_image_write makes, byte for byte, in a fraction of its time: the game's
// screenshots stay the same files. stb picks each row's filter by the least sum of the
// filtered bytes (done here for bands of rows side by side) and deflates the whole in one
// block of fixed Huffman codes, with 3-byte hashes into 16384 buckets of recent positions and
// one-step lazy matching (done here with word-wide comparisons, fixed buckets and code tables).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// stb's compression level, which its PNG writer uses unless told otherwise.
inline constexpr int kStbPngQuality = 8;

// The zlib stream (header, deflate data, Adler-32) stb's compressor makes of `data` at
// `quality` (a bucket keeps the 2 * quality most recent positions, at least 10).
std::vector<std::uint8_t> DeflateAsStb(std::span<const std::uint8_t> data, int quality);

// The PNG file of `height` rows of `width` RGBA pixels, top row first: the first at `top`,
// each next `stride` bytes on (negative for rows stored bottom first).
std::vector<std::uint8_t> PngAsStb(const std::uint8_t* top, std::ptrdiff_t stride, int width, int height);

}  // namespace engine
