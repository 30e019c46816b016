/*
 * Holds the method tables of a class and resolves selectors along its superclass chain. Lookups
 * and allocation start at the class itself and go upward, while changes and type strings concern
 * one class alone. Each class has its own lock, held just while its tables are read or changed.
 */
#include "platform/runtime/Class.h"

#include <mutex>

namespace runtime {

Class::Class(std::string name, Class* superclass) : m_name(std::move(name)), m_superclass(superclass) {}

// A class counts as a subclass of itself; a null argument gives false.
bool Class::isSubclassOf(const Class* other) const {
    for (const Class* cls = this; cls; cls = cls->m_superclass) {
        if (cls == other)
            return true;
    }
    return false;
}

Imp Class::lookup(const Selector& selector) const {
    for (const Class* cls = this; cls; cls = cls->m_superclass) {
        // Locks one class at a time and answers a copy, so the method runs unlocked and may itself
        // replace methods. The superclass pointer is const and needs no lock.
        std::shared_lock lock(cls->m_mutex);
        if (auto it = cls->m_methods.find(selector); it != cls->m_methods.end())
            return it->second;
    }
    return {};
}

Imp Class::lookupClassMethod(const Selector& selector) const {
    for (const Class* cls = this; cls; cls = cls->m_superclass) {
        std::shared_lock lock(cls->m_mutex);
        if (auto it = cls->m_classMethods.find(selector); it != cls->m_classMethods.end())
            return it->second;
    }
    return {};
}

bool Class::hasOwnMethod(const Selector& selector) const {
    std::shared_lock lock(m_mutex);
    return m_methods.contains(selector);
}

Imp Class::replaceMethod(const Selector& selector, Imp imp) {
    std::unique_lock lock(m_mutex);
    // Creates an empty entry for a new selector, so an inherited implementation is not answered as
    // the previous one.
    Imp& entry = m_methods[selector];
    Imp previous = std::move(entry);
    entry = std::move(imp);
    return previous;
}

void Class::setClassMethod(const Selector& selector, Imp imp) {
    std::unique_lock lock(m_mutex);
    m_classMethods[selector] = std::move(imp);
}

std::string Class::typesOf(const Selector& selector) const {
    std::shared_lock lock(m_mutex);
    auto it = m_types.find(selector);
    return it == m_types.end() ? std::string{} : it->second;
}

void Class::setTypes(const Selector& selector, std::string types) {
    std::unique_lock lock(m_mutex);
    m_types[selector] = std::move(types);
}

void Class::setAllocator(std::function<id()> allocator) {
    std::unique_lock lock(m_mutex);
    m_allocator = std::move(allocator);
}

id Class::allocate() const {
    // Copied under the lock but called after its release, so an allocator may use this class
    // without deadlocking. The nearest class that has one wins.
    std::function<id()> allocator;
    for (const Class* cls = this; cls && !allocator; cls = cls->m_superclass) {
        std::shared_lock lock(cls->m_mutex);
        allocator = cls->m_allocator;
    }
    return allocator ? allocator() : id{};
}

} // namespace runtime
