// Showing, tinting and the end rules of the overlay window.

#include "Vantorilex/UIColor+LightAndDark.h"
#include "WindowFixture.h"
#include "platform/dispatch/PerformRequests.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Random.h"
#include "platform/lottie/AnimationView.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

#include <cmath>

using foundation::Value;

namespace {

std::optional<graphics::Color> tintOf(const std::shared_ptr<EWindow>& window, const std::string& keyPath) {
    for (const auto& override : window->animationView()->colorOverrides()) {
        if (override.keyPath == keyPath)
            return override.color;
    }
    return std::nullopt;
}

// Icon colours are measured from an image, so each part may be off by 0.02, about 5 steps of 255;
// the tint must still be fully opaque.
void expectColorNear(const graphics::Color& actual, double red, double green, double blue) {
    EXPECT_NEAR(actual.red(), red, 0.02);
    EXPECT_NEAR(actual.green(), green, 0.02);
    EXPECT_NEAR(actual.blue(), blue, 0.02);
    EXPECT_EQ(actual.alpha(), 1.0);
}

// Reads the window's pending timerDidFinish request and gives the time left from now. The clock
// counts nanoseconds, so 1,500,000,000 becomes 1.5. The result is nullopt when nothing is armed.
std::optional<double> endRequestDelay(const std::shared_ptr<EWindow>& window) {
    auto deadline = dispatch::PerformRequests::main().deadlineOf(window, "timerDidFinish");
    if (!deadline)
        return std::nullopt;
    return static_cast<double>(*deadline - dispatch::RunLoop::main().now()) / 1e9;
}

} // namespace

class WindowShowTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        installStatic("particles/animation.json");
    }
    // Entry and setting must be on disk before the window is made, since init reads them. The
    // settings are written whole, so a key set for an earlier window in the same test is gone,
    // which the table tests rely on.
    std::shared_ptr<EWindow> windowFor(const std::vector<std::string>& keyPaths) {
        installResponsive("box", keyPaths);
        writeSettings(Value::dictionary({{"animation", Value("[responsive] box")}}));
        return makeWindow();
    }
};

TEST(LightAndDark, ShadesChangeOnlyTheBrightness) {
    graphics::Color color = graphics::Color::colorWithHue(0.3, 0.5, 0.8, 0.9);
    auto lighter = lighterColor(color)->hsba();
    auto darker = darkerColor(color)->hsba();
    EXPECT_NEAR(lighter->brightness, 1.0, 1e-9);
    // 0.68 is 85 % of 0.8. The lighter shade ends at 1.0, the top of the range.
    EXPECT_NEAR(darker->brightness, 0.68, 1e-9);
    for (const auto& shade : {*lighter, *darker}) {
        EXPECT_NEAR(shade.hue, 0.3, 1e-9);
        EXPECT_NEAR(shade.saturation, 0.5, 1e-9);
        EXPECT_NEAR(shade.alpha, 0.9, 1e-9);
    }
}

TEST_F(WindowShowTest, ShowMakesTheAnimationVisibleAndPlaysFromTheStart) {
    auto window = windowFor({});
    window->animationView()->setAnimationProgress(0.7);
    window->showWithBlackout(false, std::nullopt, true);
    EXPECT_TRUE(window->isShowing());
    EXPECT_EQ(window->animationView()->alpha(), 1.0);
    // No time has passed, so a presented alpha of 1 means that the animation appears at once,
    // without a fade.
    EXPECT_EQ(window->animationView()->presentedAlpha(), 1.0);
    EXPECT_EQ(window->animationView()->animationProgress(), 0.0);
    EXPECT_TRUE(window->animationView()->isAnimationPlaying());
    EXPECT_TRUE(window->animationView()->loopAnimation());
}

// A single path gets the base colour itself, with no draw among shades: a darker one would bring
// green from 0.78 to 0.67, far outside the tolerance.
TEST_F(WindowShowTest, OneKeyPathGetsTheIconColour) {
    auto window = windowFor({"**.Box Fill.Color"});
    installIconSource("com.example.green", solidIcon(40, 200, 60));
    window->showWithBlackout(false, "com.example.green", true);
    auto tint = tintOf(window, "**.Box Fill.Color");
    ASSERT_TRUE(tint);
    expectColorNear(*tint, 40 / 255.0, 200 / 255.0, 60 / 255.0);
}

