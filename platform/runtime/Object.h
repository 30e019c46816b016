#pragma once

#include "platform/runtime/Forward.h"

#include <string>

namespace runtime {

// The base of every object the runtime can message. An object knows the runtime class that answers
// its messages; a C++ subclass passes its own class up through its constructor.
// Objects are always made with std::make_shared, so that `self()` can hand out references.
class Object : public std::enable_shared_from_this<Object> {
public:
    explicit Object(Class* cls);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    Class* runtimeClass() const { return m_class; }
    const std::string& className() const;

    // "%@" of the object.
    virtual std::string description() const;

    id self() { return shared_from_this(); }

    // The runtime class of plain objects ("NSObject").
    static Class* objectClass();

private:
    Class* m_class;
};

} // namespace runtime
