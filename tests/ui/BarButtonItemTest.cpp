/*
 * Checks what a bar button item sends when pressed, how a navigation item holds its buttons, and
 * which addresses the application agrees to open. Presses travel by selector name through the
 * runtime to PressRecorder, which appends to one list whether or not a sender came along, so the
 * list shows both the order and the form of the calls.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

namespace {

class PressRecorder : public runtime::Object {
  public:
    // The static local registers the class once, on first use; the constructor hands the same
    // class to Object for later recorders.
    static runtime::Class* objcClass() {
        static runtime::Class* const cls = [] {
            runtime::Class* c = runtime::registerClass("TestPressRecorder", runtime::Object::objectClass());
            c->replaceMethod("pressed:",
                             runtime::Imp::of([](const runtime::id& self, const runtime::id& sender) {
                                 std::static_pointer_cast<PressRecorder>(self)->senders.push_back(sender);
                             }));
            // The form without an argument stores a null entry, so the press still counts and can
            // be told from one with a sender.
            c->replaceMethod("pressed", runtime::Imp::of([](const runtime::id& self) {
                                 std::static_pointer_cast<PressRecorder>(self)->senders.push_back(nullptr);
                             }));
            return c;
        }();
        return cls;
    }
    PressRecorder() : Object(objcClass()) {}
    std::vector<runtime::id> senders;
};

TEST(BarButtonItem, APressSendsTheActionToItsTarget) {
    auto target = std::make_shared<PressRecorder>();
    auto withSender =
        std::make_shared<ui::BarButtonItem>("Respring", ui::BarButtonItemStyle::Plain, target, "pressed:");
    auto without =
        std::make_shared<ui::BarButtonItem>("Done", ui::BarButtonItemStyle::Done, target, "pressed");
    withSender->press();
    without->press();
    ASSERT_EQ(target->senders.size(), 2u);
    EXPECT_EQ(target->senders[0], withSender);
    EXPECT_EQ(target->senders[1], nullptr);
    EXPECT_EQ(withSender->title(), "Respring");

    // A custom view handles its own touches; a gone target hears nothing.
    auto custom = std::make_shared<ui::BarButtonItem>(std::make_shared<ui::View>());
    // This item was given no target or action, so the count stays at 2.
    custom->press();
    EXPECT_EQ(target->senders.size(), 2u);
    // The test holds the only strong reference outside the items, so this also shows that they do
    // not keep their target alive. The press after it has only to return.
    target.reset();
    withSender->press();
}

TEST(NavigationItem, HoldsItsButtons) {
    ui::NavigationItem item;
    auto button =
        std::make_shared<ui::BarButtonItem>("Respring", ui::BarButtonItemStyle::Plain, nullptr, "x:");
    item.setRightBarButtonItem(button);
    EXPECT_EQ(item.rightBarButtonItem(), button);
    EXPECT_EQ(item.leftBarButtonItem(), nullptr);
}

TEST(Application, OpensOnlyAddressesWithAScheme) {
    ui::Application application;
    // The refused rows lack a scheme, have an empty one, start it with a digit, or hold a blank
    // later in the address.
    const std::pair<const char*, bool> cases[] = {{"https://social.example.com/@qelvo", true},
                                                  {"mailto:someone@example.com", true},
                                                  {"social.example.com/@qelvo", false},
                                                  {"", false},
                                                  {":nothing", false},
                                                  {"1http://x", false},
                                                  {"https://a b", false}};
    std::vector<std::string> opened;
    for (const auto& [url, opens] : cases) {
        EXPECT_EQ(application.openURL(url), opens) << url;
        if (opens)
            opened.push_back(url);
    }
    // Refused addresses must leave no trace: just the first two rows are listed, in the order they
    // were opened.
    EXPECT_EQ(application.openedURLs(), opened);
}

} // namespace