TEST_F(WindowShowTest, TheIconIsAskedAtSixtyPointsAndScreenScale) {
    auto window = windowFor({"**.Box Fill.Color"});
    installIconSource("com.example.green", solidIcon(40, 200, 60));
    // Scale 2 differs from the icon's own 3 and is set after the window was made, so the request
    // must read the screen at show time.
    ui::Screen::main().setScale(2);
    window->showWithBlackout(false, "com.example.green", true);
    EXPECT_TRUE(tintOf(window, "**.Box Fill.Color"));
    ASSERT_TRUE(m_lastIconInfo);
    EXPECT_EQ(m_lastIconInfo->width, 60.0);
    EXPECT_EQ(m_lastIconInfo->height, 60.0);
    EXPECT_EQ(m_lastIconInfo->scale, 2.0);
    EXPECT_EQ(m_lastIconInfo->continuousCornerRadius, 12.0);
}

TEST_F(WindowShowTest, OlderSystemsTakeTheIconThroughTheApplication) {
    ui::Device::current().setSystemMajorVersion(12);
    installIconSource("com.example.green", solidIcon(40, 200, 60));
    auto window = windowFor({"**.Box Fill.Color"});
    // Without the application classes there is no icon, whatever the icon controller knows.
    window->showWithBlackout(false, "com.example.green", true);
    EXPECT_TRUE(window->animationView()->colorOverrides().empty());

    // Each source knows its own app, green for the icon controller and blue for the application
    // classes, so the tint tells which one answered.
    installLegacyIconSource("com.example.blue", solidIcon(30, 60, 220));
    window->showWithBlackout(false, "com.example.blue", true);
    auto tint = tintOf(window, "**.Box Fill.Color");
    ASSERT_TRUE(tint);
    expectColorNear(*tint, 30 / 255.0, 60 / 255.0, 220 / 255.0);
    EXPECT_EQ(m_lastIconFormat, 1);
    EXPECT_FALSE(m_lastIconInfo); // the icon controller was not asked
}

TEST_F(WindowShowTest, SeveralKeyPathsDrawBaseLighterOrDarker) {
    auto window = windowFor({"**.Box Fill.Color", "**.Ring Stroke.Color", "**.Dot Fill.Color"});
    // These are set after init and still count, because the show reads the settings anew. The
    // override gives a fixed base colour, so no icon is needed, only some identifier.
    setSetting("responsiveOverride", Value(true));
    setSetting("overrideColor", Value("#336699"));
    // One draw per key path, in list order: 2 picks darker, 0 the base and 1 lighter.
    std::vector<std::uint32_t> draws = {2, 0, 1};
    std::size_t next = 0;
    foundation::ScopedRandomOverride random([&](std::uint32_t bound) {
        EXPECT_EQ(bound, 3u);
        return draws[next++ % draws.size()];
    });
    window->showWithBlackout(false, "com.example.any", true);
    graphics::Color base = graphics::Color::colorWithRed(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1);
    EXPECT_EQ(tintOf(window, "**.Box Fill.Color"), darkerColor(base));
    EXPECT_EQ(tintOf(window, "**.Ring Stroke.Color"), base);
    EXPECT_EQ(tintOf(window, "**.Dot Fill.Color"), lighterColor(base));
    EXPECT_EQ(next, 3u);
}

TEST_F(WindowShowTest, WhenThereIsNoTint) {
    struct Case {
        const char* name;
        std::vector<std::string> keyPaths;
        bool responsive;
        std::optional<std::string> bundleId;
        bool override;
    };
    // The override stays off in the icon cases, as its colour would tint without asking for an
    // icon. The static case stores an empty name and so falls back to particles, which has no
    // colour paths.
    const std::vector<Case> cases = {
        {"static animation, even with the override", {}, false, "com.example.green", true},
        {"nil identifier", {"**.Box Fill.Color"}, true, std::nullopt, true},
        {"empty colors", {}, true, "com.example.green", true},
        {"icon near white", {"**.Box Fill.Color"}, true, "com.example.white", false},
        {"no icon for the app", {"**.Box Fill.Color"}, true, "com.example.unknown", false},
    };
    installIconSource("com.example.white", solidIcon(250, 250, 250));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installResponsive("box", c.keyPaths);
        writeSettings(Value::dictionary({{"animation", Value(c.responsive ? "[responsive] box" : "")},
                                         {"responsiveOverride", Value(c.override)}}));
        auto window = makeWindow();
        window->showWithBlackout(false, c.bundleId, true);
        EXPECT_TRUE(window->animationView()->colorOverrides().empty());
        EXPECT_TRUE(window->isShowing());
        EXPECT_TRUE(window->animationView()->isAnimationPlaying());
    }
}

