/*
 * Checks the basic view: its runtime class names, geometry, alpha, defaults, place in the tree,
 * gesture recognizers and layout. The tree tests rest on one ownership rule: a superview keeps its
 * subviews alive, while a subview's way back up does not keep the superview alive. Moving a view
 * or a recognizer to a new owner must update both sides, so these tests read the old owner, the
 * new owner and the moved object. Layout is observed through a subclass that logs its name when
 * layoutSubviews runs.
 */
#include "platform/ui/View.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using graphics::Point;
using graphics::Rect;
using graphics::Size;
using ui::View;

namespace {

std::shared_ptr<View> makeView(Rect frame = {}) {
    return std::make_shared<View>()->initWithFrame(frame);
}

} // namespace

TEST(View, RuntimeClassesAreRegisteredUnderTheirPlatformNames) {
    EXPECT_EQ(makeView()->className(), "UIView");
    EXPECT_EQ(runtime::getClass("UIView"), View::objcClass());
    EXPECT_TRUE(ui::Window::objcClass()->isSubclassOf(View::objcClass()));
    EXPECT_EQ(ui::Window::objcClass()->name(), "UIWindow");
    EXPECT_TRUE(
        ui::TapGestureRecognizer::objcClass()->isSubclassOf(runtime::getClass("UIGestureRecognizer")));
    EXPECT_EQ(ui::TapGestureRecognizer::objcClass()->name(), "UITapGestureRecognizer");
}

TEST(View, FrameBoundsAndCenterStayConsistent) {
    auto view = makeView({{10, 20}, {100, 50}});
    // The centre is the origin plus half the size: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(view->center(), (Point{60, 45}));
    EXPECT_EQ(view->bounds(), (Rect{{0, 0}, {100, 50}}));

    // Bounds keep the centre; the origin of the bounds is not part of the frame.
    view->setBounds({{5, 5}, {40, 10}});
    // The centre stays at (60, 45), so a 40 by 10 size puts the origin at 60 - 20 = 40 and 45 - 5
    // = 40.
    EXPECT_EQ(view->frame(), (Rect{{40, 40}, {40, 10}}));
    view->setCenter({0, 0});
    EXPECT_EQ(view->frame(), (Rect{{-20, -5}, {40, 10}}));
    EXPECT_EQ(view->bounds().origin, (Point{5, 5}));
}

