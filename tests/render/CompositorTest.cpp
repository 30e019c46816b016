/*
 * Tests the compositor, which draws an underlay and then the visible windows with their view trees
 * into one canvas. Each test sets up the shared screen, adds windows, moves the run loop's clock
 * where an animation is involved, and reads pixels from the composed frame. Positions of views are
 * in points and those of pixels are multiplied by the screen's scale, so most expected places are
 * twice the view's numbers. The last tests compare whole frames, once against a compositor with no
 * past and once against a PNG read back from disk.
 */
#include "platform/render/Compositor.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/lottie/AnimationView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using dispatch::Clock;
using dispatch::RunLoop;
using graphics::Color;
using graphics::Pixel;
using render::Compositor;
using render::Underlay;

namespace {

const std::string fixtures = VT_SOURCE_DIR "/tests/fixtures/lottie/";
const Pixel black{0, 0, 0, 255};
const Pixel white{255, 255, 255, 255};

// A small screen keeps the frames cheap: 50 x 100 points at scale 2.
class CompositorTest : public ::testing::Test {
  protected:
    // The screen, the loop and the application are shared by the whole process, so a test starts
    // by putting them in a known state and TearDown puts them back.
    void SetUp() override {
        loop.reset();
        ui::Screen::main().setSize({50, 100});
        ui::Screen::main().setScale(2);
        ui::Application::setShared(nullptr);
    }
    void TearDown() override {
        windows.clear();
        ui::Application::setShared(nullptr);
        ui::Screen::main().reset();
        loop.reset();
    }

    // Time moves only when a test says so, which makes the state of a fade exact and repeatable.
    void advance(double seconds) { loop.advanceBy(Clock::fromSeconds(seconds)); }

    // A visible full-screen window at `level`, holding a view of `color` over `frame` (points).
    std::shared_ptr<ui::View> addWindow(graphics::Rect frame, Color color,
                                        double level = ui::WindowLevelNormal) {
        auto window = std::make_shared<ui::Window>()->initWithFrame(ui::Screen::main().bounds());
        window->setWindowLevel(level);
        auto view = std::make_shared<ui::View>()->initWithFrame(frame);
        view->setBackgroundColor(color);
        window->addSubview(view);
        window->makeKeyAndVisible();
        // The caller gets just the inner view, so this list keeps the window alive. Tests reach
        // the window through the list or as the view's superview.
        windows.push_back(window);
        return view;
    }

    // The tolerance allows for rounding: half of 255 is 127.5, which may come out as 127 or 128.
    static void expectNear(Pixel actual, Pixel expected, int tolerance, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_NEAR(actual.red, expected.red, tolerance);
        EXPECT_NEAR(actual.green, expected.green, tolerance);
        EXPECT_NEAR(actual.blue, expected.blue, tolerance);
        EXPECT_NEAR(actual.alpha, expected.alpha, tolerance);
    }

    RunLoop& loop = RunLoop::main();
    std::vector<std::shared_ptr<ui::Window>> windows;
    Compositor compositor;
    // Members are built before SetUp runs, so this holds the bounds the screen had before it was
    // made small. Tests that need the current size ask the screen again.
    const graphics::Rect screen = ui::Screen::main().bounds();
};

} // namespace

TEST_F(CompositorTest, TheFrameHasTheScreensPixelSize) {
    // Undoes the fixture's small screen, so the sizes below are those of the default one.
    ui::Screen::main().reset();
    const render::Canvas& frame = compositor.compose();
    EXPECT_EQ(frame.width(), 1125u);
    EXPECT_EQ(frame.height(), 2436u);
    // Half points are allowed: 10.5 points at scale 2 are 21 pixels.
    ui::Screen::main().setSize({10.5, 20});
    ui::Screen::main().setScale(2);
    EXPECT_EQ(compositor.compose().width(), 21u);
    // frame() is read for the height after compose() has run with the new size on the line above;
    // the order of the two lines matters.
    EXPECT_EQ(compositor.frame().height(), 40u);
}

TEST_F(CompositorTest, AScreenTooLargeToHoldGivesAnEmptyFrameAndNoSnapshot) {
    // At the fixture's scale of 2 this is 200,000 pixels a side, more than a canvas takes. The
    // compositor gives an empty frame, and the snapshot reports failure.
    ui::Screen::main().setSize({100000, 100000});
    EXPECT_TRUE(compositor.compose().isEmpty());
    EXPECT_FALSE(compositor.snapshot(testing::TempDir() + "too-large.png"));
}