TEST_F(WindowShowTest, OverrideColourAndItsFallback) {
    const std::vector<std::pair<std::optional<Value>, graphics::Color>> cases = {
        {Value("#00ff00"), graphics::Color::colorWithRed(0, 1, 0, 1)},
        {std::nullopt, graphics::Color::colorWithRed(1, 0, 0, 1)},
        {Value("not a colour"), graphics::Color::colorWithRed(1, 0, 0, 1)},
    };
    // A missing or unreadable colour turns into red. The comparison is exact here because no icon
    // is measured.
    for (const auto& [stored, expected] : cases) {
        auto window = windowFor({"**.Box Fill.Color"});
        setSetting("responsiveOverride", Value(true));
        if (stored)
            setSetting("overrideColor", *stored);
        window->showWithBlackout(false, "com.example.any", true);
        EXPECT_EQ(tintOf(window, "**.Box Fill.Color"), expected);
    }
}

// With no identifier the show leaves the overrides on the view alone; it does not reset them to
// the animation's white.
TEST_F(WindowShowTest, ALaterShowWithoutTintKeepsTheEarlierColours) {
    auto window = windowFor({"**.Box Fill.Color"});
    setSetting("responsiveOverride", Value(true));
    setSetting("overrideColor", Value("#0000ff"));
    window->showWithBlackout(false, "com.example.any", true);
    window->showWithBlackout(false, std::nullopt, true);
    EXPECT_EQ(tintOf(window, "**.Box Fill.Color"), graphics::Color::colorWithRed(0, 0, 1, 1));
}

TEST_F(WindowShowTest, TheTintShowsInTheRenderedFrame) {
    auto window = windowFor({"**.Box Fill.Color"});
    setSetting("responsiveOverride", Value(true));
    setSetting("overrideColor", Value("#ff8000"));
    window->animationView()->renderCurrentFrame(100, 100); // a first, untinted draw
    window->showWithBlackout(false, "com.example.any", true);
    // Same size as the canvas, so the fit neither scales nor shifts the box.
    window->animationView()->setFrame({{0, 0}, {100, 100}});
    std::vector<std::uint8_t> pixels = window->animationView()->renderCurrentFrame(100, 100);
    // Four bytes a pixel, row by row: row 50, column 50 starts at byte 20200. Untinted white would
    // give 255 in all four.
    const std::uint8_t* centre = &pixels[(50 * 100 + 50) * 4];
    EXPECT_EQ(centre[0], 255);
    EXPECT_NEAR(centre[1], 128, 2);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(centre[3], 255);
}

TEST_F(WindowShowTest, BackdropFollowsEachShow) {
    auto window = windowFor({});
    setLocked(true);
    window->showWithBlackout(true, std::nullopt, false);
    EXPECT_TRUE(window->isBlackoutShowing());
    EXPECT_EQ(window->blackoutView()->alpha(), 1.0);
    EXPECT_TRUE(window->blackoutView()->isUserInteractionEnabled());
    EXPECT_TRUE(window->isUserInteractionEnabled());

    // Still locked, and no time passes: the backdrop follows the argument of the latest show and
    // goes at once.
    window->showWithBlackout(false, std::nullopt, true);
    EXPECT_FALSE(window->isBlackoutShowing());
    EXPECT_EQ(window->blackoutView()->presentedAlpha(), 0.0);
    EXPECT_FALSE(window->blackoutView()->isUserInteractionEnabled());
    EXPECT_FALSE(window->isUserInteractionEnabled());
}

