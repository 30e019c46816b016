/*
 * Tests the player that loads an animation file, reports its duration and canvas, and rasterises
 * it at a progress between 0 and 1 into RGBA bytes. Playable input comes from the fixtures, and
 * malformed input is written into a temporary folder. Colour overrides are set by key path and
 * judged by sampling fixed points of dot.json: (50, 50) lies in the filled ball and (80, 50) on
 * its stroked ring. Several tests draw before and after a change, since an override must also
 * reach frames that were already drawn.
 */
#include "platform/lottie/Player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using lottie::ColorOverride;
using lottie::Player;
using lottie::Scaling;

namespace {

const std::string fixtures = VT_SOURCE_DIR "/tests/fixtures/lottie/";

// Gives an empty string when the file cannot be opened, so a missing fixture does not fail here
// but in the test that uses the text.
std::string readFixture(const std::string& name) {
    std::ifstream file(fixtures + name, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Owns a fresh folder and deletes it with its contents on destruction. Paths from write are usable
// only while the object lives, so tests declare it before the cases that hold them.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vt-lottie-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string.
        m_path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(m_path); }
    std::string write(const std::string& name, const std::string& contents) const {
        std::string path = m_path + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the contents are
        // on disk before the path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    const std::string& path() const { return m_path; }

  private:
    std::string m_path;
};

using Pixel = std::array<int, 4>;

// Expects rows without padding and does no bounds check: x must stay below width and y below the
// height. A buffer with a wider stride needs its own lookup, as in the byte-order test.
Pixel pixelAt(const std::vector<std::uint8_t>& rgba, std::size_t width, std::size_t x, std::size_t y) {
    const std::uint8_t* p = rgba.data() + (y * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool allTransparent(const std::vector<std::uint8_t>& rgba) {
    return std::all_of(rgba.begin(), rgba.end(), [](std::uint8_t byte) { return byte == 0; });
}

// Counts exact matches, so blended edge pixels are left out. The loop bound drops an incomplete
// pixel at the end instead of reading past the buffer.
std::size_t countPixels(const std::vector<std::uint8_t>& rgba, Pixel wanted) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        count += Pixel{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]} == wanted;
    return count;
}

const auto red = graphics::Color::colorWithRed(1, 0, 0, 1);
const auto green = graphics::Color::colorWithRed(0, 1, 0, 1);
const auto blue = graphics::Color::colorWithRed(0, 0, 1, 1);
// These are fully opaque, so their bytes are the same with or without premultiplied alpha;
// half-transparent pixels are checked by hand where they occur.
constexpr Pixel white{255, 255, 255, 255};
constexpr Pixel opaqueRed{255, 0, 0, 255};
constexpr Pixel opaqueGreen{0, 255, 0, 255};
constexpr Pixel opaqueBlue{0, 0, 255, 255};

// A small header with the given frame rate and points; the rest is a valid, empty animation.
std::string header(const std::string& fields) {
    // The fields are pasted in as bare JSON members, with no comma at the end because one follows
    // here. They must not be empty, or two commas would meet and the text would no longer be JSON.
    return R"({"v":"5.5.2",)" + fields + R"(,"w":100,"h":100,"nm":"h","ddd":0,"assets":[],"layers":[]})";
}

} // namespace

TEST(Player, FilesThatCannotPlayGiveAnEmptyPlayer) {
    TemporaryFolder folder;
    std::string dot = readFixture("dot.json");
    struct Case {
        const char* name;
        std::string path;
    };
    // Runs from paths that cannot be read, through text that is not JSON, to JSON that parses but
    // lacks a usable frame rate, frame range or canvas. The one-byte case cuts dot.json just
    // before its last closing brace, so everything else in it is intact.
    const Case cases[] = {
        {"missing", folder.path() + "/absent.json"},
        {"a folder", folder.path()},
        {"empty", folder.write("empty.json", "")},
        {"not JSON", folder.write("text.json", "this is not an animation")},
        {"truncated", folder.write("truncated.json", dot.substr(0, dot.size() / 2))},
        {"truncated by one byte", folder.write("short.json", dot.substr(0, dot.rfind('}')))},
        {"JSON array", folder.write("array.json", "[1, 2, 3]")},
        {"JSON object, not Lottie", folder.write("object.json", R"({"name": "x", "layers": 3})")},
        {"no layers",
         folder.write("nolayers.json", R"({"v":"5.5.2","fr":30,"ip":0,"op":60,"w":100,"h":100})")},
        {"frame rate 0", folder.write("fr0.json", header(R"("fr":0,"ip":0,"op":60)"))},
        {"negative frame rate", folder.write("frneg.json", header(R"("fr":-30,"ip":0,"op":60)"))},
        {"no out-point", folder.write("noop.json", header(R"("fr":30,"ip":0)"))},
        {"zero out-point", folder.write("op0.json", header(R"("fr":30,"ip":0,"op":0)"))},
        {"out-point before in-point", folder.write("back.json", header(R"("fr":30,"ip":30,"op":10)"))},
        {"zero width",
         folder.write("w0.json", R"({"v":"5.5.2","fr":30,"ip":0,"op":60,"w":0,"h":100,"layers":[]})")},
        {"negative width",
         folder.write("wneg.json", R"({"v":"5.5.2","fr":30,"ip":0,"op":60,"w":-100,"h":100,"layers":[]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player player(c.path);
        EXPECT_FALSE(player.isLoaded());
        EXPECT_EQ(player.duration(), 0.0);
        EXPECT_EQ(player.canvasSize(), graphics::Size{});
        // An empty player still records overrides, so the list reads the same whether or not the
        // file could be loaded.
        player.setColorValue("**.Color", red);
        EXPECT_EQ(player.colorOverrides().size(), 1u);
        // Filled with a non-zero byte so that the check below proves render cleared the buffer;
        // one that started at zero would pass even if render did nothing.
        std::vector<std::uint8_t> rgba(16 * 16 * 4, 0xAB);
        player.render(0.5, rgba.data(), 16, 16, 16 * 4, Scaling::AspectFit);
        EXPECT_TRUE(allTransparent(rgba));
    }
}

TEST(Player, DurationIsFrameCountOverFrameRate) {
    TemporaryFolder folder;
    struct Case {
        std::string path;
        double duration;
        graphics::Size canvas;
    };
    // Duration is out-point minus in-point over the frame rate. For ripple.json that is 361 / 60,
    // about 6.017 seconds; for late.json it is (70 - 10) / 30 = 2, so a late in-point shortens the
    // pass.
    const Case cases[] = {
        {fixtures + "dot.json", 2.0, {100, 100}},           // 60 frames at 30 fps
        {fixtures + "ripple.json", 361.0 / 60, {800, 600}}, // rlottie's own duration() says 6.0
        {fixtures + "loader.json", 50.0 / 30, {80, 80}},
        {folder.write("late.json", header(R"("fr":30,"ip":10,"op":70)")), 2.0, {100, 100}},
        {folder.write("nofr.json", header(R"("ip":0,"op":60)")), 1.0, {100, 100}}, // rlottie reads 60 fps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Player player(c.path);
        ASSERT_TRUE(player.isLoaded());
        EXPECT_DOUBLE_EQ(player.duration(), c.duration);
        EXPECT_EQ(player.canvasSize(), c.canvas);
    }
}

TEST(Player, RendersPremultipliedRgbaInByteOrder) {
    Player player(fixtures + "dot.json");
    // Padding between rows stays as it was.
    const std::size_t width = 100, height = 100, stride = width * 4 + 8;
    // A row is 408 bytes, of which 400 are pixels. The fill value makes stray writes visible:
    // bytes 400 and 407, checked at the end, are the first and last padding bytes of the first
    // row.
    std::vector<std::uint8_t> rgba(stride * height, 0x5A);
    player.render(0, rgba.data(), width, height, stride, Scaling::AspectFit);
    auto at = [&](std::size_t x, std::size_t y) {
        const std::uint8_t* p = rgba.data() + y * stride + x * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(50, 50), white);      // ball fill
    // Pure blue also settles the channel order: with red and blue swapped, this pixel would read
    // as opaque red.
    EXPECT_EQ(at(80, 50), opaqueBlue); // ring
    Pixel square = at(10, 10);         // red at half opacity, premultiplied
    // Half of 255 is 127.5, so either rounding is accepted. Without premultiplying, red would stay
    // at 255 and only alpha would be halved.
    EXPECT_NEAR(square[0], 128, 1);
    EXPECT_EQ(square[1], 0);
    EXPECT_EQ(square[2], 0);
    EXPECT_NEAR(square[3], 128, 1);
    EXPECT_EQ(at(95, 95), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(rgba[width * 4], 0x5A);
    EXPECT_EQ(rgba[stride - 1], 0x5A);
}

TEST(Player, ScalingFitsStretchesOrCovers) {
    Player player(fixtures + "dot.json");
    // Twice as wide as high: fitting leaves 50 pixels empty on each side.
    auto fit = player.render(0, 200, 100, Scaling::AspectFit);
    EXPECT_EQ(pixelAt(fit, 200, 100, 50), white);
    // The fitted canvas starts at column 50, so x = 130 is canvas column 80, on the ring. Column
    // 25 falls in the empty band.
    EXPECT_EQ(pixelAt(fit, 200, 130, 50), opaqueBlue);
    EXPECT_EQ(pixelAt(fit, 200, 25, 10), (Pixel{0, 0, 0, 0}));
    auto fill = player.render(0, 200, 100, Scaling::Fill);
    EXPECT_EQ(pixelAt(fill, 200, 100, 50), white);
    EXPECT_EQ(pixelAt(fill, 200, 130, 50), white); // the ball is stretched to 120 pixels wide
    // Stretching halves x on the way back to the canvas: column 25 is 12.5, inside the corner
    // square that was out of reach when fitted.
    EXPECT_NE(pixelAt(fill, 200, 25, 10), (Pixel{0, 0, 0, 0}));
    // Covering doubles the canvas and cuts 50 rows off the top and the bottom: the corner square
    // is gone, the ring reaches 40 pixels from the side.
    auto cover = player.render(0, 200, 100, Scaling::AspectFill);
    EXPECT_EQ(pixelAt(cover, 200, 100, 50), white);
    // A point maps back to the canvas as (x / 2, (y + 50) / 2), so (40, 50) is (20, 50), the left
    // side of the ring, and (5, 50) is (2.5, 50), outside it.
    EXPECT_EQ(pixelAt(cover, 200, 40, 50), opaqueBlue);
    EXPECT_EQ(pixelAt(cover, 200, 5, 50), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(cover, 200, 10, 10), (Pixel{0, 0, 0, 0}));
}

TEST(Player, KeyPathsReachFillsAndStrokesOfTheNodesTheyName) {
    struct Case {
        const char* keyPath;
        Pixel fill;
        Pixel ring;
    };
    // A single star stands for one name, while two stars can span several, here both Dot and Ball.
    // The path must end in Color and name a fill or stroke before it, directly or by wildcard.
    // Letter case counts, and an empty part between two dots matches nothing.
    const Case cases[] = {
        {"Dot.Ball.Ball Fill.Color", opaqueRed, opaqueBlue},
        {"Dot.Ball.Ball Stroke.Color", white, opaqueRed},
        {"**.Ball Fill.Color", opaqueRed, opaqueBlue},
        {"Dot.*.Ball Fill.Color", opaqueRed, opaqueBlue},
        {"*.Ball.*.Color", opaqueRed, opaqueRed},
        {"Dot.**.Color", opaqueRed, opaqueRed},
        {"**.Color", opaqueRed, opaqueRed},
        // Reaching nothing:
        {"Dot.Ball.Ball Fill", white, opaqueBlue},
        {"Dot.Ball.Ball Fill.Opacity", white, opaqueBlue},
        {"Color", white, opaqueBlue},
        {"dot.Ball.Ball Fill.Color", white, opaqueBlue},
        {"Dot.Ball.Color", white, opaqueBlue},
        {"Dot..Ball Fill.Color", white, opaqueBlue},
        {"Dot.Ball.Ball Fill..Color", white, opaqueBlue},
        {"", white, opaqueBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyPath);
        // A new player for each case, because overrides stay in a player's list and would colour
        // the cases after it.
        Player player(fixtures + "dot.json");
        player.setColorValue(c.keyPath, red);
        auto rgba = player.render(0, 100, 100, Scaling::AspectFit);
        EXPECT_EQ(pixelAt(rgba, 100, 50, 50), c.fill);
        EXPECT_EQ(pixelAt(rgba, 100, 80, 50), c.ring);
    }
}

TEST(Player, ColourSetAfterTheFirstDrawShows) {
    // ripple.json's layers never animate, and the same frame is drawn again: rlottie alone would
    // keep the first colours in both cases.
    for (const char* name : {"ripple.json", "dot.json"}) {
        SCOPED_TRACE(name);
        Player player(fixtures + name);
        // This draw is what makes the test meaningful: it lets the renderer settle on the file's
        // own colours before the override arrives.
        auto before = player.render(0.5, 400, 300, Scaling::AspectFit);
        ASSERT_EQ(countPixels(before, opaqueRed), 0u);
        player.setColorValue("**.Color", red);
        auto tinted = player.render(0.5, 400, 300, Scaling::AspectFit);
        EXPECT_GT(countPixels(tinted, opaqueRed), 20u);
        player.setColorValue("**.Color", green);
        auto retinted = player.render(0.5, 400, 300, Scaling::AspectFit);
        EXPECT_EQ(countPixels(retinted, opaqueRed), 0u);
        // Same frame and same shapes, so the second colour must cover exactly as many pixels as
        // the first; a smaller count would mean that some nodes kept the old one.
        EXPECT_EQ(countPixels(retinted, opaqueGreen), countPixels(tinted, opaqueRed));
    }
}

TEST(Player, LatestOverrideWinsAndTheListKeepsThatOrder) {
    Player player(fixtures + "dot.json");
    player.setColorValue("**.Color", red);
    // Both paths reach the fill and the later one wins there; the ring is reached by the first
    // alone and stays red.
    player.setColorValue("Dot.Ball.Ball Fill.Color", green);
    auto first = player.render(0, 100, 100, Scaling::AspectFit);
    EXPECT_EQ(pixelAt(first, 100, 50, 50), opaqueGreen);
    EXPECT_EQ(pixelAt(first, 100, 80, 50), opaqueRed);

    // Setting "**" again makes it the latest, over the fill too, also after the rebuild.
    player.setColorValue("**.Color", blue);
    auto second = player.render(0, 100, 100, Scaling::AspectFit);
    EXPECT_EQ(pixelAt(second, 100, 50, 50), opaqueBlue);
    EXPECT_EQ(pixelAt(second, 100, 80, 50), opaqueBlue);
    // Setting a known path again moves its entry to the end instead of adding a third, so
    // replaying the list in order gives the same picture.
    EXPECT_EQ(player.colorOverrides(),
              (std::vector<ColorOverride>{{"Dot.Ball.Ball Fill.Color", green}, {"**.Color", blue}}));
}

TEST(Player, AnimatedFileDrawsDifferentFramesAcrossThePass) {
    Player player(fixtures + "loader.json");
    auto start = player.render(0, 80, 80, Scaling::AspectFit);
    auto middle = player.render(0.5, 80, 80, Scaling::AspectFit);
    // Guards the comparison after it: two frames could also differ because one of them is blank.
    EXPECT_FALSE(allTransparent(start));
    EXPECT_NE(start, middle);
    // Out-of-range progress clamps rather than reading past the pass.
    EXPECT_EQ(player.render(-3, 80, 80, Scaling::AspectFit), start);
    // NaN compares false with both limits, so clamping by comparison alone may let it through; it
    // has to count as the start.
    EXPECT_EQ(player.render(std::nan(""), 80, 80, Scaling::AspectFit), start);
    // Past the end means the last frame. Progress does not wrap here, so looping has to be worked
    // out before render is called.
    EXPECT_EQ(player.render(7, 80, 80, Scaling::AspectFit), player.render(1, 80, 80, Scaling::AspectFit));
}