TEST_F(CompositorTest, EachUnderlayHasItsLook) {
    // At scale 1 points and pixels are the same, which keeps the positions below simple.
    ui::Screen::main().setSize({375, 812});
    ui::Screen::main().setScale(1);
    compositor.setUnderlay(Underlay::Off);
    const render::Canvas& off = compositor.compose();
    // Looking at one pixel in seven each way is enough for a plain black frame and keeps the loop
    // short.
    for (std::size_t y = 0; y < off.height(); y += 7)
        for (std::size_t x = 0; x < off.width(); x += 7)
            ASSERT_EQ(off.pixel(x, y), black) << x << ", " << y;

    compositor.setUnderlay(Underlay::LockScreen);
    const render::Canvas& lock = compositor.compose();
    const Pixel corner = lock.pixel(2, 2);
    // The sum of the three channels is tested, so a tinted wallpaper passes too: below 180 is an
    // average under 60, and the clock's sum above 600 is an average over 200.
    EXPECT_LT(corner.red + corner.green + corner.blue, 3 * 60) << "a dark lock screen";
    EXPECT_EQ(corner.alpha, 255);
    const Pixel clock = lock.pixel(187, 140);
    EXPECT_GT(clock.red + clock.green + clock.blue, 3 * 200) << "a light clock";

    // The first icon has no image: a square of its colour; the second is an image.
    compositor.setUnderlay(Underlay::HomeScreen);
    // Four opaque blue pixels in RGBA order, the whole of a 2 x 2 image.
    std::vector<std::uint8_t> bluePixels;
    for (int i = 0; i < 4; ++i)
        bluePixels.insert(bluePixels.end(), {0, 0, 255, 255});
    compositor.setHomeScreenIcons({{nullptr, Color::colorWithRed(1, 0, 0, 1)},
                                   {graphics::Bitmap::withPixels(2, 2, bluePixels), Color::whiteColor()}});
    const render::Canvas& home = compositor.compose();
    // Four icons of 60 leave 135 of the 375 points for five gaps of 27. The first icon's centre is
    // then at x 57 and the second's at x 144, both at y 94.
    const std::size_t gap = (375 - 4 * 60) / 5;
    expectNear(home.pixel(gap + 30, 64 + 30), {255, 0, 0, 255}, 1, "coloured square");
    expectNear(home.pixel(2 * gap + 60 + 30, 64 + 30), {0, 0, 255, 255}, 1, "image");
    EXPECT_NE(home.pixel(2, 2), home.pixel(gap + 30, 64 + 30));
}

TEST_F(CompositorTest, ABackdropAtFullAlphaIsBlackOverWhateverLiesBelow) {
    for (Underlay underlay : {Underlay::HomeScreen, Underlay::LockScreen}) {
        compositor.setUnderlay(underlay);
        addWindow(screen, Color::blackColor(), ui::WindowLevelAlert);
        const render::Canvas& frame = compositor.compose();
        for (std::size_t y = 0; y < frame.height(); y += 9)
            for (std::size_t x = 0; x < frame.width(); x += 9)
                ASSERT_EQ(frame.pixel(x, y), black) << x << ", " << y;
        // Without this the second round would have two backdrops, and would no longer show that
        // one is enough.
        windows.clear();
    }
}

TEST_F(CompositorTest, AFadingViewBlendsAtItsPresentedAlpha) {
    compositor.setUnderlay(Underlay::Off);
    auto view = addWindow(screen, Color::whiteColor());
    // The block sets the model alpha to 0 at once, while the presented alpha still starts at 1.
    // The compositor must draw the presented one, or the view would vanish at the start of the
    // fade.
    ui::View::animate(1, [&] { view->setAlpha(0); });
    EXPECT_EQ(compositor.compose().pixel(10, 10), white) << "the model value is already 0";
    advance(0.5);
    expectNear(compositor.compose().pixel(10, 10), {128, 128, 128, 255}, 1, "halfway");
    advance(0.5);
    EXPECT_EQ(compositor.compose().pixel(10, 10), black);
}