TEST_F(WindowShowTest, EndRequestDelays) {
    struct Case {
        const char* name;
        bool unlocked;
        std::optional<Value> loops;
        std::optional<double> delay;
        std::size_t began;
    };
    // One pass lasts 60 / 30 = 2 s. Unlocked, the delay is 2 - 0.5 = 1.5 whatever loops says.
    // Locked, it is loops × 2, so 3 gives 6 and 1.5 gives 3. Loops of 0 or none arm nothing, while
    // -2 would give -4 and is held at 0.
    const std::vector<Case> cases = {
        {"unlocked: one pass less the fade", true, Value(4), 1.5, 0},
        {"locked, no loops setting", false, std::nullopt, std::nullopt, 1},
        {"locked, loops 0", false, Value(0), std::nullopt, 1},
        {"locked, loops 3", false, Value(3), 6.0, 1},
        {"locked, loops 1.5", false, Value(1.5), 3.0, 1},
        {"locked, loops as the string 3", false, Value("3"), 6.0, 1},
        {"locked, negative loops", false, Value(-2), 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dispatch::RunLoop::main().reset();
        auto window = windowFor({});
        if (c.loops)
            setSetting("loops", *c.loops);
        std::size_t beganBefore = postsOf("vantorilexBegan");
        window->showWithBlackout(false, std::nullopt, c.unlocked);
        EXPECT_EQ(postsOf("vantorilexBegan") - beganBefore, c.began);
        std::optional<double> delay = endRequestDelay(window);
        ASSERT_EQ(delay.has_value(), c.delay.has_value());
        if (delay) {
            EXPECT_NEAR(*delay, std::max(*c.delay, 0.0), 1e-6);
        }
    }
}

TEST_F(WindowShowTest, UnusableLoopsNeverArmAnUndefinedDelay) {
    // The values are stored as text, which is read as a number like the string 3 in the table
    // above. 1e40 is finite but far beyond what a 64-bit count of nanoseconds holds. Either no
    // request or a finite delay from 0 up is accepted.
    for (const char* loops : {"nan", "1e40", "-1e40", "inf"}) {
        SCOPED_TRACE(loops);
        dispatch::RunLoop::main().reset();
        auto window = windowFor({});
        setLocked(true);
        setSetting("loops", Value(loops));
        window->showWithBlackout(true, std::nullopt, false);
        std::optional<double> delay = endRequestDelay(window);
        if (delay) {
            EXPECT_TRUE(std::isfinite(*delay) && *delay >= 0);
        }
        advance(10);
    }
}

TEST_F(WindowShowTest, AlwaysOnShowsWithoutBackdropOrEnd) {
    auto window = windowFor({});
    setSetting("alwayson", Value("YES"));
    setLocked(true);
    // With the setting on, this identifier overrules the true passed for the backdrop. An ordinary
    // locked show would post vantorilexBegan once.
    window->showWithBlackout(true, "com.qelvo.vantorilex.alwayson", false);
    EXPECT_FALSE(window->isBlackoutShowing());
    EXPECT_FALSE(endRequestDelay(window));
    EXPECT_EQ(postsOf("vantorilexBegan"), 0u);

    // Ending posts the finish but leaves the picture up; the second that follows gives a fade time
    // to show itself.
    window->endAnimation(true, true, true);
    advance(1);
    EXPECT_TRUE(window->isShowing());
    EXPECT_TRUE(window->animationView()->isAnimationPlaying());
    EXPECT_EQ(window->animationView()->presentedAlpha(), 1.0);
    EXPECT_EQ(postsOf("vantorilexFinished"), 1u);
}

// Neither endAnimation nor a new show cancels the pending request. Armed at 0 for 1.5, it is still
// waiting at 0.5 + 0.9 = 1.4 and has fired by 1.6. The second show arms nothing, so only the first
// can end it.
TEST_F(WindowShowTest, ARequestFromAnEarlierShowEndsALaterOne) {
    auto window = windowFor({});
    window->showWithBlackout(false, std::nullopt, true); // armed for 1.5 s
    advance(0.5);
    window->endAnimation(true, true, true);
    setLocked(true);
    setSetting("loops", Value(0));
    window->showWithBlackout(true, std::nullopt, false); // locked with loops 0: arms nothing
    advance(0.9);
    EXPECT_TRUE(window->isShowing());
    advance(0.2);
    EXPECT_FALSE(window->isShowing());
    EXPECT_TRUE(window->isBlackoutShowing()); // locked, no wake-after setting: the backdrop stays
}
