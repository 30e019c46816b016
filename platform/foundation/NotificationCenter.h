#pragma once

#include "platform/runtime/Forward.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

class Notification;

// NSNotificationCenter. An observer is a target held weakly, a selector, a name (nullopt: every
// name) and an object filter (null: any object). A post delivers synchronously on the posting
// thread, in the order observers were added, by sending the selector to the target through the
// runtime: with the Notification (as a runtime::id) when the selector takes an argument ("x:"),
// without one otherwise. Targets that are gone are skipped and their entries pruned.
//
// Thread-safe; no lock is held while an observer runs, so observers may post, add and remove.
// An observer added during a post first hears the next one; one removed during a post hears
// nothing more, not even the rest of that post.
class NotificationCenter {
  public:
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    // addObserver:selector:name:object:. A null target or an empty selector adds nothing.
    void addObserver(const runtime::id& target, const runtime::Selector& selector,
                     std::optional<std::string> name, const runtime::id& object = nullptr);
    // Every entry of the target.
    void removeObserver(const runtime::id& target);
    // The target's entries for that name (nullopt: any name) and object (null: any object).
    void removeObserver(const runtime::id& target, const std::optional<std::string>& name,
                        const runtime::id& object = nullptr);

    // postNotificationName:object:
    void post(const std::string& name, const runtime::id& object = nullptr);
    void post(const std::shared_ptr<Notification>& notification);

    // Entries whose target is still alive.
    std::size_t observerCount() const;

  private:
    struct Entry;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

} // namespace foundation
