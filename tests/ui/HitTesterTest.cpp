/*
 * Checks how a point finds its view, and how a tap then finds its recogniser. The first tests call
 * HitTester directly on a view tree or a list of windows; the later ones send taps through the
 * shared application, which uses the hit view as the start of a search up through its ancestors.
 * TapTarget logs the action names and keeps the last sender, which tells two recognisers with the
 * same action apart. Windows are registered with the shared application, so their level, order of
 * showing and visibility decide the result.
 */
#include "platform/ui/HitTester.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using graphics::Point;
using graphics::Rect;
using ui::Application;
using ui::HitTester;
using ui::View;
using ui::Window;

namespace {

std::shared_ptr<View> makeView(Rect frame) {
    return std::make_shared<View>()->initWithFrame(frame);
}

// The window fills the screen, so windows from here overlap fully and a point on the screen lies
// in all of them. Among equal levels, the one shown later is in front.
std::shared_ptr<Window> showWindow(double level) {
    auto window = std::make_shared<Window>()->initWithFrame(ui::Screen::main().bounds());
    window->setWindowLevel(level);
    window->setHidden(false);
    return window;
}

// Records the actions it receives.
class TapTarget : public runtime::Object {
  public:
    static runtime::Class* objcClass() {
        static runtime::Class* const cls = [] {
            // The inner cls is the class under construction; the static outside receives it once
            // the lambda returns, so registration happens once.
            auto* cls = runtime::registerClass("TestTapTarget", runtime::Object::objectClass());
            cls->replaceMethod("tapped:",
                               runtime::Imp::of([](const runtime::id& self, const runtime::id& sender) {
                                   auto target = std::static_pointer_cast<TapTarget>(self);
                                   target->log.push_back("tapped:");
                                   // Only the latest sender is kept, while log grows. "plainTap"
                                   // leaves sender as it was.
                                   target->sender = sender;
                               }));
            cls->replaceMethod("plainTap", runtime::Imp::of([](const runtime::id& self) {
                                   std::static_pointer_cast<TapTarget>(self)->log.push_back("plainTap");
                               }));
            return cls;
        }();
        return cls;
    }
    TapTarget() : Object(objcClass()) {}

    std::vector<std::string> log;
    runtime::id sender;
};

// The recogniser is returned so that a test can compare it with the sender or disable it. The view
// does not make it keep the target alive: the caller must hold the target for as long as actions
// should arrive.
std::shared_ptr<ui::TapGestureRecognizer> addTap(const std::shared_ptr<View>& view,
                                                 const std::shared_ptr<TapTarget>& target,
                                                 const std::string& action = "tapped:") {
    auto tap = std::make_shared<ui::TapGestureRecognizer>(target, action);
    view->addGestureRecognizer(tap);
    return tap;
}

} // namespace

TEST(HitTester, TheDeepestFrontMostViewWinsInItsOwnCoordinates) {
    auto root = makeView({{0, 0}, {300, 300}});
    auto back = makeView({{0, 0}, {200, 200}});
    auto front = makeView({{100, 100}, {100, 100}});
    // With this origin, front's top left corner reads as (10, 20) to its children. The leaf at
    // (50, 60) is thus 40 points in and 40 down, covering 140 to 160 of root on both axes.
    front->setBounds({{10, 20}, {100, 100}});
    auto leaf = makeView({{50, 60}, {20, 20}});
    root->addSubview(back);
    root->addSubview(front);
    front->addSubview(leaf);

    auto hit = HitTester::hitTest(root, {150, 150});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->view, leaf);
    // (150, 150) is (60, 70) in front's bounds, (10, 10) in the leaf.
    EXPECT_EQ(hit->point, (Point{10, 10}));

    // This misses the leaf. In front's bounds it is 120 - 100 + 10 = 30 and 120 - 100 + 20 = 40.
    // back contains the point too but lies behind.
    hit = HitTester::hitTest(root, {120, 120});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->view, front);
    EXPECT_EQ(hit->point, (Point{30, 40}));

    // Outside front, which starts at 100, so back takes it.
    hit = HitTester::hitTest(root, {50, 50});
    EXPECT_EQ(hit->view, back);
    EXPECT_FALSE(HitTester::hitTest(root, {300, 10})); // far edge lies outside
}

TEST(HitTester, ViewsThatDoNotTakeTouchesPassThemOn) {
    // The last row pins the limit: an alpha of 0.01 still takes touches, while 0.0099 does not.
    const struct {
        const char* name;
        std::function<void(View&)> change;
        bool childTakesIt;
    } cases[] = {
        {"hidden", [](View& v) { v.setHidden(true); }, false},
        {"alpha below 0.01", [](View& v) { v.setAlpha(0.0099); }, false},
        {"alpha 0", [](View& v) { v.setAlpha(0); }, false},
        {"interaction off", [](View& v) { v.setUserInteractionEnabled(false); }, false},
        {"alpha exactly 0.01", [](View& v) { v.setAlpha(0.01); }, true},
    };
    for (const auto& row : cases) {
        // (10, 10) lies inside all three views, so only the change made to child can send the hit
        // to parent instead of grandchild.
        auto parent = makeView({{0, 0}, {100, 100}});
        auto child = makeView({{0, 0}, {100, 100}});
        auto grandchild = makeView({{0, 0}, {50, 50}});
        parent->addSubview(child);
        child->addSubview(grandchild);
        row.change(*child);
        auto hit = HitTester::hitTest(parent, {10, 10});
        ASSERT_TRUE(hit) << row.name;
        // A view that passes the touch on takes its subtree with it.
        EXPECT_EQ(hit->view, row.childTakesIt ? grandchild : parent) << row.name;
    }
}

