/*
 * Keeps observers as shared entries in the order they were added and delivers posts through the
 * runtime. post collects the matching entries under the mutex and sends after releasing it, so an
 * observer can call back into the center. Since entries are shared, the removed flag carries a
 * removal into a post already under way. Entries of dead targets are swept out while adding,
 * removing and posting.
 */
#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Notification.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <atomic>

namespace foundation {

namespace {

// Same object by ownership, so an entry never matches a later object at a reused address.
bool sameObject(const runtime::weak_id& held, const runtime::id& object) {
    return !held.owner_before(object) && !object.owner_before(held);
}

} // namespace

struct NotificationCenter::Entry {
    runtime::weak_id target;
    runtime::Selector selector;
    std::optional<std::string> name;
    // Kept apart from the object because a dead weak reference must not read as "no filter": once
    // its filter object is gone, an entry matches nothing rather than everything.
    bool anyObject = true;
    runtime::weak_id object;
    // Atomic because removeObserver sets it under the mutex while post reads it without.
    std::atomic<bool> removed{false};

    bool matches(const Notification& notification) const {
        if (name && *name != notification.name())
            return false;
        return anyObject || (notification.object() && sameObject(object, notification.object()));
    }
};

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const runtime::id& target, const runtime::Selector& selector,
                                     std::optional<std::string> name, const runtime::id& object) {
    if (!target || selector.empty())
        return;
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->selector = selector;
    entry->name = std::move(name);
    entry->anyObject = !object;
    entry->object = object;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [](const auto& e) { return e->target.expired(); });
    // Duplicates are not looked for: an observer added twice is called twice per post.
    m_entries.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(const runtime::id& target) {
    removeObserver(target, std::nullopt, nullptr);
}

void NotificationCenter::removeObserver(const runtime::id& target, const std::optional<std::string>& name,
                                        const runtime::id& object) {
    if (!target)
        return;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [&](const std::shared_ptr<Entry>& entry) {
        // A given name or object does not match entries registered without one: removing for "a"
        // leaves an entry that listens to every name.
        bool match = sameObject(entry->target, target) && (!name || entry->name == name) &&
                     (!object || (!entry->anyObject && sameObject(entry->object, object)));
        if (match)
            entry->removed = true;
        return match || entry->target.expired();
    });
}

void NotificationCenter::post(const std::string& name, const runtime::id& object) {
    post(std::make_shared<Notification>(name, object));
}

void NotificationCenter::post(const std::shared_ptr<Notification>& notification) {
    if (!notification)
        return;
    // These shared references keep an entry valid even when an observer removes it from m_entries
    // during the loop below.
    std::vector<std::shared_ptr<Entry>> matching;
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_entries, [](const auto& e) { return e->target.expired(); });
        for (const auto& entry : m_entries) {
            if (entry->matches(*notification))
                matching.push_back(entry);
        }
    }
    runtime::id argument = notification;
    for (const auto& entry : matching) {
        // Checked right before each send, so an earlier observer can still silence a later one.
        if (entry->removed)
            continue;
        // The strong reference keeps the target alive until its method returns.
        runtime::id target = entry->target.lock();
        if (!target)
            continue;
        if (entry->selector.find(':') == runtime::Selector::npos)
            runtime::send(target, entry->selector);
        else
            runtime::send(target, entry->selector, argument);
    }
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(m_mutex);
    // Dead entries may linger until the next sweep, so the plain size could be too high.
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                  [](const auto& e) { return !e->target.expired(); }));
}

} // namespace foundation
