/*
 * Binds each object to one runtime class, fixed at construction, from which its name and
 * description are read. The constructor's refusal of null is what lets className() dereference the
 * class unchecked.
 */
#include "platform/runtime/Object.h"

#include "platform/runtime/Runtime.h"

#include <cstdio>
#include <stdexcept>

namespace runtime {

Object::Object(Class* cls) : m_class(cls) {
    if (!m_class)
        throw std::logic_error("runtime: an object needs a class");
}

const std::string& Object::className() const { return m_class->name(); }

std::string Object::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + ": " + address + ">";
}

Class* Object::objectClass() {
    static Class* const cls = registerClass("NSObject", nullptr);
    return cls;
}

} // namespace runtime
