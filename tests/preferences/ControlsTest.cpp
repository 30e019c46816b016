/*
 * Tests the stepper, the switch and the alert without a real screen or finger. The stepper and
 * switch send "changed:" to a counting runtime object, which lets the tests tell a value set from
 * code, which is silent, from a press or toggle, which reports. The alert test instead moves the
 * main run loop forward by one transition at a time, because choosing an action and running its
 * handler happen at different moments.
 */
#include "platform/dispatch/RunLoop.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"

#include <cmath>
#include <gtest/gtest.h>

using ui::Stepper;

namespace {

class ChangeCounter : public runtime::Object {
  public:
    // The lambda runs once, on the first call, so the name is registered a single time and later
    // calls return the same class. The handler casts self to ChangeCounter, so the class must be
    // given to objects of this C++ type alone.
    static runtime::Class* objcClass() {
        static runtime::Class* const cls = [] {
            runtime::Class* c = runtime::registerClass("TestChangeCounter", runtime::Object::objectClass());
            c->replaceMethod("changed:", runtime::Imp::of([](const runtime::id& self, const runtime::id&) {
                                 ++std::static_pointer_cast<ChangeCounter>(self)->changes;
                             }));
            return c;
        }();
        return cls;
    }
    ChangeCounter() : Object(objcClass()) {}
    int changes = 0;
};

// The 1 x 1 frame is deliberately not the size of a stepper: the range test expects the natural
// width in its place.
std::shared_ptr<Stepper> stepper(const std::shared_ptr<ChangeCounter>& counter) {
    auto made = std::make_shared<Stepper>()->initWithFrame({{0, 0}, {1, 1}});
    made->addTarget(counter, "changed:", ui::ControlEvent::ValueChanged);
    return made;
}

TEST(Stepper, HoldsItsValueToTheRange) {
    auto counter = std::make_shared<ChangeCounter>();
    auto control = stepper(counter);
    EXPECT_EQ(control->frame().size.width, Stepper::naturalSize.width);
    control->setMaximumValue(10);
    // NaN lands on the minimum, 0, and infinity on the maximum, 10. A value between steps, such as
    // 2.5, is kept and not rounded.
    const std::pair<double, double> cases[] = {{5, 5},   {-1, 0},        {11, 10},
                                               {NAN, 0}, {INFINITY, 10}, {2.5, 2.5}};
    for (const auto& [set, expected] : cases) {
        control->setValue(set);
        EXPECT_EQ(control->value(), expected) << set;
    }
    // Setting from code sends nothing, even when the value was clamped.
    EXPECT_EQ(counter->changes, 0);
}

TEST(Stepper, ReportsChangesByItsContinuity) {
    auto counter = std::make_shared<ChangeCounter>();
    auto control = stepper(counter);
    // A continuous stepper reports each step: three steps of 1 give the value 3 and three
    // messages.
    control->press(Stepper::Button::Increment, 3);
    EXPECT_EQ(control->value(), 3);
    EXPECT_EQ(counter->changes, 3);

    control->setContinuous(false);
    // Without continuity the three steps still add up, from 3 to 6, but send one message, so the
    // count goes from 3 to 4.
    control->press(Stepper::Button::Increment, 3);
    EXPECT_EQ(control->value(), 6);
    EXPECT_EQ(counter->changes, 4);
    control->setValue(0);
    // The value is already at the minimum, so the press changes nothing and reports nothing.
    control->press(Stepper::Button::Decrement);
    EXPECT_EQ(counter->changes, 4);

    control->setAutorepeat(false);
    // Without autorepeat a press held for three steps counts as one, from 0 to 1.
    control->press(Stepper::Button::Increment, 3);
    EXPECT_EQ(control->value(), 1);
    control->setWraps(true);
    // No maximum was set here, so 100 is the top of the range, and a step past it wraps to 0.
    control->setValue(100);
    control->press(Stepper::Button::Increment);
    EXPECT_EQ(control->value(), 0);
}

TEST(Switch, AToggleFlipsAndReports) {
    auto counter = std::make_shared<ChangeCounter>();
    auto control = std::make_shared<ui::Switch>()->initWithFrame({});
    control->addTarget(counter, "changed:", ui::ControlEvent::ValueChanged);
    EXPECT_FALSE(control->isOn());
    EXPECT_TRUE(runtime::send<bool>(control, "isOn") == false);
    control->toggle();
    EXPECT_TRUE(runtime::send<bool>(control, "isOn"));
    control->setOn(false);
    // The toggle accounts for the one message; setOn() adds none.
    EXPECT_EQ(counter->changes, 1);
    control->setEnabled(false);
    control->toggle();
    EXPECT_FALSE(control->isOn());
}

TEST(AlertController, AChoiceDismissesThenRunsItsHandler) {
    auto& loop = dispatch::RunLoop::main();
    // The main loop is shared by the whole process, so it is reset before and after the test.
    loop.reset();
    // The duration is in seconds and the loop counts nanoseconds, hence the factor 1e9.
    auto settle = [&loop] {
        loop.advanceBy(static_cast<dispatch::Nanoseconds>(ui::ViewController::transitionDuration * 1e9));
    };
    auto presenter = std::make_shared<ui::ViewController>();
    auto alert =
        ui::AlertController::alertControllerWithTitle("Alert", "Sure?", ui::AlertControllerStyle::Alert);
    std::vector<std::string> events;
    alert->addAction(ui::AlertAction::actionWithTitle("Cancel", ui::AlertActionStyle::Cancel, nullptr));
    alert->addAction(ui::AlertAction::actionWithTitle(
        "Go", ui::AlertActionStyle::Destructive, [&](const std::shared_ptr<ui::AlertAction>& action) {
            events.push_back(action->title() +
                             (presenter->presentedViewController() ? " presented" : " dismissed"));
        }));
    // A null action is dropped, which leaves the two real ones.
    alert->addAction(nullptr);
    EXPECT_EQ(alert->actions().size(), 2u);

    presenter->presentViewController(alert, true, nullptr);
    // Not while it comes in.
    EXPECT_FALSE(alert->chooseAction("Go"));
    settle();
    EXPECT_FALSE(alert->chooseAction("Missing"));
    EXPECT_EQ(presenter->presentedViewController(), alert);
    // The choice is accepted at once, but the handler waits until the dismissal has settled. That
    // is why the events are still empty here and the text then ends in "dismissed".
    EXPECT_TRUE(alert->chooseAction("Go"));
    EXPECT_TRUE(events.empty());
    settle();
    EXPECT_EQ(events, std::vector<std::string>{"Go dismissed"});

    // A dismissed alert can be presented again. Cancel has no handler, so the event count stays at
    // 1.
    presenter->presentViewController(alert, true, nullptr);
    settle();
    EXPECT_TRUE(alert->chooseAction("Cancel"));
    settle();
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(events.size(), 1u);
    loop.reset();
}

} // namespace
