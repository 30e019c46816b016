/*
 * Follows view controllers through loading, presentation and dismissal by having them write their
 * life-cycle calls into one shared journal. A test presents or dismisses, compares the journal
 * before the clock moves, then advances the virtual clock to let the transition finish and
 * compares again. Since several controllers share the journal, it proves the order between them as
 * well as within one. Calls go partly through C++ methods and partly through runtime messages, and
 * both must reach the same behaviour.
 */
#include "platform/ui/ViewController.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Device.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using dispatch::Clock;
using dispatch::RunLoop;

// A controller that writes down its life-cycle calls, shared between several.
class JournalController : public ui::ViewController {
  public:
    // Keeps a reference to the journal, not a copy, so the vector has to outlive the controller.
    JournalController(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}

    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override {
        // The suffix shows up if the controller still has its presenter when this hook runs.
        // Expected lists hold the plain form, which requires the link to be cut before the call.
        note(presentingViewController() ? "didDisappear(presented)" : "didDisappear");
    }
    void viewWillLayoutSubviews() override { note("layout"); }

  private:
    void note(const std::string& what) { m_journal.push_back(m_name + " " + what); }
    std::string m_name;
    std::vector<std::string>& m_journal;
};

class ViewControllerTest : public ::testing::Test {
  protected:
    // Whatever root writes while it is put on screen is cleared at the end, so the expected lists
    // start with the test's own actions.
    void SetUp() override {
        loop.reset();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        journal.clear();
    }
    // The loop and the device are shared by the process: pending transitions are dropped and the
    // system version goes back to 13 in case a test changed it.
    void TearDown() override {
        window->setHidden(true);
        loop.reset();
        ui::Device::current().setSystemMajorVersion(13);
    }
    void advance(double seconds) { loop.advanceBy(Clock::fromSeconds(seconds)); }
    std::shared_ptr<JournalController> make(const std::string& name) {
        return std::make_shared<JournalController>(name, journal);
    }

    RunLoop& loop = RunLoop::main();
    // Must stay declared before root: root's initialiser passes it to make(), and members are
    // destroyed in reverse order, so the journal outlives the fixture's own controllers.
    std::vector<std::string> journal;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>()->initWithFrame({{0, 0}, {375, 812}});
    std::shared_ptr<JournalController> root = make("root");
};

TEST_F(ViewControllerTest, TheViewLoadsOnceOnFirstUseAndTheWindowAnswersItsRootThroughTheRuntime) {
    auto controller = make("a");
    EXPECT_FALSE(controller->isViewLoaded());
    auto view = controller->view();
    EXPECT_EQ(controller->view(), view);
    // Two calls to view() have left a single load entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"a load"}));
    EXPECT_EQ(runtime::send<runtime::id>(window, "rootViewController"), root);
    EXPECT_EQ(root->view()->superview(), window);
}

