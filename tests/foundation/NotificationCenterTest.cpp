/*
 * Exercises adding observers, posting to them and removing them, with a listener object that
 * records each delivery. The listener's selectors are bound to lambdas on a registered runtime
 * class, so what a center sends shows up in the listener's vectors, which the tests then compare.
 * Each delivery test builds its own center, so registrations do not carry over from one test to
 * the next.
 */
#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Notification.h"
#include "platform/runtime/Runtime.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

using foundation::Notification;
using foundation::NotificationCenter;
using runtime::id;

namespace {

// Records what it hears; `onHeard` lets a test act from inside a delivery.
class Listener : public runtime::Object {
  public:
    // The function-local static registers the class on the first call and hands the same pointer
    // to later calls. The inner `cls` is a separate local that hides the static until the lambda
    // returns it.
    static runtime::Class* objcClass() {
        static runtime::Class* const cls = [] {
            runtime::Class* cls =
                runtime::registerClass("TestNotificationListener", runtime::Object::objectClass());
            // The dynamic cast gives null for an argument that is not a Notification; "?" and a
            // null object are then recorded, so `heard` and `objects` stay the same length and
            // their indexes match.
            cls->replaceMethod("heard:", runtime::Imp::of([](const id& self, const id& argument) {
                                   auto listener = std::static_pointer_cast<Listener>(self);
                                   auto notification = std::dynamic_pointer_cast<Notification>(argument);
                                   listener->heard.push_back(notification ? notification->name() : "?");
                                   listener->objects.push_back(notification ? notification->object()
                                                                            : nullptr);
                                   // The hook runs after the delivery is recorded, so a hook that
                                   // posts again finds the outer delivery already in `heard`.
                                   if (listener->onHeard)
                                       listener->onHeard();
                               }));
            // A selector without a colon takes no argument, so this handler fills only `heard` and
            // leaves `objects` alone.
            cls->replaceMethod("ping", runtime::Imp::of([](const id& self) {
                                   std::static_pointer_cast<Listener>(self)->heard.push_back("ping");
                               }));
            return cls;
        }();
        return cls;
    }
    Listener() : Object(objcClass()) {}

    std::vector<std::string> heard;
    std::vector<id> objects;
    std::function<void()> onHeard;
};

// The handlers cast `self` to a shared pointer, so listeners must be owned by one. Dropping the
// last owner is also how a test makes a target disappear.
std::shared_ptr<Listener> makeListener() {
    return std::make_shared<Listener>();
}
id makeObject() {
    return std::make_shared<runtime::Object>(runtime::Object::objectClass());
}

} // namespace

TEST(NotificationCenter, DeliversByNameAndObjectFilter) {
    NotificationCenter center;
    auto any = makeListener(), byName = makeListener(), byObject = makeListener(),
         noArgument = makeListener();
    id window = makeObject(), cell = makeObject();
    // A name of nullopt matches every name, so this observer hears all four posts below.
    center.addObserver(any, "heard:", std::nullopt);
    center.addObserver(byName, "heard:", "vantorilexBegan");
    center.addObserver(byObject, "heard:", "vantorilexFinished", cell);
    center.addObserver(noArgument, "ping", "vantorilexBegan");

    center.post("vantorilexBegan", window);
    center.post("vantorilexFinished", window);
    center.post("vantorilexFinished", cell);
    center.post("vantorilexFinished", nullptr);

    EXPECT_EQ(any->heard, (std::vector<std::string>{"vantorilexBegan", "vantorilexFinished",
                                                    "vantorilexFinished", "vantorilexFinished"}));
    EXPECT_EQ(any->objects, (std::vector<id>{window, window, cell, nullptr}));
    EXPECT_EQ(byName->heard, std::vector<std::string>{"vantorilexBegan"});
    // Of the four posts only the third passes both filters: the first has another name, the second
    // carries the window instead of the cell, and the fourth carries no object.
    EXPECT_EQ(byObject->heard, std::vector<std::string>{"vantorilexFinished"});
    EXPECT_EQ(byObject->objects, std::vector<id>{cell});
    EXPECT_EQ(noArgument->heard, std::vector<std::string>{"ping"});
}

