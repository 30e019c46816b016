// Ending the animation and the backdrop: the end call, its timer and the backdrop tap.

#include "WindowFixture.h"
#include "platform/lottie/AnimationView.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using foundation::Value;

class WindowEndTest : public WindowFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first, as it creates the phone root that the animation is written
        // to.
        WindowFixture::SetUp();
        installStatic("particles/animation.json");
        m_window = makeWindow();
    }
    // With loops at 1 the animation plays a single pass and then ends by its own timer, which the
    // timer tests count on.
    void showLockedWithBackdrop() {
        setLocked(true);
        setSetting("loops", Value(1));
        m_window->showWithBlackout(true, std::nullopt, false);
    }
    std::shared_ptr<EWindow> m_window;
};

TEST_F(WindowEndTest, EndCallVariants) {
    struct Case {
        bool end, clear, animated;
        // Presented alphas halfway through and after the fade.
        double animationHalfway, backdropHalfway;
        bool showingAfter, backdropAfter, playingAfter;
    };
    // In the {false, true, true} row, for example, only the backdrop fades: halfway, the animation
    // is still at 1.0 and the backdrop at 0.5, and afterwards the animation plays on alone.
    const std::vector<Case> cases = {
        {true, true, true, 0.5, 0.5, false, false, false}, {true, true, false, 0.0, 0.0, false, false, false},
        {true, false, true, 0.5, 1.0, false, true, false}, {false, true, true, 1.0, 0.5, true, false, true},
        {false, false, true, 1.0, 1.0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.end << c.clear << c.animated);
        showLockedWithBackdrop();
        // One recorder serves all rows, so each row compares with the count before its own call.
        std::size_t finishedBefore = postsOf("vantorilexFinished");
        m_window->endAnimation(c.end, c.clear, c.animated);
        // Each call posts exactly once, even in the row where neither the animation nor the
        // backdrop is to end.
        EXPECT_EQ(postsOf("vantorilexFinished"), finishedBefore + 1);
        // Flags change at once; only the alphas follow the fade.
        EXPECT_EQ(m_window->isShowing(), c.showingAfter);
        EXPECT_EQ(m_window->isBlackoutShowing(), c.backdropAfter);
        // The window takes touches only as long as its backdrop is up.
        EXPECT_EQ(m_window->isUserInteractionEnabled(), c.backdropAfter);
        EXPECT_EQ(m_window->blackoutView()->isUserInteractionEnabled(), c.backdropAfter);
        advance(0.25);
        EXPECT_NEAR(m_window->animationView()->presentedAlpha(), c.animationHalfway, 0.01);
        EXPECT_NEAR(m_window->blackoutView()->presentedAlpha(), c.backdropHalfway, 0.01);
        // 0.25 + 0.3 is past the 0.5-second fade but well short of the 2-second pass, so a row
        // still playing has not been ended by its timer.
        advance(0.3);
        EXPECT_EQ(m_window->animationView()->isAnimationPlaying(), c.playingAfter);
        EXPECT_EQ(m_window->animationView()->presentedAlpha(), c.showingAfter ? 1.0 : 0.0);
        EXPECT_EQ(m_window->blackoutView()->presentedAlpha(), c.backdropAfter ? 1.0 : 0.0);
    }
}

TEST_F(WindowEndTest, AnEndWithNothingShowingStillPosts) {
    m_window->endAnimation(true, true, false);
    // A repeated end is not swallowed: two calls with nothing showing make two posts.
    m_window->endAnimation(true, true, false);
    EXPECT_EQ(postsOf("vantorilexFinished"), 2u);
    EXPECT_FALSE(m_window->isShowing());
}

