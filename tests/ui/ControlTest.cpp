/*
 * Drives controls through touches, taps and direct event sends, and checks which actions arrive,
 * in what order and from whom. ActionRecorder is the target throughout: its methods append their
 * own selector names, so a test compares one list of strings. The button tests add the fallback of
 * titles and colours between states, and the route of a tap from the shared application through a
 * window to a button or a recogniser around it.
 */
#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records the actions it gets, with whether a sender came along.
class ActionRecorder : public runtime::Object {
  public:
    static runtime::Class* objcClass() {
        static runtime::Class* const cls = [] {
            runtime::Class* c =
                runtime::registerClass("TestControlActionRecorder", runtime::Object::objectClass());
            for (const char* action : {"down:", "up:", "pressed:", "tapped:"}) {
                std::string name = action;
                // One lambda serves four selectors. It captures name by value because the method
                // stays registered after the loop's string is gone.
                c->replaceMethod(name,
                                 runtime::Imp::of([name](const runtime::id& self, const runtime::id& sender) {
                                     auto& recorder = static_cast<ActionRecorder&>(*self);
                                     recorder.actions.push_back(name);
                                     recorder.senders.push_back(sender);
                                 }));
            }
            // No sender is stored here, so actions can grow longer than senders and the two lists
            // do not pair up by index once "plain" has run.
            c->replaceMethod("plain", runtime::Imp::of([](const runtime::id& self) {
                                 static_cast<ActionRecorder&>(*self).actions.push_back("plain");
                             }));
            return c;
        }();
        return cls;
    }
    ActionRecorder() : Object(objcClass()) {}
    std::vector<std::string> actions;
    std::vector<runtime::id> senders;
};

// Each event has its own action, so the recorded names tell which events fired. A tap that ends
// inside gives "down:" then "pressed:"; one that ends outside gives "down:" then "up:".
std::shared_ptr<ui::Button> confirmButton(const std::shared_ptr<ActionRecorder>& target) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->addTarget(target, "down:", ui::ControlEvent::TouchDown);
    button->addTarget(target, "up:", ui::ControlEvent::TouchUpOutside);
    button->addTarget(target, "pressed:", ui::ControlEvent::TouchUpInside);
    return button;
}

TEST(Control, TouchesSendTheirEventsActionsInOrderWithTheSender) {
    struct Case {
        bool inside;
        std::vector<std::string> expected;
    };
    // Both cases use a new target and button, so nothing recorded for the first can leak into the
    // second.
    for (const Case& c : {Case{true, {"down:", "pressed:"}}, Case{false, {"down:", "up:"}}}) {
        auto target = std::make_shared<ActionRecorder>();
        auto button = confirmButton(target);
        button->touchDown();
        // The highlight lasts from touch down to touch up, wherever the touch ends.
        EXPECT_TRUE(button->isHighlighted());
        button->touchUp(c.inside);
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_EQ(target->actions, c.expected) << "inside " << c.inside;
        for (const auto& sender : target->senders)
            EXPECT_EQ(sender, button);
    }
}

TEST(Control, GoneTargetsDisabledControlsAndStrayReleasesSendNothing) {
    auto target = std::make_shared<ActionRecorder>();
    auto button = confirmButton(target);
    button->touchUp(true); // no touch began
    button->setEnabled(false);
    button->tap();
    // One check covers both the release without a touch and the tap on the disabled button.
    EXPECT_TRUE(target->actions.empty());

    button->setEnabled(true);
    auto gone = std::make_shared<ActionRecorder>();
    button->addTarget(gone, "pressed:", ui::ControlEvent::TouchUpInside);
    // The button holds its targets weakly, so this frees the second recorder. The tap then skips
    // that entry and still reaches the first target, which shows one "pressed:".
    gone.reset();
    button->tap();
    EXPECT_EQ(target->actions, (std::vector<std::string>{"down:", "pressed:"}));
}

TEST(Control, RemovingATargetAndAddingTwiceAndPlainActions) {
    auto target = std::make_shared<ActionRecorder>();
    auto control = std::make_shared<ui::Control>();
    control->addTarget(target, "plain", ui::ControlEvent::ValueChanged);
    // Adding the same target, action and event again has no effect: the send below records "plain"
    // once, not twice.
    control->addTarget(target, "plain", ui::ControlEvent::ValueChanged);
    control->addTarget(target, "tapped:", ui::ControlEvent::ValueChanged);
    control->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
    EXPECT_EQ(target->actions, (std::vector<std::string>{"plain", "tapped:"}));
    // Removal matches the action as well as the target, so "tapped:" stays registered for the same
    // event. One removal is enough although "plain" was added twice.
    control->removeTarget(target, "plain", ui::ControlEvent::ValueChanged);
    target->actions.clear();
    control->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
    EXPECT_EQ(target->actions, (std::vector<std::string>{"tapped:"}));
}

TEST(Button, TitlesAndColoursFallBackToTheNormalState) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    EXPECT_EQ(button->currentTitle(), std::nullopt);
    button->setTitle("Close", ui::ControlStateValue::Normal);
    button->setTitleColor(graphics::Color::colorWithRed(0, 0.64, 1, 1), ui::ControlStateValue::Normal);
    // Nothing was set for the highlighted state, so the title and colour read below must come from
    // the normal one.
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "Close");
    EXPECT_EQ(button->currentTitleColor(), graphics::Color::colorWithRed(0, 0.64, 1, 1));
    button->setFrame({{0, 0}, {62, 32}});
    // The title label is read after a layout pass, with a frame that gives the button a real size.
    button->layoutIfNeeded();
    EXPECT_EQ(button->titleLabel()->text(), "Close");
    // A custom button without a colour of its own shows white text.
    EXPECT_EQ(ui::Button::buttonWithType(ui::ButtonType::Custom)->currentTitleColor(),
              graphics::Color::whiteColor());
}

TEST(Button, AnApplicationTapReachesTheButtonBeforeRecognisersAroundIt) {
    auto target = std::make_shared<ActionRecorder>();
    auto window = std::make_shared<ui::Window>()->initWithFrame({{0, 0}, {375, 812}});
    auto button = confirmButton(target);
    button->setFrame({{16, 591}, {343, 54}});
    // A label over the button takes no touches, so the tap still reaches the button.
    auto label = std::make_shared<ui::Label>();
    label->setFrame({{0, 580}, {375, 80}});
    window->addSubview(button);
    window->addSubview(label);
    window->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(target, "tapped:"));
    window->makeKeyAndVisible();

    // (100, 600) lies in the label (y 580 to 660) and in the button (y 591 to 645). The label is
    // in front but passes the tap on. The window's recogniser stays silent, as "tapped:" is
    // missing from the list.
    EXPECT_TRUE(ui::Application::shared()->sendTap({100, 600}));
    EXPECT_EQ(target->actions, (std::vector<std::string>{"down:", "pressed:"}));
    // (100, 100) is above both views, so the window itself is hit and its recogniser fires.
    EXPECT_TRUE(ui::Application::shared()->sendTap({100, 100}));
    EXPECT_EQ(target->actions.back(), "tapped:");
    // The shared application outlives this test; hiding the window keeps it from taking taps sent
    // by later ones.
    window->setHidden(true);
}

} // namespace