TEST(NotificationCenter, GoneTargetsAreSkippedAndPruned) {
    NotificationCenter center;
    auto staying = makeListener();
    auto leaving = makeListener();
    center.addObserver(leaving, "heard:", "x");
    center.addObserver(staying, "heard:", "x");
    EXPECT_EQ(center.observerCount(), 2u);
    // The test held the sole owning pointer, so this destroys the listener: being registered does
    // not keep a target alive. The count is read again after the next post and has dropped from 2
    // to 1.
    leaving.reset();
    center.post("x");
    EXPECT_EQ(staying->heard.size(), 1u);
    EXPECT_EQ(center.observerCount(), 1u);

    // An object filter whose object is gone matches no later object.
    auto filtered = makeListener();
    id sender = makeObject();
    center.addObserver(filtered, "heard:", "y", sender);
    // An expired filter must stay distinct from no filter and from a null object. If it were
    // treated as either, at least one of the two posts below would be heard.
    sender.reset();
    center.post("y", makeObject());
    center.post("y", nullptr);
    EXPECT_TRUE(filtered->heard.empty());
}

TEST(NotificationCenter, RemovingByTargetNameAndObject) {
    NotificationCenter center;
    auto listener = makeListener();
    id cell = makeObject();
    center.addObserver(listener, "heard:", "a");
    center.addObserver(listener, "heard:", "b");
    center.addObserver(listener, "heard:", "b", cell);
    center.addObserver(listener, "heard:", "c");

    // Name and object together remove only the entry registered with that cell. The unfiltered
    // entry for "b" still matches the post, so it is heard once rather than twice.
    center.removeObserver(listener, "b", cell);
    center.post("b", cell);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"b"}) << "the entry without filter stays";
    // Without an object the removal covers what is left under "b", while the entry for "a" stays
    // and hears its post.
    center.removeObserver(listener, "b");
    center.post("b", cell);
    center.post("a");
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"b", "a"}));
    // The target alone removes its remaining entries, "a" and "c", so the two posts after it add
    // nothing to the two deliveries already recorded.
    center.removeObserver(listener);
    center.post("a");
    center.post("c");
    EXPECT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(center.observerCount(), 0u);

    // Nothing to remove, or nothing to add, is quiet.
    center.removeObserver(nullptr);
    center.removeObserver(makeListener());
    center.addObserver(nullptr, "heard:", "a");
    center.addObserver(listener, "", "a");
    center.post(std::shared_ptr<Notification>());
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, ObserversChangingTheCentreDuringADelivery) {
    NotificationCenter center;
    auto first = makeListener(), second = makeListener(), late = makeListener();
    auto doomed = makeListener();
    center.addObserver(first, "heard:", "x");
    center.addObserver(second, "heard:", "x");
    center.addObserver(doomed, "heard:", "x");
    bool acted = false;
    // This hook runs again on later posts, so `acted` limits the changes to the first call:
    // exchange returns the old value, false the first time and true from then on.
    first->onHeard = [&] {
        if (std::exchange(acted, true))
            return;
        center.addObserver(late, "heard:", "x"); // hears from the next post on
        center.removeObserver(second);           // hears nothing more, not even this post
        doomed.reset();                          // gone before its turn
    };
    // The test relies on delivery in the order of registration: `first` is called before the other
    // two, so its changes are in place when their turns come.
    center.post("x");
    EXPECT_EQ(first->heard.size(), 1u);
    EXPECT_TRUE(second->heard.empty());
    EXPECT_TRUE(late->heard.empty());

    // An observer may remove itself and post again from inside its delivery.
    late->onHeard = [&] {
        // Removal has to come before the nested post; otherwise `late` would hear that post, run
        // this hook again and recurse without end.
        center.removeObserver(late);
        center.post("x");
    };
    center.post("x");
    // One delivery from the earlier post, one from this post and one from the nested post make
    // three. `late` hears only this post, since it had left before the nested one.
    EXPECT_EQ(first->heard.size(), 3u);
    EXPECT_EQ(late->heard.size(), 1u);
}

TEST(NotificationCenter, NotificationIsARuntimeObject) {
    id cell = makeObject();
    auto notification = std::make_shared<Notification>("vantorilexFinished", cell);
    // These two go through runtime dispatch by selector name, with the template argument giving
    // the expected return type, whereas className and description are called directly in C++.
    EXPECT_EQ(runtime::send<std::string>(notification, "name"), "vantorilexFinished");
    EXPECT_EQ(runtime::send<id>(notification, "object"), cell);
    EXPECT_EQ(notification->className(), "NSNotification");
    EXPECT_NE(notification->description().find("vantorilexFinished"), std::string::npos);
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}
