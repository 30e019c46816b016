#pragma once

#include "platform/runtime/Object.h"

#include <atomic>

// The Do-Not-Disturb state. The host asks "isActive" whenever it evaluates a notification, on the
// bulletin server's thread as well as on the main thread.
class DNDState : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "DNDState": -isActive

    explicit DNDState(runtime::Class* cls = objcClass());

    // The switch in Control Centre: what "isActive" answers.
    bool active() const { return m_active.load(std::memory_order_relaxed); }
    void setActive(bool active) { m_active.store(active, std::memory_order_relaxed); }

    // How often the host asked "isActive" (through the runtime, so replacements see every query).
    int queries() const { return m_queries.load(std::memory_order_relaxed); }
    // Asks as the host does: through the runtime.
    bool query();

  private:
    std::atomic<bool> m_active{false};
    std::atomic<int> m_queries{0};
};