TEST_F(WindowEndTest, TimerWhileLockedLeavesTheBackdropUntilTapped) {
    showLockedWithBackdrop(); // one 2-second pass
    advance(2.0);
    EXPECT_FALSE(m_window->isShowing());
    EXPECT_TRUE(m_window->isBlackoutShowing());
    // Time for the fade that began when the timer fired; only the animation goes to 0.
    advance(0.5);
    EXPECT_EQ(m_window->animationView()->presentedAlpha(), 0.0);
    EXPECT_EQ(m_window->blackoutView()->presentedAlpha(), 1.0);
    EXPECT_EQ(postsOf("vantorilexFinished"), 1u);

    // The backdrop takes the tap, through hit testing.
    EXPECT_TRUE(ui::Application::shared()->sendTap({100, 100}));
    EXPECT_FALSE(m_window->isBlackoutShowing());
    // The tap ends the backdrop through a post of its own, on top of the timer's.
    EXPECT_EQ(postsOf("vantorilexFinished"), 2u);
    advance(0.5);
    EXPECT_EQ(m_window->blackoutView()->presentedAlpha(), 0.0);
}

TEST_F(WindowEndTest, TimerClearsTheBackdropWhenUnlockedOrAskedTo) {
    for (bool wakeAfterAnimating : {false, true}) {
        for (bool lockedWhenItFires : {false, true}) {
            SCOPED_TRACE(testing::Message() << wakeAfterAnimating << lockedWhenItFires);
            setSetting("lswakeafteranimating", Value(wakeAfterAnimating));
            showLockedWithBackdrop();
            // The lock state changes after the show, so the result depends on the state when the
            // timer fires, not when the show began.
            setLocked(lockedWhenItFires);
            advance(2.0);
            EXPECT_FALSE(m_window->isShowing());
            // Of the four combinations only one keeps the backdrop: locked when the timer fires,
            // with lswakeafteranimating off.
            EXPECT_EQ(m_window->isBlackoutShowing(), lockedWhenItFires && !wakeAfterAnimating);
            // Lets the fades finish before the next combination starts a new show.
            advance(1.0);
        }
    }
}

TEST_F(WindowEndTest, TouchesPassThroughTheIdleWindow) {
    auto below = std::make_shared<ui::Window>()->initWithFrame(ui::Screen::main().bounds());
    below->makeKeyAndVisible();
    bool tapped = false;
    runtime::Class* cls = runtime::registerClass("TestTapTarget", runtime::Object::objectClass());
    cls->replaceMethod(
        "tap:", runtime::Imp::of([&tapped](const runtime::id&, const runtime::id&) { tapped = true; }));
    auto target = std::make_shared<runtime::Object>(cls);
    // The window below gets its own tap target, so tapped turns true only if the touch came
    // through.
    below->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(target, "tap:"));

    EXPECT_TRUE(ui::Application::shared()->sendTap({50, 50}));
    EXPECT_TRUE(tapped);
    // No finish was posted, so the tap did not end anything in the idle window.
    EXPECT_EQ(postsOf("vantorilexFinished"), 0u);

    // A show without backdrop still lets touches through.
    tapped = false;
    m_window->showWithBlackout(false, std::nullopt, true);
    ui::Application::shared()->sendTap({50, 50});
    EXPECT_TRUE(tapped);
    EXPECT_TRUE(m_window->isShowing());
}

TEST_F(WindowEndTest, AShowDuringTheFadePlaysOn) {
    m_window->showWithBlackout(false, std::nullopt, true);
    advance(0.2);
    m_window->endAnimation(true, true, true);
    advance(0.2);
    m_window->showWithBlackout(false, std::nullopt, true);
    // The end at 0.2 fades until 0.7 and the new show starts at 0.4, so at 0.9 the old fade's
    // completion lies behind and must not have stopped the new show.
    advance(0.5); // the first end's fade has completed
    EXPECT_TRUE(m_window->isShowing());
    EXPECT_TRUE(m_window->animationView()->isAnimationPlaying());
    EXPECT_EQ(m_window->animationView()->presentedAlpha(), 1.0);
}
