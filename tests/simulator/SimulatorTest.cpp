// The simulator as a user runs it: the built program on a script, in a folder of its own.
#include "platform/graphics/Bitmap.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

const std::string simulator = VT_BINARY_DIR "/bin/vantorilex-springboard";

// The result of one run. A status of -1 means that the program could not be started or did not
// exit normally, for example because a signal ended it, so it cannot be mistaken for a real exit
// status.
struct Outcome {
    int status = -1;
    std::string output;
    std::string errors;
};

std::string readFile(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class SimulatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in this string with the name it chose, so the string
        // must be writable and holds the folder's path afterwards.
        std::string pattern = (fs::temp_directory_path() / "vt-simulator-test-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes `script` to script.scenario in the test's folder and runs the simulator there.
    Outcome run(const std::string& arguments, const std::string& script) {
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the simulator starts.
        std::ofstream(folder / "script.scenario") << script;
        // The shell changes into the test's folder first, so relative names in scripts and options
        // stay inside it. The arguments are left unquoted on purpose of splitting: the shell makes
        // separate words of them and turns '' into an empty argument. Errors go to a file because
        // popen carries standard output only.
        const std::string command =
            "cd '" + folder.string() + "' && '" + simulator + "' " + arguments + " 2> errors.txt";
        Outcome result;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return result;
        char buffer[4096];
        // Output is read to its end before pclose; otherwise a program with much to say could
        // block on a full pipe or lose its reader.
        while (std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
            result.output.append(buffer, count);
        const int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.errors = readFile(folder / "errors.txt");
        return result;
    }

    fs::path folder;
};

// The limits leave room for blending at the edges: a pixel counts as green without being exactly
// the override colour, as long as red and blue stay low.
bool isGreen(graphics::Pixel p) {
    return p.green > 150 && p.red < 90 && p.blue < 90;
}

} // namespace

TEST_F(SimulatorTest, ASnapshotShowsTheBackdropWithTheTintedAnimationOverIt) {
    // The script takes three pictures: one right after launch, one half a second after a
    // notification arrives at 5 seconds, and one a second after unlocking. The raw string is
    // passed on as it stands, so its quotes belong to the scenario's own syntax.
    const Outcome result = run("--screen 375x812@1 script.scenario", R"(launch
setting responsiveOverride yes
setting overrideColor "#00ff00"
snapshot dark.png
wait 5
publish com.example.ocean Ocean "High tide"
wait 0.5
snapshot backdrop.png
unlock
wait 1
snapshot home.png
)");
    ASSERT_EQ(result.status, 0) << result.errors;

    auto dark = graphics::Bitmap::decodePNGFile((folder / "dark.png").string());
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->width(), 375u);
    EXPECT_EQ(dark->height(), 812u);
    // A pixel is tested at each 13th column and row, which is enough for a picture that must be
    // entirely black.
    for (std::size_t y = 0; y < dark->height(); y += 13)
        for (std::size_t x = 0; x < dark->width(); x += 13)
            ASSERT_EQ(dark->pixel(x, y), (graphics::Pixel{0, 0, 0, 255})) << "the display is off";

    auto backdrop = graphics::Bitmap::decodePNGFile((folder / "backdrop.png").string());
    ASSERT_TRUE(backdrop);
    std::size_t black = 0, green = 0;
    for (std::size_t y = 0; y < backdrop->height(); ++y) {
        for (std::size_t x = 0; x < backdrop->width(); ++x) {
            const graphics::Pixel p = backdrop->pixel(x, y);
            // The comparison adds 1 or 0, so this counts the pixels that are exactly opaque black.
            black += p == graphics::Pixel{0, 0, 0, 255};
            green += isGreen(p);
        }
    }
    const std::size_t all = backdrop->width() * backdrop->height();
    // With 375 by 812 pixels there are 304500 in all, so more than 274050 must be black.
    // Multiplying before dividing keeps the integer arithmetic from rounding the share down to 0.
    EXPECT_GT(black, all * 9 / 10) << "the black backdrop";
    EXPECT_GT(green, 100u) << "particles in the override colour";

    // Unlocking ends it: the home screen shows again, its particles faded out.
    auto home = graphics::Bitmap::decodePNGFile((folder / "home.png").string());
    ASSERT_TRUE(home);
    std::size_t lit = 0;
    // Steps of 7 give 54 columns and 116 rows, or 6264 samples. The limit below works out as 53 *
    // 116 * 9 / 10 = 5533, so a few black pixels in the home screen do no harm.
    for (std::size_t y = 0; y < home->height(); y += 7)
        for (std::size_t x = 0; x < home->width(); x += 7)
            lit += home->pixel(x, y) != graphics::Pixel{0, 0, 0, 255};
    EXPECT_GT(lit, (home->width() / 7) * (home->height() / 7) * 9 / 10);
}

