#pragma once

#include "platform/runtime/Forward.h"

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace runtime {

namespace detail {

template <typename T>
struct Normalized {
    using Type = std::decay_t<T>;
};
template <typename T>
    requires std::is_convertible_v<std::decay_t<T>, const char*>
struct Normalized<T> {
    using Type = std::string;
};
template <typename T>
    requires std::is_base_of_v<Object, T>
struct Normalized<std::shared_ptr<T>> {
    using Type = id;
};
template <typename T>
    requires std::is_base_of_v<Object, T>
struct Normalized<std::shared_ptr<T>&> : Normalized<std::shared_ptr<T>> {};
template <typename T>
    requires std::is_base_of_v<Object, T>
struct Normalized<const std::shared_ptr<T>&> : Normalized<std::shared_ptr<T>> {};

} // namespace detail

// The type an argument or a result travels as: string literals as std::string, references to any
// runtime object as `id`, everything else by value.
template <typename T>
using Normalized = typename detail::Normalized<T>::Type;

// A method implementation: a callable taking the receiver first, erased to its signature.
// Calling it with another C++ signature than the one it was made with is a programming error and
// throws, naming the selector.
class Imp {
public:
    Imp() = default;

    // Stored under its normalized signature, so that `const std::string&` and `std::string`
    // parameters meet.
    template <typename R, typename... Args>
    explicit Imp(std::function<R(const id&, Args...)> function)
        : m_function(std::function<Normalized<R>(const id&, Normalized<Args>...)>(std::move(function))) {}

    // Any non-generic callable whose first parameter is the receiver (`const id&`).
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, Imp>)
    static Imp of(F&& callable) {
        return Imp(std::function(std::forward<F>(callable)));
    }

    explicit operator bool() const { return m_function.has_value(); }

    template <typename R, typename... Args>
    R invoke(const Selector& selector, const id& self, Args&&... args) const {
        using Function = std::function<Normalized<R>(const id&, Normalized<Args>...)>;
        const auto* function = std::any_cast<Function>(&m_function);
        if (!function)
            throw std::logic_error("runtime: " + selector + " called with the wrong signature");
        if constexpr (std::is_void_v<R>)
            (*function)(self, std::forward<Args>(args)...);
        else
            return static_cast<R>((*function)(self, std::forward<Args>(args)...));
    }

private:
    std::any m_function;
};

} // namespace runtime
