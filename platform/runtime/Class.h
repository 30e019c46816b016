#pragma once

#include "platform/runtime/Imp.h"

#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>

namespace runtime {

// A runtime class: a name, a superclass, a table of instance methods and one of class methods.
// Tables may change while other threads send messages (hooks install before launch, but the
// bulletin server's thread messages classes too), so every access is locked.
class Class {
public:
    Class(std::string name, Class* superclass);
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const std::string& name() const { return m_name; }
    Class* superclass() const { return m_superclass; }
    bool isSubclassOf(const Class* other) const;

    // Dispatch: walks the superclass chain. Answers an empty Imp when no class has the selector.
    Imp lookup(const Selector& selector) const;
    Imp lookupClassMethod(const Selector& selector) const;
    bool respondsTo(const Selector& selector) const { return static_cast<bool>(lookup(selector)); }

    // Mutation looks only at this class itself.
    bool hasOwnMethod(const Selector& selector) const;
    // Sets the method and answers the implementation it displaced here (empty when there was none).
    Imp replaceMethod(const Selector& selector, Imp imp);
    void setClassMethod(const Selector& selector, Imp imp);
    // The type string the method was added or registered with, or empty.
    std::string typesOf(const Selector& selector) const;
    void setTypes(const Selector& selector, std::string types);

    // How `alloc` makes an instance (a host class sets one; the default makes nothing).
    void setAllocator(std::function<id()> allocator);
    id allocate() const;

private:
    const std::string m_name;
    Class* const m_superclass;
    mutable std::shared_mutex m_mutex;
    std::map<Selector, Imp> m_methods;
    std::map<Selector, Imp> m_classMethods;
    std::map<Selector, std::string> m_types;
    std::function<id()> m_allocator;
};

} // namespace runtime
