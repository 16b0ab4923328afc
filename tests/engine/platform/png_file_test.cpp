// The screenshots' PNG files against stb_image_write's own (the Debian library the game used
// to write them with): the same bytes, for pictures that take each of its paths.
#include "engine/platform/sdl/png_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/sdl/screenshot.h"
#include "tests/support/temp_dir.h"

// stb_image_write's library functions (declared in its implementation part only).
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int length, int* outLength, int quality);
// The stride is the number of bytes from one row to the next. The result is a heap buffer of
// *outLength bytes, which the caller frees.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride, int width,
                                                int height, int channels, int* outLength);

namespace {

using engine::Color32;
using engine::Screenshot;
using Bytes = std::vector<std::uint8_t>;

// Takes its input by value because stb wants a pointer to non-const bytes. The stream is copied
// out so that stb's buffer can be freed here.
Bytes StbDeflate(Bytes data, int quality) {
    int length = 0;
    unsigned char* z = stbi_zlib_compress(data.data(), static_cast<int>(data.size()), &length, quality);
    Bytes out(z, z + length);
    std::free(z);
    return out;
}

// stb's file of the picture, top row first.
Bytes StbPng(const Screenshot& image) {
    std::vector<Color32> topDown;
    // A Screenshot's row 0 is the bottom one while a PNG starts at the top, so the rows are
    // gathered from height - 1 down to 0.
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) topDown.push_back(image.At(x, y));
    int length = 0;
    // Each Color32 is read as four bytes in a row, hence 4 channels and a stride of width * 4: 388
    // bytes for the picture 97 wide.
    unsigned char* png = stbi_write_png_to_mem(reinterpret_cast<const unsigned char*>(topDown.data()),
                                               image.width * 4, image.width, image.height, 4, &length);
    Bytes out(png, png + length);
    std::free(png);
    return out;
}

// The generator starts from the same seed for each picture, so a picture is the same in every run
// and does not depend on the cases before it. `pixel` is a plain function pointer, so only lambdas
// without captures fit.
Screenshot Picture(int width, int height, Color32 (*pixel)(int x, int y, std::mt19937& rng)) {
    Screenshot image{width, height, {}};
    std::mt19937 rng(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(pixel(x, y, rng));
    return image;
}

// Keeps the low 8 bits, so larger values wrap: 86 * 3 = 258 becomes 2.
std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(v);
}

TEST(PngFile, TheSameBytesAsStbForPicturesOfEveryKind) {
    const struct {
        const char* what;
        Screenshot image;
    } cases[] = {
        {"one pixel", Picture(1, 1,
                              [](int, int, std::mt19937&) {
                                  return Color32{9, 200, 31, 255};
                              })},
        {"one flat colour", Picture(64, 40,
                                    [](int, int, std::mt19937&) {
                                        return Color32{30, 60, 90, 255};
                                    })},
        {"gradients (each filter wins somewhere)",
         Picture(97, 61,
                 [](int x, int y, std::mt19937&) {
                     return Color32{Byte(x * 3), Byte(y * 5), Byte(x + y), 255};
                 })},
        {"noise, stored uncompressed",
         Picture(50, 30,
                 [](int, int, std::mt19937& r) {
                     // Braces evaluate their elements left to right, so the four draws always land
                     // in the same channels. Alpha varies here too.
                     return Color32{Byte(static_cast<int>(r())), Byte(static_cast<int>(r())),
                                    Byte(static_cast<int>(r())), Byte(static_cast<int>(r()))};
                 })},
        {"speckles on flat ground (short and long matches)",
         Picture(300, 200,
                 [](int x, int y, std::mt19937& r) {
                     // About one pixel in 13 is a speckle. The ground changes only every 37
                     // columns and every 11 rows, which leaves long runs between them.
                     return r() % 13 == 0 ? Color32{Byte(static_cast<int>(r())), 40, 40, 255}
                                          : Color32{Byte(x / 37), 120, Byte(y / 11), 255};
                 })},
        {"rows wider than the 32K window",
         Picture(9000, 6,
                 [](int x, int y, std::mt19937&) {
                     // A row takes 36000 bytes, so the same pixel one row up lies beyond the
                     // window. Red repeats every 251 pixels and blue counts the repeats, from 0 to
                     // 35.
                     return Color32{Byte(x % 251), Byte(y), Byte(x / 251), 255};
                 })},
    };
    for (const auto& c : cases) {
        const Bytes ours = engine::EncodePng(c.image);
        EXPECT_TRUE(ours == StbPng(c.image)) << c.what << ": " << ours.size() << " bytes";
    }
}