TEST_F(CompositorTest, AlphasMultiplyDownTheTree) {
    compositor.setUnderlay(Underlay::Off);
    auto view = addWindow(screen, Color::whiteColor());
    view->setAlpha(0.5);
    // The superview is the window itself. 0.5 * 0.5 leaves a quarter, and 255 / 4 is about 64 over
    // black.
    view->superview()->setAlpha(0.5);
    expectNear(compositor.compose().pixel(10, 10), {64, 64, 64, 255}, 1, "a quarter");
}

TEST_F(CompositorTest, HiddenWindowsAndViewsDrawNothing) {
    compositor.setUnderlay(Underlay::LockScreen);
    // The bytes are copied because compose() returns a reference, and the later frames are
    // compared with this one.
    const std::vector<std::uint8_t> bare(compositor.compose().bytes().begin(),
                                         compositor.compose().bytes().end());

    auto view = addWindow(screen, Color::whiteColor());
    view->setHidden(true);
    EXPECT_TRUE(std::ranges::equal(compositor.compose().bytes(), bare)) << "hidden view";
    // The view is shown again before the window is hidden, so each flag is tested on its own.
    view->setHidden(false);
    windows.back()->setHidden(true);
    EXPECT_TRUE(std::ranges::equal(compositor.compose().bytes(), bare)) << "hidden window";
    windows.back()->setHidden(false);
    EXPECT_EQ(compositor.compose().pixel(10, 10), white);
}

TEST_F(CompositorTest, WindowsStackByLevelAndViewsSitInTheirSuperviewsBounds) {
    compositor.setUnderlay(Underlay::Off);
    // The alert window is added first on purpose. If the order of adding decided, the white window
    // would cover it.
    addWindow(screen, Color::colorWithRed(0, 0, 1, 1), ui::WindowLevelAlert);
    addWindow(screen, Color::whiteColor(), ui::WindowLevelNormal);
    EXPECT_EQ(compositor.compose().pixel(50, 100), (Pixel{0, 0, 255, 255})) << "the alert window is on top";
    windows.clear();

    // A 10-point square at (20, 30) inside a parent at (5, 5) whose bounds are shifted by (10, 10):
    // on the screen at (15, 25) points, (30, 50) pixels.
    auto parent = addWindow({{5, 5}, {40, 80}}, Color::clearColor());
    // A shifted bounds origin moves the children and leaves the parent in place. The child's x is
    // 20 - 10 + 5 = 15 points, and its y is 30 - 10 + 5 = 25.
    parent->setBounds({{10, 10}, {40, 80}});
    auto child = std::make_shared<ui::View>()->initWithFrame({{20, 30}, {10, 10}});
    child->setBackgroundColor(Color::whiteColor());
    parent->addSubview(child);
    const render::Canvas& frame = compositor.compose();
    // Ten points are 20 pixels, so the square covers 30 to 49 across and 50 to 69 down. The checks
    // take its first and last pixel and the neighbours just outside.
    EXPECT_EQ(frame.pixel(30, 50), white);
    EXPECT_EQ(frame.pixel(49, 69), white);
    EXPECT_EQ(frame.pixel(29, 50), black);
    EXPECT_EQ(frame.pixel(50, 70), black);
}

TEST_F(CompositorTest, ACornerRadiusRoundsTheBackground) {
    compositor.setUnderlay(Underlay::Off);
    auto view = addWindow({{0, 0}, {40, 40}}, Color::whiteColor());
    // The radius is in points, so the curve takes up 20 pixels of the 80-pixel side. The middle of
    // the top edge, at x 40, lies on the straight part and stays white, while the corner pixel
    // shows the black below.
    view->setCornerRadius(10);
    const render::Canvas& frame = compositor.compose();
    EXPECT_EQ(frame.pixel(0, 0), black);
    EXPECT_EQ(frame.pixel(40, 40), white);
    EXPECT_EQ(frame.pixel(40, 0), white);
}