// Not-a-number needs its own handling because it compares false with both limits, so an ordinary
// clamp to 0 and 1 would let it through. The presented value is checked too, since a plain change
// outside an animation must show at once.
TEST(View, AlphaIsClampedAndNotANumberReadsAsZero) {
    const struct {
        double set;
        double expected;
    } cases[] = {
        {0.5, 0.5},
        {-1, 0},
        {2, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 1},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    auto view = makeView();
    EXPECT_EQ(view->alpha(), 1);
    for (const auto& row : cases) {
        view->setAlpha(row.set);
        EXPECT_EQ(view->alpha(), row.expected) << "set " << row.set;
        EXPECT_EQ(view->presentedAlpha(), row.expected) << "set " << row.set;
    }
}

TEST(View, DefaultsAreUIKits) {
    auto view = makeView();
    EXPECT_FALSE(view->isHidden());
    EXPECT_TRUE(view->isUserInteractionEnabled());
    EXPECT_FALSE(view->backgroundColor().has_value());
    EXPECT_EQ(view->contentMode(), ui::ContentMode::ScaleToFill);
    EXPECT_EQ(static_cast<int>(ui::ContentMode::ScaleAspectFit), 1);
    EXPECT_EQ(view->cornerRadius(), 0);
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_EQ(view->window(), nullptr);
}

TEST(View, AddSubviewStacksAndReaddingMovesToTheTop) {
    auto root = makeView();
    auto a = makeView(), b = makeView(), c = makeView();
    root->addSubview(a);
    root->addSubview(b);
    root->addSubview(c);
    EXPECT_EQ(root->subviews(), (std::vector{a, b, c}));
    // Adding a view that is already a subview moves it instead of listing it twice; the last entry
    // is the top-most.
    root->addSubview(a);
    EXPECT_EQ(root->subviews(), (std::vector{b, c, a}));
    EXPECT_EQ(a->superview(), root);
}

TEST(View, AddingAViewTakesItFromItsOldSuperview) {
    auto first = makeView(), second = makeView(), child = makeView();
    first->addSubview(child);
    second->addSubview(child);
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_EQ(second->subviews(), (std::vector{child}));
    EXPECT_EQ(child->superview(), second);
}

TEST(View, AddingNilSelfOrAnAncestorIsIgnored) {
    auto root = makeView(), child = makeView(), grandchild = makeView();
    root->addSubview(child);
    child->addSubview(grandchild);
    child->addSubview(nullptr);
    child->addSubview(child);
    // Accepting an ancestor would close a ring of owning pointers that is never freed, and a walk
    // up the superviews would not end.
    grandchild->addSubview(root);
    EXPECT_EQ(child->subviews(), (std::vector{grandchild}));
    EXPECT_TRUE(grandchild->subviews().empty());
    EXPECT_EQ(root->superview(), nullptr);
    EXPECT_TRUE(grandchild->isDescendantOfView(root.get()));
    EXPECT_FALSE(root->isDescendantOfView(grandchild.get()));
}

TEST(View, RemoveFromSuperviewAndOwnership) {
    auto root = makeView();
    std::weak_ptr<View> weakChild;
    {
        auto child = makeView();
        weakChild = child;
        root->addSubview(child);
    }
    // The superview keeps its subviews alive...
    ASSERT_FALSE(weakChild.expired());
    // The pointer from lock() is a temporary that keeps the child alive during its own removal. It
    // goes at the end of this statement, and with the superview's share already gone, the weak
    // pointer expires.
    weakChild.lock()->removeFromSuperview();
    EXPECT_TRUE(root->subviews().empty());
    EXPECT_TRUE(weakChild.expired());

    // ...but not the other way round.
    auto orphan = makeView();
    // This parent is a temporary too and is destroyed when the statement ends, so orphan must then
    // read a null superview instead of a stale one.
    makeView()->addSubview(orphan);
    EXPECT_EQ(orphan->superview(), nullptr);
    orphan->removeFromSuperview(); // nothing to do
}

TEST(View, WindowIsFoundThroughTheSuperviews) {
    auto window = std::make_shared<ui::Window>()->initWithFrame({{0, 0}, {10, 10}});
    auto child = makeView(), grandchild = makeView();
    child->addSubview(grandchild);
    EXPECT_EQ(grandchild->window(), nullptr);
    window->addSubview(child);
    // The grandchild was attached before its parent entered the window, so the answer has to
    // follow the current chain of superviews and change again when the parent leaves.
    EXPECT_EQ(grandchild->window(), window);
    EXPECT_EQ(window->window(), window);
    child->removeFromSuperview();
    EXPECT_EQ(grandchild->window(), nullptr);
}

TEST(View, GestureRecognizerBelongsToOneViewAtATime) {
    auto first = makeView(), second = makeView();
    auto target = std::make_shared<runtime::Object>(runtime::Object::objectClass());
    auto tap = std::make_shared<ui::TapGestureRecognizer>(target, "tapped:");
    first->addGestureRecognizer(tap);
    EXPECT_EQ(tap->view(), first);
    // No removal from first comes before this: adding to second has to take the recognizer out of
    // the first view's list by itself.
    second->addGestureRecognizer(tap);
    EXPECT_TRUE(first->gestureRecognizers().empty());
    EXPECT_EQ(second->gestureRecognizers().size(), 1u);
    EXPECT_EQ(tap->view(), second);
    second->removeGestureRecognizer(tap);
    EXPECT_EQ(tap->view(), nullptr);
    EXPECT_TRUE(second->gestureRecognizers().empty());
}

namespace {

class RecordingView : public View {
  public:
    // Holds the log by reference, so the vector must outlive the view. Parent and child share one
    // log, which makes their order visible.
    explicit RecordingView(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name)) {}
    void layoutSubviews() override { m_log.push_back(m_name); }

  private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

} // namespace

TEST(View, LayoutRunsOnMarkedViewsParentsFirst) {
    std::vector<std::string> log;
    auto parent = std::make_shared<RecordingView>(log, "parent");
    auto child = std::make_shared<RecordingView>(log, "child");
    parent->addSubview(child);
    // Nothing has asked for layout explicitly, so this shows that new views start out marked; the
    // pass clears the marks, and a second one logs nothing.
    parent->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));

    log.clear();
    parent->layoutIfNeeded();
    EXPECT_TRUE(log.empty());

    // A new size marks the view; moving it does not.
    child->setCenter({3, 3});
    parent->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
    child->setFrame({{0, 0}, {20, 20}});
    // The parent is not marked here, but the pass started on it still has to go down and reach the
    // marked child.
    parent->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
}
