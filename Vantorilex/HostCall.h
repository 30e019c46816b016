#pragma once

#include "platform/runtime/Imp.h"

#include <type_traits>
#include <utility>

// Calls the host's implementation that a replacement displaced, with the replacement's receiver
// and arguments. An empty slot answers as a message to nil would; installHooks never installs a
// replacement whose slot stays empty, so that is only a guard.
template <typename R = void, typename... Args>
R callHost(const runtime::Imp& original, const runtime::Selector& selector, const runtime::id& self,
           Args&&... args) {
    if (!original) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    return original.invoke<R>(selector, self, std::forward<Args>(args)...);
}