TEST_F(SimulatorTest, RecordingWritesNumberedFramesWhileTimeMoves) {
    const Outcome result = run("--screen 100x200@1 script.scenario", R"(launch
wait 5
unlock
publish com.example.berry Berry Ripe
record frames 0.5 10
state
)");
    ASSERT_EQ(result.status, 0) << result.errors;
    // Half a second at 10 frames a second makes 5 pictures, numbered from 1, so a sixth would mean
    // one frame too many.
    for (int frame = 1; frame <= 5; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.png", frame);
        EXPECT_TRUE(graphics::Bitmap::decodePNGFile((folder / "frames" / name).string())) << name;
    }
    EXPECT_FALSE(fs::exists(folder / "frames" / "frame-00006.png"));
    const auto first = graphics::Bitmap::decodePNGFile((folder / "frames" / "frame-00001.png").string());
    const auto last = graphics::Bitmap::decodePNGFile((folder / "frames" / "frame-00005.png").string());
    ASSERT_TRUE(first && last);
    EXPECT_FALSE(std::ranges::equal(first->bytes(), last->bytes())) << "the animation moved";
    // Recording moves the simulated clock on: it starts after the 5 second wait, so the state line
    // is stamped 5.500.
    EXPECT_NE(result.output.find("5.500 state showing=1"), std::string::npos) << result.output;
}

TEST_F(SimulatorTest, ASecondRunOnTheSameRootIsARestartThatKeepsTheFiles) {
    // The folder given as root outlives the process, so both the installed data and the changed
    // setting are there for the second run.
    const Outcome first = run("--root phone script.scenario", "launch\nsetting sbenabled no\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_TRUE(fs::exists(folder / "phone/Library/Vantorilex/particles/animation.json")) << "data installed";
    EXPECT_TRUE(
        fs::exists(folder / "phone/var/mobile/Library/Preferences/com.qelvo.VantorilexSettings.plist"));

    const Outcome second =
        run("--root phone script.scenario", "launch\nwait 5\nunlock\npublish com.example.berry Berry Ripe\n");
    ASSERT_EQ(second.status, 0) << second.errors;
    // The second run's clock begins at 0 again, hence 5.000 after its wait. The line that must be
    // missing below is how the output shows that the stored "no" was read.
    EXPECT_NE(second.output.find("5.000 [Tovik] showing..."), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("unlocked & sb"), std::string::npos) << "sbenabled stayed off";
}

TEST_F(SimulatorTest, BadOptionsStopWithStatusTwoAndTheUsage) {
    // The script name is valid and comes first, so each entry alone is the reason for the failure;
    // the last one counts as a second script. The empty output shows that the state command was
    // not run.
    for (const char* options :
         {"--bogus", "--root", "--system eleven", "--system 9", "--screen 375x812", "--screen 0x812@3",
          "--screen 100000x100000@3", "--without", "--root ''", "extra.scenario"}) {
        const Outcome result = run("script.scenario " + std::string(options), "state\n");
        EXPECT_EQ(result.status, 2) << options;
        EXPECT_TRUE(result.output.empty()) << options;
        EXPECT_NE(result.errors.find("usage: vantorilex-springboard"), std::string::npos) << options;
    }
    // The helper always writes script.scenario, so the name asked for here does not exist. The
    // message is compared whole, which also shows that no usage text is added in this case.
    const Outcome unreadable = run("absent.scenario", "");
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.errors, "vantorilex-springboard: cannot read the script absent.scenario\n");
}

TEST_F(SimulatorTest, ACommandThatCannotRunStopsTheScriptWithItsLineNumber) {
    const char* lines[] = {
        "launch", // a second time
        "fly",
        "wait",
        "wait -1",
        "wait soon",
        "wait 1e9",
        "app",
        "app nil",
        "app com.a icon",
        "app com.a colour red",
        "app com.a notifications maybe",
        "publish a b",
        "publish a b c -1",
        "publish a b c 1 variant 4",
        "publish a b c 5000000000",
        "publish a b c 1 2",
        "publish a b c 1 variant 2 more",
        "backlight dim",
        "home twice",
        "lift two",
        "lift 2 orientation",
        "lift 2", // system 13 reports with the orientation
        "tap 1",
        "ask weather",
        "setting",
        "setting k null",
        "defaults k maybe",
        "state now",
        "snapshot /nonexistent-folder/x.png",
        "record frames -1",
        "record frames 1 0",
        "record frames 1000 240",
    };
    for (const char* line : lines) {
        const Outcome result = run("script.scenario", std::string("launch\n") + line + "\nstate\n");
        EXPECT_EQ(result.status, 2) << line;
        EXPECT_NE(result.errors.find("script.scenario: line 2: "), std::string::npos)
            << line << ": " << result.errors;
        // The state command after the bad line would print its name, so its absence proves that
        // the script stopped there.
        EXPECT_EQ(result.output.find("state"), std::string::npos) << line << ": the script went on";
    }
}