TEST(PngFile, DeflateGivesStbsStreamAtEachQualityAndLength) {
    std::mt19937 rng(3);
    // Lengths of nothing, below, at and just above the shortest deflate match of three bytes, then
    // a run of zeros more than twice as long as the window.
    std::vector<Bytes> inputs = {{}, {1}, {1, 2, 3}, {0, 0, 0, 0}, Bytes(70000, 0)};
    Bytes text;
    const std::string words[] = {"carpet ", "dust ", "clean ", "machine ", "shine "};
    for (int i = 0; i < 20000; ++i) {
        const std::string& word = words[rng() % 5];
        text.insert(text.end(), word.begin(), word.end());
    }
    inputs.push_back(text);
    // Random bytes repeated from as far back as a match may reach (32767), and from one further.
    Bytes far(40000);
    for (std::size_t i = 0; i < far.size(); ++i) {
        if (i < 3000) far[i] = Byte(static_cast<int>(rng()));
        // Bytes 32767 to 33066 repeat bytes 0 to 299, and bytes 35000 to 35299 repeat bytes 2232
        // to 2531. Both sources lie within the 3000 random bytes, and what is not filled stays
        // zero.
        if (i >= 32767 && i < 33067) far[i] = far[i - 32767];
        if (i >= 35000 && i < 35300) far[i] = far[i - 32768];
    }
    inputs.push_back(far);
    // Short matches among literals, tens of thousands of them: the codes are written beside the
    // matching, a batch at a time.
    Bytes mixed(200000);
    // With 16 values there are 4096 strings of three bytes, so a given one turns up about eight
    // times in a 32K window, while long repeats stay rare.
    for (std::uint8_t& b : mixed) b = Byte(static_cast<int>(rng() % 16));
    inputs.push_back(mixed);
    for (int quality : {1, 8, 12})
        for (const Bytes& input : inputs)
            EXPECT_TRUE(engine::DeflateAsStb(input, quality) == StbDeflate(input, quality))
                << input.size() << " bytes at quality " << quality;
}

// Reads the raw bytes, whitespace included. A file that cannot be opened gives an empty result.
Bytes FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Failures arrive in two ways: a file that cannot be opened throws from Write, while one that
// fails during writing is listed by Finish.
TEST(ScreenshotWriterTest, WritesWhatWritePngWritesAndReportsEachFailureOnce) {
    testing_support::TempDataDir dir;
    const Screenshot image = Picture(120, 80, [](int x, int y, std::mt19937&) {
        return Color32{Byte(x), Byte(y), 7, 255};
    });
    engine::WritePng(image, (dir / "direct.png").string());
    engine::ScreenshotWriter writer;
    writer.Write(image, (dir / "beside.png").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "beside.png")) << "the file is made at once";
    // A folder that does not exist fails at once, naming the file, as WritePng does.
    try {
        writer.Write(image, "/nonexistent-folder/shot.png");
        // Reached only if Write did not throw; it marks the test failed but lets the remaining
        // checks run.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write screenshot /nonexistent-folder/shot.png");
    }
    // A device with no room takes the file and fails the write.
    const bool full = std::filesystem::exists("/dev/full");
    if (full) writer.Write(image, "/dev/full");
    // The contents are compared only after Finish, since Write promises no more than that the file
    // exists.
    const std::vector<std::string> failures = writer.Finish();
    EXPECT_EQ(FileBytes(dir / "beside.png"), FileBytes(dir / "direct.png"));
    // Two unreadable files would compare equal above; matching stb's bytes also shows that the
    // file has contents.
    EXPECT_EQ(FileBytes(dir / "direct.png"), StbPng(image));
    // The missing folder was already reported by the exception, so only the full device counts.
    // The assertion stops the test before failures[0] could be read from an empty list.
    ASSERT_EQ(failures.size(), full ? 1u : 0u);
    if (full) {
        // Searching back from position 0 can match only at the start, so this checks the prefix
        // and leaves the reason after it open.
        EXPECT_EQ(failures[0].rfind("cannot write screenshot /dev/full: ", 0), 0u) << failures[0];
    }
    // Finish hands its failures over, so a second call has none left to report.
    EXPECT_TRUE(writer.Finish().empty());
}

}  // namespace
