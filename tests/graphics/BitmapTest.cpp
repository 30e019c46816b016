/*
 * Takes Bitmap through its ways in and out: PNG files and bytes, raw RGBA pixels and a single
 * filled colour. Failure shows as a null bitmap or a false result, so tests that read pixels
 * assert the bitmap first. The round trip writes a checkerboard into a folder that lives as long
 * as the test and decodes it again, while fixture files supply broken input and other colour
 * types.
 */
#include "platform/graphics/Bitmap.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using graphics::Bitmap;
using graphics::Pixel;

namespace {

std::string fixture(const std::string& name) {
    return std::string(VT_SOURCE_DIR) + "/tests/fixtures/png/" + name;
}

// A folder of its own for each test, removed at the end.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
        // folder's real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "vt-bitmap-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TemporaryFolder() {
        // Given an error_code, remove_all reports a failure there instead of throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

// Builds straight RGBA pixels: even cells are opaque, odd ones have alpha 128, and green and blue
// encode x and y. Pixel (4, 2) is (250, 80, 60, 255). The casts wrap from x = 13, where 260
// becomes 4, and from y = 9.
std::shared_ptr<const Bitmap> checkerboard(std::size_t width, std::size_t height) {
    std::vector<std::uint8_t> pixels;
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            bool dark = (x + y) % 2;
            pixels.insert(pixels.end(), {std::uint8_t(dark ? 10 : 250), std::uint8_t(x * 20),
                                         std::uint8_t(y * 30), std::uint8_t(dark ? 128 : 255)});
        }
    }
    return Bitmap::withPixels(width, height, std::move(pixels));
}

} // namespace

TEST(Bitmap, BadFilesGiveNoBitmap) {
    for (const char* name :
         {"corrupt.png", "truncated.png", "empty.png", "enormous.png", "no-such-file.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Bitmap::decodePNGFile(fixture(name)), nullptr);
    }
    EXPECT_EQ(Bitmap::decodePNGFile(std::string(VT_SOURCE_DIR) + "/tests/fixtures/png"), nullptr); // a folder
    // Begins like the PNG signature but ends after seven bytes, where the signature takes eight.
    const std::uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_EQ(Bitmap::decodePNG(garbage), nullptr);
    EXPECT_EQ(Bitmap::decodePNG({}), nullptr);
}

TEST(Bitmap, WrittenPNGReadsBackPixelForPixel) {
    TemporaryFolder folder;
    auto bitmap = checkerboard(5, 3);
    ASSERT_TRUE(bitmap);
    ASSERT_TRUE(bitmap->writePNGFile(folder.file("board.png")));
    auto decoded = Bitmap::decodePNGFile(folder.file("board.png"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 5u);
    EXPECT_EQ(decoded->height(), 3u);
    // With both end iterators given, std::equal also compares the lengths.
    EXPECT_TRUE(std::equal(decoded->bytes().begin(), decoded->bytes().end(), bitmap->bytes().begin(),
                           bitmap->bytes().end()));
    EXPECT_EQ(decoded->pixel(4, 2), (Pixel{250, 80, 60, 255}));
    // The half-transparent pixel comes back with its colour not scaled by alpha.
    EXPECT_EQ(decoded->pixel(1, 0), (Pixel{10, 20, 0, 128}));

    EXPECT_FALSE(bitmap->writePNGFile(folder.file("missing-folder/board.png")));
    // A filled bitmap stores no bytes and refuses to be written.
    EXPECT_FALSE(Bitmap::filled(2, 2, {1, 2, 3, 4})->writePNGFile(folder.file("filled.png")));
}

TEST(Bitmap, OtherColourTypesDecodeToStraightRGBA) {
    auto grey = Bitmap::decodePNGFile(fixture("grey-alpha.png"));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->pixel(0, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(grey->pixel(1, 0), (Pixel{255, 255, 255, 128}));

    auto palette = Bitmap::decodePNGFile(fixture("palette.png"));
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->pixel(0, 0), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(palette->pixel(1, 0).alpha, 0);
}

TEST(Bitmap, TruncatedCopiesOfAGoodFileNeverDecode) {
    TemporaryFolder folder;
    ASSERT_TRUE(checkerboard(16, 16)->writePNGFile(folder.file("board.png")));
    std::ifstream file(folder.file("board.png"), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The complete data has to decode, or the loop below would pass without proving anything.
    ASSERT_TRUE(Bitmap::decodePNG(data));
    // The last 12 bytes are the IEND chunk, which libpng never needs to see.
    for (std::size_t size = 0; size + 12 < data.size(); ++size)
        EXPECT_EQ(Bitmap::decodePNG(std::span(data.data(), size)), nullptr) << size;
}

TEST(Bitmap, PixelsMustMatchTheSize) {
    // 2 × 2 pixels need 16 bytes, one more than given.
    EXPECT_EQ(Bitmap::withPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_EQ(Bitmap::withPixels(0, 2, {}), nullptr);
    // Width × height × 4 overflows size_t here and still has to be refused.
    EXPECT_EQ(Bitmap::withPixels(SIZE_MAX, SIZE_MAX, {}), nullptr);
    EXPECT_EQ(Bitmap::filled(0, 5, {}), nullptr);
    ASSERT_TRUE(Bitmap::withPixels(1, 2, std::vector<std::uint8_t>(8)));
}

TEST(Bitmap, FilledBitmapAnswersItsPixelEverywhereAtAnySize) {
    // Stored pixels would take 2^20 × 2^20 × 4 bytes, four tebibytes; a filled bitmap answers from
    // its one pixel instead.
    auto huge = Bitmap::filled(1u << 20, 1u << 20, {1, 2, 3, 4});
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->isFilled());
    EXPECT_TRUE(huge->bytes().empty());
    EXPECT_EQ(huge->width(), 1u << 20);
    EXPECT_EQ(huge->pixel(12345, 999999), (Pixel{1, 2, 3, 4}));
}
