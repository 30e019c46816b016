/*
 * Exercises the animation view from loading a file to drawing pixels, with time under the test's
 * control. A test creates a view from a path, sets looping, progress, content mode or colours,
 * moves the main run loop forward with advance, and then reads progress or renders the current
 * frame. The loop is shared by the whole process, so the fixture resets it before and after a
 * test. Because time moves through advance and not by waiting, progress can be compared with exact
 * numbers: half a second of the two-second dot.json is 0.25.
 */
#include "platform/lottie/AnimationView.h"

#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <gtest/gtest.h>

using dispatch::Clock;
using dispatch::RunLoop;
using lottie::AnimationView;

namespace {

// Ends in a slash so that file names can be appended directly; by itself it is a folder path,
// which the first test uses as something that cannot be played.
const std::string fixtures = VT_SOURCE_DIR "/tests/fixtures/lottie/";

class AnimationViewTest : public ::testing::Test {
  protected:
    void SetUp() override { loop.reset(); }
    void TearDown() override { loop.reset(); }
    void advance(double seconds) { loop.advanceBy(Clock::fromSeconds(seconds)); }

    RunLoop& loop = RunLoop::main();
};

// Tests colour bytes as well as alpha. An empty buffer passes too, since all_of holds for an empty
// range.
bool allTransparent(const std::vector<std::uint8_t>& rgba) {
    return std::all_of(rgba.begin(), rgba.end(), [](std::uint8_t byte) { return byte == 0; });
}

} // namespace

TEST_F(AnimationViewTest, AFileThatCannotPlayStillMakesAnEmptyView) {
    for (std::string path : {fixtures + "absent.json", fixtures + "README.md", fixtures, std::string()}) {
        SCOPED_TRACE(path);
        auto view = AnimationView::animationWithFilePath(path);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->isAnimationLoaded());
        EXPECT_EQ(view->animationDuration(), 0.0);
        // Looping over a zero duration is the awkward case: there is no pass length to wrap by, so
        // play has to leave the view stopped and progress at 0 rather than NaN.
        view->setLoopAnimation(true);
        view->play();
        advance(1);
        EXPECT_FALSE(view->isAnimationPlaying());
        EXPECT_EQ(view->animationProgress(), 0.0);
        EXPECT_TRUE(allTransparent(view->renderCurrentFrame(20, 20)));
    }
}

TEST_F(AnimationViewTest, StartsAsAStoppedAspectFitViewAtTheFirstFrame) {
    auto view = AnimationView::animationWithFilePath(fixtures + "dot.json");
    EXPECT_EQ(view->className(), "LOTAnimationView");
    EXPECT_TRUE(view->runtimeClass()->isSubclassOf(ui::View::objcClass()));
    EXPECT_EQ(view->filePath(), fixtures + "dot.json");
    EXPECT_TRUE(view->isAnimationLoaded());
    EXPECT_DOUBLE_EQ(view->animationDuration(), 2.0);
    EXPECT_EQ(view->contentMode(), ui::ContentMode::ScaleAspectFit);
    EXPECT_FALSE(view->loopAnimation());
    EXPECT_FALSE(view->isAnimationPlaying());
    EXPECT_EQ(view->animationProgress(), 0.0);
}

TEST_F(AnimationViewTest, PlaybackFollowsTheVirtualClock) {
    auto looping = AnimationView::animationWithFilePath(fixtures + "dot.json");
    auto once = AnimationView::animationWithFilePath(fixtures + "dot.json");
    looping->setLoopAnimation(true);
    looping->play();
    once->play();
    advance(0.5);
    EXPECT_DOUBLE_EQ(looping->animationProgress(), 0.25);
    EXPECT_DOUBLE_EQ(once->animationProgress(), 0.25);
    // Now 2.5 seconds in. The looping view has wrapped to 0.5 of 2 seconds, hence 0.25 again,
    // while the other one is held at 1 and has stopped without a call to stop.
    advance(2);
    EXPECT_DOUBLE_EQ(looping->animationProgress(), 0.25);
    EXPECT_TRUE(looping->isAnimationPlaying());
    EXPECT_EQ(once->animationProgress(), 1.0);
    EXPECT_FALSE(once->isAnimationPlaying());

    looping->stop();
    advance(1);
    EXPECT_DOUBLE_EQ(looping->animationProgress(), 0.25);
    EXPECT_FALSE(looping->isAnimationPlaying());

    // Restarting from the first frame, as a show does.
    looping->setAnimationProgress(0);
    // Play continues from the current progress, so the reset above matters: from 0.25, another 1.5
    // seconds would reach the end and wrap to 0, not 0.75.
    looping->play();
    advance(1.5);
    EXPECT_DOUBLE_EQ(looping->animationProgress(), 0.75);
}