TEST(HitTester, WindowsAreTriedTopMostFirstAndPassTouchesDown) {
    auto below = showWindow(ui::WindowLevelNormal);
    auto sameLevelLater = showWindow(ui::WindowLevelNormal);
    auto overlay = showWindow(ui::WindowLevelAlert + 999);
    overlay->setUserInteractionEnabled(false);
    auto hidden = showWindow(ui::WindowLevelAlert + 2000);
    hidden->setHidden(true);

    auto windows = Application::shared()->windows();
    // From the top down: hidden is not shown, overlay has interaction off, and the two normal
    // windows share a level, so the later one wins.
    auto hit = HitTester::hitTest(windows, {10, 10});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->view, sameLevelLater);

    // An alpha of 0 rules a window out just as it does a view, so the touch falls to the window
    // below.
    sameLevelLater->setAlpha(0);
    EXPECT_EQ(HitTester::hitTest(Application::shared()->windows(), {10, 10})->view, below);
    overlay->setUserInteractionEnabled(true);
    EXPECT_EQ(HitTester::hitTest(Application::shared()->windows(), {10, 10})->view, overlay);
    // One point left of the screen is outside all the windows, so there is no hit at all.
    EXPECT_FALSE(HitTester::hitTest(Application::shared()->windows(), {-1, 10}));
}

TEST(Application, SendTapFiresTheNearestRecognisersOfTheHitView) {
    auto window = showWindow(ui::WindowLevelNormal);
    auto container = makeView({{0, 0}, {200, 200}});
    auto label = makeView({{0, 0}, {50, 50}});
    window->addSubview(container);
    container->addSubview(label);
    auto target = std::make_shared<TapTarget>();
    auto windowTap = addTap(window, target, "plainTap");
    auto containerTap = addTap(container, target);

    // The label has no recogniser: its nearest ancestor with one fires, the window's does not.
    EXPECT_TRUE(Application::shared()->sendTap({10, 10}));
    EXPECT_EQ(target->log, (std::vector<std::string>{"tapped:"}));
    // The sender is the recogniser, not the view that was hit or the view it is attached to.
    EXPECT_EQ(target->sender, containerTap);

    // An action without a colon gets no argument.
    target->log.clear();
    // (300, 300) is outside the 200-point container, so the window is hit directly. This relies on
    // a screen larger than 300 points each way.
    EXPECT_TRUE(Application::shared()->sendTap({300, 300}));
    EXPECT_EQ(target->log, (std::vector<std::string>{"plainTap"}));

    // A disabled recogniser lets the next ancestor with one take the tap.
    target->log.clear();
    containerTap->setEnabled(false);
    EXPECT_TRUE(Application::shared()->sendTap({10, 10}));
    EXPECT_EQ(target->log, (std::vector<std::string>{"plainTap"}));
}

TEST(Application, TapsThatReachNoRecogniserOrAGoneTargetAreDropped) {
    EXPECT_FALSE(Application::shared()->sendTap({10, 10})); // no windows
    auto window = showWindow(ui::WindowLevelNormal);
    // The window is hit, but a hit without a recogniser on the way up counts as not handled.
    EXPECT_FALSE(Application::shared()->sendTap({10, 10}));
    auto target = std::make_shared<TapTarget>();
    addTap(window, target);
    // The recogniser stays on the window with its target gone. The answer of sendTap is left
    // unchecked here.
    target.reset();
    Application::shared()->sendTap({10, 10}); // must not crash
}

TEST(Application, AnOverlayLetsTouchesThroughUntilItsBackdropIsUp) {
    auto target = std::make_shared<TapTarget>();
    auto home = showWindow(ui::WindowLevelNormal);
    auto homeTap = addTap(home, target);

    // The overlay's shape: a backdrop with a recogniser, under a view that never takes touches.
    auto overlay = showWindow(ui::WindowLevelAlert + 999);
    auto backdrop = makeView(overlay->bounds());
    auto backdropTap = addTap(backdrop, target);
    overlay->addSubview(backdrop);
    auto animation = makeView(overlay->bounds());
    animation->setUserInteractionEnabled(false);
    overlay->addSubview(animation);
    backdrop->setAlpha(0);
    backdrop->setUserInteractionEnabled(false);
    // Interaction off on the window takes its whole subtree out, so the tap reaches home.
    overlay->setUserInteractionEnabled(false);

    Application::shared()->sendTap({100, 100});
    EXPECT_EQ(target->sender, homeTap);

    backdrop->setAlpha(1);
    backdrop->setUserInteractionEnabled(true);
    // The backdrop and its window must both be switched on. With the window alone on, the hit
    // would stop at overlay, which has no recogniser, and neither target action would run.
    overlay->setUserInteractionEnabled(true);
    // animation is in front of the backdrop and covers it, but its interaction is off, so the
    // backdrop gets the tap.
    Application::shared()->sendTap({100, 100});
    EXPECT_EQ(target->sender, backdropTap);
}