TEST_F(CompositorTest, TheAnimationDrawsItsCurrentFrameInItsTintOverTheBackdrop) {
    // The fixture's ball, 100 x 100 like the screen, white unless tinted.
    ui::Screen::main().setSize({100, 100});
    ui::Screen::main().setScale(1);
    auto backdrop = addWindow(screen, Color::blackColor(), ui::WindowLevelAlert);
    // The backdrop was made with the fixture's stored bounds, so it is fitted to the new screen
    // size here.
    backdrop->setFrame(ui::Screen::main().bounds());
    auto animation = lottie::AnimationView::animationWithFilePath(fixtures + "dot.json");
    animation->setFrame(ui::Screen::main().bounds());
    windows.back()->addSubview(animation);
    EXPECT_EQ(compositor.compose().pixel(50, 50), white);
    EXPECT_EQ(compositor.frame().pixel(95, 95), black) << "outside the ball the backdrop shows";

    const Color tint = Color::colorWithRed(0.2, 0.8, 0.4, 1);
    // The tint replaces the fill's colour: 0.2, 0.8 and 0.4 of 255 are 51, 204 and 102.
    animation->setColorValue("Dot.Ball.Ball Fill.Color", tint);
    expectNear(compositor.compose().pixel(50, 50), {51, 204, 102, 255}, 1, "tinted ball");

    // At half alpha the tint blends with the black backdrop.
    animation->setAlpha(0.5);
    // Half of each tint channel remains over black: 25.5, 102 and 51.
    expectNear(compositor.compose().pixel(50, 50), {26, 102, 51, 255}, 1, "half-faded ball");
}

TEST_F(CompositorTest, AKeptPictureBelowAnAnimationGivesTheSameFramesAsAFreshDraw) {
    // The loader moves across tiles; the backdrop fades in between, then holds.
    ui::Screen::main().setSize({200, 200});
    ui::Screen::main().setScale(1);
    compositor.setUnderlay(Underlay::HomeScreen);
    compositor.setHomeScreenIcons({{nullptr, Color::colorWithRed(0, 1, 0, 1)}});
    auto backdrop = addWindow(ui::Screen::main().bounds(), Color::blackColor(), ui::WindowLevelAlert);
    auto animation = lottie::AnimationView::animationWithFilePath(fixtures + "loader.json");
    animation->setFrame(ui::Screen::main().bounds());
    // Looping keeps the animation moving for the whole run of steps, so there is something new to
    // draw above the kept picture.
    animation->setLoopAnimation(true);
    animation->play();
    windows.back()->addSubview(animation);
    // At 0.3 the home screen still shows through, so a wrong picture below the animation would be
    // visible.
    backdrop->setAlpha(0.3);
    for (int step = 0; step < 12; ++step) {
        // The fade takes 0.2 seconds and a step 0.07, so the frames of steps 6 and 7 fall inside
        // it and step 8, at 0.21, is the first after it. The run thus covers a still backdrop, a
        // changing one and a still one again.
        if (step == 6)
            ui::View::animate(0.2, [&] { backdrop->setAlpha(1); });
        advance(0.07);
        const render::Canvas& kept = compositor.compose();
        // Made anew in each step, this compositor has no earlier picture to reuse and draws
        // everything. The other one lives through all the steps, so a tile it failed to refresh
        // would differ here.
        Compositor fresh;
        fresh.setUnderlay(Underlay::HomeScreen);
        fresh.setHomeScreenIcons({{nullptr, Color::colorWithRed(0, 1, 0, 1)}});
        ASSERT_TRUE(std::ranges::equal(kept.bytes(), fresh.compose().bytes())) << "step " << step;
    }
}

TEST_F(CompositorTest, ASnapshotIsThePNGOfTheFrame) {
    compositor.setUnderlay(Underlay::LockScreen);
    addWindow({{0, 0}, {25, 50}}, Color::colorWithRed(1, 0.5, 0, 0.5));
    // The process id keeps test runs that go on at the same time from writing to the same file.
    const std::string path = testing::TempDir() + "compositor-snapshot-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(compositor.snapshot(path));
    auto image = graphics::Bitmap::decodePNGFile(path);
    // The file is removed before the checks that can end the test, so a failure leaves nothing
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 100u);
    ASSERT_EQ(image->height(), 200u);
    // The file is compared with the frame the snapshot left in the compositor, so nothing is drawn
    // a second time for the comparison.
    EXPECT_TRUE(std::ranges::equal(image->bytes(), compositor.frame().bytes()));
    EXPECT_FALSE(compositor.snapshot("/nonexistent-folder/x.png"));
}