TEST_F(AnimationViewTest, DrawsTheFrameAtTheCurrentProgressByContentMode) {
    auto view = AnimationView::animationWithFilePath(fixtures + "loader.json");
    auto first = view->renderCurrentFrame(80, 80);
    view->play();
    advance(view->animationDuration() / 2);
    auto middle = view->renderCurrentFrame(80, 80);
    EXPECT_NE(first, middle);
    view->stop();
    // Stopping must keep the frame, and drawing the same progress twice must give identical bytes.
    EXPECT_EQ(view->renderCurrentFrame(80, 80), middle);

    // A buffer twice as wide as high: fitted, the sides stay clear; stretched, they do not.
    auto dot = AnimationView::animationWithFilePath(fixtures + "dot.json");
    // Reads the alpha of column 10 in all 100 rows. The square canvas fitted into 200 by 100
    // covers columns 50 to 149, so column 10 is in the empty band; stretched, it shows canvas
    // column 5, where part of the drawing lies.
    auto leftColumnClear = [&] {
        auto rgba = dot->renderCurrentFrame(200, 100);
        for (std::size_t y = 0; y < 100; ++y)
            if (rgba[(y * 200 + 10) * 4 + 3] != 0)
                return false;
        return true;
    };
    EXPECT_TRUE(leftColumnClear());
    dot->setContentMode(ui::ContentMode::ScaleToFill);
    EXPECT_FALSE(leftColumnClear());
}

TEST_F(AnimationViewTest, ColoursSetWhilePlayingShowAndStayReadable) {
    auto view = AnimationView::animationWithFilePath(fixtures + "ripple.json");
    view->setLoopAnimation(true);
    view->play();
    // Counts pixels that are exactly opaque red. Blended edge pixels do not match, so the check
    // below asks for more than a small number instead of an exact area.
    auto countRed = [&] {
        auto rgba = view->renderCurrentFrame(400, 300);
        std::size_t count = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            count += rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 0 && rgba[i + 3] == 255;
        return count;
    };
    // This also draws a frame before the colour is set, so the override has to show on a view that
    // has already rendered.
    EXPECT_EQ(countRed(), 0u);
    auto red = graphics::Color::colorWithRed(1, 0, 0, 1);
    view->setColorValue("**.Fill 1.Color", red);
    EXPECT_GT(countRed(), 20u);
    EXPECT_EQ(view->colorOverrides(), (std::vector<lottie::ColorOverride>{{"**.Fill 1.Color", red}}));
}

TEST_F(AnimationViewTest, APhonePathIsReadUnderThePhoneRoot) {
    foundation::PhoneFileSystem::setRoot(VT_SOURCE_DIR "/tests/fixtures");
    auto view = AnimationView::animationWithFilePath("/lottie/dot.json");
    auto outside = AnimationView::animationWithFilePath(fixtures + "dot.json");
    // The root is static state that other tests depend on, so it is put back as soon as both views
    // exist and before anything is checked.
    foundation::PhoneFileSystem::setRoot("");
    EXPECT_TRUE(view->isAnimationLoaded());
    // The view reports the path as it was given, not the place under the root that it was read
    // from.
    EXPECT_EQ(view->filePath(), "/lottie/dot.json");
    // A path of this machine means nothing on the phone.
    EXPECT_FALSE(outside->isAnimationLoaded());
}
