#pragma once

#include "platform/runtime/Runtime.h"

#include <memory>

// Host classes register their behaviour as runtime methods, so that a replacement can take a
// method over and the host itself reaches it through runtime::send. A method's implementation
// gets the receiver as an `id` and reaches the C++ object through these casts; the runtime only
// sends a method to instances of the class that registered it.
template <typename T>
T& hostObject(const runtime::id& self) {
    return static_cast<T&>(*self);
}

template <typename T>
std::shared_ptr<T> hostPointer(const runtime::id& self) {
    return std::static_pointer_cast<T>(self);
}