TEST_F(ViewControllerTest, AnAnimatedPresentationAppearsAfterTheTransitionAndTheCompletionRunsLast) {
    auto sheet = make("sheet");
    bool completed = false;
    runtime::send(root, "presentViewController:animated:completion:", runtime::id(sheet), true,
                  std::function<void()>([&] { completed = true; }));
    EXPECT_EQ(runtime::send<runtime::id>(root, "presentedViewController"), sheet);
    EXPECT_EQ(sheet->presentingViewController(), root);
    EXPECT_EQ(sheet->view()->superview(), window);
    EXPECT_EQ(sheet->view()->frame(), window->bounds());
    // The clock has not moved yet: loading, willAppear and the first layout happen inside the
    // presenting call, while didAppear waits for the transition.
    EXPECT_EQ(journal, (std::vector<std::string>{"sheet load", "sheet willAppear", "sheet layout"}));
    // One tick before the end the completion must still be waiting; the tick after this brings it.
    loop.advanceBy(Clock::fromSeconds(ui::ViewController::transitionDuration) - 1);
    EXPECT_FALSE(completed);
    loop.advanceBy(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(journal.back(), "sheet didAppear");
}

TEST_F(ViewControllerTest, PresentingIsRefusedQuietlyWhereUIKitRefuses) {
    auto first = make("first");
    auto second = make("second");
    bool completed = false;
    auto completion = [&] { completed = true; };
    root->presentViewController(nullptr, true, completion);
    root->presentViewController(root, true, completion);
    // Even without animation the presentation finishes on the loop, so first still counts as
    // appearing until the clock is advanced. The refusal two lines down relies on that.
    root->presentViewController(first, false, {});
    root->presentViewController(second, false, completion);  // already presents one
    first->presentViewController(second, false, completion); // first is still appearing
    advance(1);
    first->presentViewController(root->presentedViewController(), false, completion); // already presented
    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(first->presentedViewController(), nullptr);
    // The refused calls share this flag, so one stray completion among them would be enough to
    // fail here.
    EXPECT_FALSE(completed);
}

TEST_F(ViewControllerTest, DismissingTheStackTakesEveryControllerAboveAndTellsThemOnceTheyAreGone) {
    auto first = make("first");
    auto second = make("second");
    root->presentViewController(first, false, {});
    // Advancing by nothing still runs the work that is due, which ends the appearance of first and
    // allows it to present in turn.
    advance(0);
    first->presentViewController(second, false, {});
    advance(0);
    journal.clear();
    bool completed = false;
    // Sent to the top-most controller, which presents nothing: its presenter dismisses it.
    second->dismissViewControllerAnimated(true, [&] { completed = true; });
    first->dismissViewControllerAnimated(true, {}); // in a transition already: ignored
    EXPECT_EQ(journal, (std::vector<std::string>{"second willDisappear"}));
    advance(ui::ViewController::transitionDuration);
    EXPECT_TRUE(completed);
    EXPECT_EQ(journal, (std::vector<std::string>{"second willDisappear", "second didDisappear"}));
    EXPECT_EQ(first->presentedViewController(), nullptr);
    EXPECT_EQ(root->presentedViewController(), first);

    // Presents the controller that was just dismissed, which rebuilds the stack root, first,
    // second for the next step.
    first->presentViewController(second, false, {});
    advance(0);
    journal.clear();
    root->dismissViewControllerAnimated(false, {});
    advance(0);
    // Dismissing from the bottom takes both: the willDisappear calls go from the top-most down,
    // and the didDisappear calls follow in the same order once the transition is done.
    EXPECT_EQ(journal, (std::vector<std::string>{"second willDisappear", "first willDisappear",
                                                 "second didDisappear", "first didDisappear"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(first->view()->superview(), nullptr);

    journal.clear();
    completed = false;
    root->dismissViewControllerAnimated(true, [&] { completed = true; }); // presents nothing, not presented
    advance(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(completed);
}

TEST_F(ViewControllerTest, TheSwipeDownDismissesASheetOnlyFromIOS13) {
    auto sheet = make("sheet");
    EXPECT_FALSE(sheet->dismissInteractively()); // not presented
    root->presentViewController(sheet, true, {});
    EXPECT_FALSE(sheet->dismissInteractively()); // still appearing
    advance(1);
    // The refusal under version 12 must leave the sheet presented, as the accepted call under 13
    // acts on the same sheet.
    ui::Device::current().setSystemMajorVersion(12);
    EXPECT_FALSE(sheet->dismissInteractively());
    ui::Device::current().setSystemMajorVersion(13);
    EXPECT_TRUE(sheet->dismissInteractively());
    advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(journal.back(), "sheet didDisappear");
}

TEST_F(ViewControllerTest, AHookOnTheAppearanceCallReplacesTheVirtual) {
    runtime::Class* cls = runtime::registerClass("TestHookedController", ui::ViewController::objcClass());
    // Gives the new class its own implementation first, so the hook below has one to replace and
    // to hand back through original.
    cls->replaceMethod("viewDidAppear:", runtime::Imp::of([](const runtime::id&, bool) {}));
    runtime::Imp original;
    int hooked = 0;
    runtime::hookMessage(cls, "viewDidAppear:", runtime::Imp::of([&](const runtime::id&, bool animated) {
                             // Tells the calls apart in one number: a single animated call gives
                             // 1, a repeated one 2, and one without animation 100.
                             hooked += animated ? 1 : 100;
                         }),
                         &original);
    // Built on the hooked class, so the appearance call reaches the hook only if it is sent as a
    // runtime message instead of a direct virtual call.
    auto controller = std::make_shared<ui::ViewController>(cls);
    root->presentViewController(controller, true, {});
    advance(1);
    EXPECT_EQ(hooked, 1);
    EXPECT_TRUE(static_cast<bool>(original));
}

} // namespace
