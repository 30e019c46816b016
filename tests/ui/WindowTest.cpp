/*
 * Checks the screen, the windows and the application object that lists them. A window joins the
 * application's list when it becomes visible and leaves it when hidden or destroyed; the list is
 * sorted by level, then by the order of showing. At most one window is key, and it must be
 * visible. Screen and application are shared by the process, so tests that change them put them
 * back at the end. The last tests swap in a different application object and expect the windows to
 * follow.
 */
#include "platform/ui/Window.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "tests/support/LockStateApplication.h"

#include <gtest/gtest.h>
#include <limits>

using graphics::Rect;
using ui::Application;
using ui::Window;

namespace {

// The caller gets the sole owning pointer; dropping it destroys the window even if it is still
// shown.
std::shared_ptr<Window> makeWindow(double level = ui::WindowLevelNormal) {
    auto window = std::make_shared<Window>()->initWithFrame(ui::Screen::main().bounds());
    window->setWindowLevel(level);
    return window;
}

using Windows = std::vector<std::shared_ptr<Window>>;

} // namespace

TEST(Screen, DefaultsAndIgnoredSizes) {
    ui::Screen& screen = ui::Screen::main();
    EXPECT_EQ(screen.bounds(), (Rect{{0, 0}, {375, 812}}));
    EXPECT_EQ(screen.scale(), 3);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A bad width rejects the whole size, including the valid height of 100, so the bounds below
    // are unchanged.
    screen.setSize({0, 100});
    screen.setSize({nan, 100});
    screen.setScale(-2);
    screen.setScale(nan);
    EXPECT_EQ(screen.bounds(), (Rect{{0, 0}, {375, 812}}));
    EXPECT_EQ(screen.scale(), 3);
    screen.setSize({320, 568});
    screen.setScale(2);
    EXPECT_EQ(screen.bounds(), (Rect{{0, 0}, {320, 568}}));
    EXPECT_EQ(screen.scale(), 2);
    // The screen is shared, so without this later tests would start from 320 by 568.
    screen.reset();
    EXPECT_EQ(screen.bounds().size, ui::Screen::defaultSize);
}

TEST(Window, StartsHiddenAndUnknownToTheApplication) {
    auto window = makeWindow();
    EXPECT_TRUE(window->isHidden());
    EXPECT_FALSE(window->isKeyWindow());
    EXPECT_TRUE(Application::shared()->windows().empty());
    EXPECT_FALSE(window->_shouldCreateContextAsSecure());
    EXPECT_EQ(ui::WindowLevelAlert, 2000);
}

TEST(Window, MakeKeyAndVisible) {
    auto first = makeWindow();
    first->makeKeyAndVisible();
    EXPECT_FALSE(first->isHidden());
    EXPECT_TRUE(first->isKeyWindow());
    EXPECT_EQ(Application::shared()->keyWindow(), first);

    auto second = makeWindow();
    second->makeKeyAndVisible();
    // Nobody told the first window to give up key: making another one key does it, while the first
    // stays visible and listed.
    EXPECT_FALSE(first->isKeyWindow());
    EXPECT_TRUE(second->isKeyWindow());
    EXPECT_EQ(Application::shared()->windows(), (Windows{first, second}));
}

TEST(Window, WindowsAreOrderedByLevelThenByTheOrderTheyBecameVisible) {
    auto alert = makeWindow(ui::WindowLevelAlert + 999);
    auto normalA = makeWindow();
    auto statusBar = makeWindow(ui::WindowLevelStatusBar);
    auto normalB = makeWindow();
    // Shown in an order that differs from their levels, so the sorted result cannot come from the
    // showing order alone.
    for (const auto& window : {alert, normalA, statusBar, normalB})
        window->setHidden(false);
    EXPECT_EQ(Application::shared()->windows(), (Windows{normalA, normalB, statusBar, alert}));

    // Shown again, a window comes to the top of its level.
    normalA->setHidden(true);
    normalA->setHidden(false);
    EXPECT_EQ(Application::shared()->windows(), (Windows{normalB, normalA, statusBar, alert}));

    // A level set later takes effect at once.
    normalB->setWindowLevel(ui::WindowLevelAlert + 1000);
    EXPECT_EQ(Application::shared()->windows(), (Windows{normalA, statusBar, alert, normalB}));
}

TEST(Window, HidingGivesUpKeyAndAHiddenWindowCannotBecomeKey) {
    auto window = makeWindow();
    window->makeKeyAndVisible();
    window->setHidden(true);
    EXPECT_FALSE(window->isKeyWindow());
    EXPECT_EQ(Application::shared()->keyWindow(), nullptr);
    EXPECT_TRUE(Application::shared()->windows().empty());
    window->makeKeyWindow();
    EXPECT_FALSE(window->isKeyWindow());
    // Becoming visible again does not bring key back; that takes a separate call.
    window->setHidden(false);
    EXPECT_FALSE(window->isKeyWindow());
}

TEST(Window, ApplicationHoldsWindowsWeakly) {
    std::weak_ptr<Window> weak;
    {
        auto window = makeWindow();
        window->makeKeyAndVisible();
        // The window is still visible and key when its last owner goes, so the application has to
        // cope with an entry that was not hidden first.
        weak = window;
    }
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Application::shared()->keyWindow(), nullptr);
    EXPECT_TRUE(Application::shared()->windows().empty());
}

namespace {

class HostApplication : public Application {
  public:
    static runtime::Class* objcClass() {
        // A function-local static, so the class is registered once, on first use, however many
        // host objects are made.
        static runtime::Class* const cls =
            runtime::registerClass("TestHostApplication", Application::objcClass());
        return cls;
    }
    HostApplication() : Application(objcClass()) {}
};

} // namespace

TEST(Application, TheHostsApplicationTakesOverTheWindows) {
    auto plain = Application::shared();
    EXPECT_EQ(plain->className(), "UIApplication");
    EXPECT_EQ(Application::shared(), plain);

    auto window = makeWindow();
    window->makeKeyAndVisible();
    auto host = std::make_shared<HostApplication>();
    // Installing the host moves both the window list and the key window over from plain, which
    // ends up empty.
    Application::setShared(host);
    EXPECT_EQ(Application::shared(), host);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(host->windows(), (Windows{window}));
    EXPECT_TRUE(plain->windows().empty());

    // With nothing installed, shared() makes a new plain application. The local still holds the
    // host, so the comparison below is between two live objects.
    Application::setShared(nullptr);
    auto fresh = Application::shared();
    EXPECT_NE(fresh, host);
    EXPECT_EQ(fresh->className(), "UIApplication");
}

TEST(Application, IsLockedIsAnsweredByTheInstalledApplication) {
    // A plain application has no such method: the message answers NO.
    EXPECT_FALSE(runtime::send<bool>(Application::shared(), "isLocked"));
    auto host = testing_support::LockStateApplication::install(true);
    EXPECT_TRUE(runtime::send<bool>(Application::shared(), "isLocked"));
    // The answer follows the field at the time of the message, so a test can lock or unlock after
    // installing.
    host->locked = false;
    EXPECT_FALSE(runtime::send<bool>(Application::shared(), "isLocked"));
    Application::setShared(nullptr);
}
