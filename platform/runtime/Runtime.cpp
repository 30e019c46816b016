#include "platform/runtime/Runtime.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace runtime {

namespace {

// The process's class registry. Classes are never destroyed, so a Class* stays valid after
// unregisterClass; only lookups by name stop finding it.
struct Registry {
    std::mutex mutex;
    std::map<std::string, Class*> byName;
    std::vector<std::unique_ptr<Class>> all;

    static Registry& shared() {
        static Registry registry;
        return registry;
    }
};

} // namespace

Class* getClass(const std::string& name) {
    Registry& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

Class* registerClass(const std::string& name, Class* superclass) {
    Registry& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    if (auto it = registry.byName.find(name); it != registry.byName.end()) {
        if (it->second->superclass() != superclass)
            throw std::logic_error("runtime: class " + name + " registered with another superclass");
        return it->second;
    }
    registry.all.push_back(std::make_unique<Class>(name, superclass));
    Class* cls = registry.all.back().get();
    registry.byName.emplace(name, cls);
    return cls;
}

void unregisterClass(const std::string& name) {
    Registry& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    registry.byName.erase(name);
}

void hookMessage(Class* cls, const Selector& selector, Imp replacement, Imp* slot) {
    if (!cls || !cls->respondsTo(selector))
        return;
    // An inherited method is hooked on this class alone; the saved slot then holds the inherited one.
    Imp inherited = cls->lookup(selector);
    Imp displaced = cls->replaceMethod(selector, std::move(replacement));
    if (slot)
        *slot = displaced ? std::move(displaced) : std::move(inherited);
}

bool addMethod(Class* cls, const Selector& selector, Imp imp, const std::string& types) {
    if (!cls || cls->hasOwnMethod(selector))
        return false;
    cls->replaceMethod(selector, std::move(imp));
    cls->setTypes(selector, types);
    return true;
}

id allocate(const Class* cls) { return cls ? cls->allocate() : id{}; }

} // namespace runtime
