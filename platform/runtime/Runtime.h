#pragma once

#include "platform/runtime/Class.h"
#include "platform/runtime/Object.h"

#include <string>
#include <type_traits>

namespace runtime {

// The class of that name, or null when the process has none (objc_getClass, NSClassFromString).
Class* getClass(const std::string& name);

// Registers a class; registering a name again answers the class already there, so the caller must
// agree on the superclass. Classes live as long as the process.
Class* registerClass(const std::string& name, Class* superclass);

// Removes a class from the registry so that getClass no longer finds it. Objects of the class keep
// working. Hosts use it to model a system version that lacks the class.
void unregisterClass(const std::string& name);

// Makes `replacement` answer `selector` on `cls` and stores the implementation it displaced in
// `*slot` (MSHookMessageEx). A null class, or a selector the class does not answer, installs nothing
// and leaves the slot empty.
void hookMessage(Class* cls, const Selector& selector, Imp replacement, Imp* slot);

// Adds a method unless the class itself already has one of that name; then nothing changes and it
// answers false (class_addMethod).
bool addMethod(Class* cls, const Selector& selector, Imp imp, const std::string& types);

// Sends a message. A nil receiver, or a receiver that does not answer the selector, answers R{}.
template <typename R = void, typename... Args>
R send(const id& receiver, const Selector& selector, Args&&... args) {
    Imp imp = receiver ? receiver->runtimeClass()->lookup(selector) : Imp{};
    if (!imp) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    return imp.invoke<R>(selector, receiver, std::forward<Args>(args)...);
}

// Sends a class message; the receiver the implementation sees is nil.
template <typename R = void, typename... Args>
R sendClass(const Class* receiver, const Selector& selector, Args&&... args) {
    Imp imp = receiver ? receiver->lookupClassMethod(selector) : Imp{};
    if (!imp) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    return imp.invoke<R>(selector, id{}, std::forward<Args>(args)...);
}

// `[[cls alloc] init...]` without the init: a new instance, or nil for a null class or one that
// cannot allocate.
id allocate(const Class* cls);

} // namespace runtime
