/*
 * Checks how the runtime keeps methods on named classes and finds them when a message is sent. A
 * handler is wrapped in an Imp, installed on a Class under a selector, and reached through send or
 * sendClass, whose template argument names the result type. Registered classes outlive the test
 * that made them, so a method installed by one test is still there for the next. Tests that
 * message a Counter therefore reinstall its methods first.
 */
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace runtime;

namespace {

// Objects carry the derived class while the methods below go on the base class, so a send has to
// climb one level to find them. The function statics register each class once, and derived() calls
// base(), so the parent exists first.
class Counter : public Object {
public:
    static Class* base() {
        static Class* cls = registerClass("TestCounterBase", Object::objectClass());
        return cls;
    }
    static Class* derived() {
        static Class* cls = registerClass("TestCounter", base());
        return cls;
    }
    Counter() : Object(derived()) {}
    int value = 0;
};

// Overwrites both base methods on each call. This clears a hook that another test left on "name",
// whose closure refers to a local of that test, before the next send can reach it.
void registerCounterMethods() {
    Counter::base()->replaceMethod("add:", Imp::of([](const id& self, int amount) {
        auto counter = std::static_pointer_cast<Counter>(self);
        counter->value += amount;
        return counter->value;
    }));
    Counter::base()->replaceMethod("name", Imp::of([](const id&) { return std::string("base"); }));
}

} // namespace

// The answer is the empty value of the type the caller names: 0 for int, "" for std::string.
TEST(Runtime, MessagesToNilOrUnknownSelectorsAnswerZero) {
    registerCounterMethods();
    EXPECT_EQ(send<int>(id{}, "add:", 1), 0);
    EXPECT_EQ(send<std::string>(id{}, "name"), "");
    auto counter = std::make_shared<Counter>();
    EXPECT_EQ(send<int>(counter, "noSuchSelector"), 0);
    send(counter, "noSuchSelector:", 3); // void send to a missing method does nothing
    EXPECT_EQ(sendClass<int>(nullptr, "sharedInstance"), 0);
}

TEST(Runtime, DispatchWalksTheSuperclassChain) {
    registerCounterMethods();
    auto counter = std::make_shared<Counter>();
    EXPECT_EQ(send<int>(counter, "add:", 2), 2);
    EXPECT_EQ(send<std::string>(counter, "name"), "base");
    EXPECT_TRUE(Counter::derived()->isSubclassOf(Object::objectClass()));
}

TEST(Runtime, WrongSignatureThrowsNamingTheSelector) {
    registerCounterMethods();
    auto counter = std::make_shared<Counter>();
    try {
        // 2.5 travels as a double while the handler takes an int; the mismatch throws instead of
        // being cut down to 2.
        send<int>(counter, "add:", 2.5);
        FAIL() << "expected a throw";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("add:"), std::string::npos);
    }
}

TEST(Runtime, GetClassAnswersNullForUnknownOrUnregisteredNames) {
    EXPECT_EQ(getClass("NoSuchClassAnywhere"), nullptr);
    Class* cls = registerClass("TestTransient", Object::objectClass());
    EXPECT_EQ(getClass("TestTransient"), cls);
    // Registering a name that is already taken hands back the existing class.
    EXPECT_EQ(registerClass("TestTransient", Object::objectClass()), cls);
    unregisterClass("TestTransient");
    EXPECT_EQ(getClass("TestTransient"), nullptr);
}

TEST(Runtime, HookMessageStoresTheDisplacedImplementation) {
    registerCounterMethods();
    Imp original;
    // The closure takes original by reference because hookMessage fills it after the closure is
    // made; a copy would stay empty.
    hookMessage(Counter::base(), "name", Imp::of([&original](const id& self) {
                    return "hooked " + original.invoke<std::string>("name", self);
                }),
                &original);
    ASSERT_TRUE(original);
    EXPECT_EQ(send<std::string>(std::make_shared<Counter>(), "name"), "hooked base");
}

// derived() has no "name" of its own, so the saved Imp is the one inherited from base().
TEST(Runtime, HookingAnInheritedMethodSavesTheInheritedOne) {
    registerCounterMethods();
    Imp original;
    hookMessage(Counter::derived(), "name", Imp::of([&original](const id& self) {
                    return "derived " + original.invoke<std::string>("name", self);
                }),
                &original);
    EXPECT_EQ(send<std::string>(std::make_shared<Counter>(), "name"), "derived base");
    // Displaces the hook before original, which its closure refers to, goes out of scope.
    Counter::derived()->replaceMethod("name", Imp{});
}

TEST(Runtime, HookMessageInstallsNothingForMissingClassOrSelector) {
    Imp slot;
    hookMessage(nullptr, "name", Imp::of([](const id&) { return 1; }), &slot);
    EXPECT_FALSE(slot);
    // A hook needs a method to displace: when the lookup finds none, the slot stays empty and the
    // selector stays unknown.
    hookMessage(Counter::base(), "missingSelector", Imp::of([](const id&) { return 1; }), &slot);
    EXPECT_FALSE(slot);
    EXPECT_FALSE(Counter::base()->respondsTo("missingSelector"));
}

// Unlike replaceMethod, addMethod leaves an existing entry and its types alone and reports that by
// false.
TEST(Runtime, AddMethodFailsWhenTheClassAlreadyHasIt) {
    Class* cls = registerClass("TestAddMethod", Object::objectClass());
    EXPECT_TRUE(addMethod(cls, "ping", Imp::of([](const id&) { return 1; }), "v@:"));
    EXPECT_FALSE(addMethod(cls, "ping", Imp::of([](const id&) { return 2; }), "v@:"));
    EXPECT_EQ(cls->typesOf("ping"), "v@:");
    EXPECT_FALSE(addMethod(nullptr, "ping", Imp::of([](const id&) { return 2; }), "v@:"));
}

// Since a mismatched argument type throws, send has to turn a literal into std::string and a
// shared_ptr<Counter> into id before it calls the handler.
TEST(Runtime, StringAndObjectArgumentsAreNormalized) {
    Class* cls = registerClass("TestNormalized", Object::objectClass());
    cls->replaceMethod("echo:with:", Imp::of([](const id&, const std::string& text, const id& other) {
                           return text + (other ? "+object" : "+nil");
                       }));
    auto object = std::make_shared<Object>(cls);
    auto counter = std::make_shared<Counter>();
    EXPECT_EQ(send<std::string>(object, "echo:with:", "hi", counter), "hi+object");
    EXPECT_EQ(send<std::string>(object, "echo:with:", std::string("yo"), id{}), "yo+nil");
}

TEST(Runtime, ClassMethodsAndAllocation) {
    Class* cls = registerClass("TestSingleton", Object::objectClass());
    static id shared;
    cls->setAllocator([cls] { return std::make_shared<Object>(cls); });
    // The first call goes through the allocator set above and keeps the object in shared; later
    // calls return the same pointer.
    cls->setClassMethod("sharedInstance", Imp::of([cls](const id&) {
                            if (!shared)
                                shared = allocate(cls);
                            return shared;
                        }));
    id first = sendClass<id>(cls, "sharedInstance");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, sendClass<id>(getClass("TestSingleton"), "sharedInstance"));
    EXPECT_EQ(first->className(), "TestSingleton");
    EXPECT_EQ(allocate(nullptr), nullptr);
    // shared is static, so without this a repeated run in the same process would start with the
    // old object.
    shared.reset();
}
