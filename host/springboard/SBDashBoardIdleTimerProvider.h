#pragma once

#include "platform/runtime/Object.h"

#include <memory>
#include <set>
#include <string>

// One of the lock screen's idle-timer providers. While it holds any disabled-idle-timer reason, the
// lock screen neither dims nor locks on idle. A reason is one entry: adding it twice holds it once,
// and one removal ends it. Main thread only.
class SBDashBoardIdleTimerProvider : public runtime::Object {
  public:
    // "SBDashBoardIdleTimerProvider": +alloc, -initWithDelegate:,
    // -addDisabledIdleTimerAssertionReason:, -removeDisabledIdleTimerAssertionReason:
    static runtime::Class* objcClass();

    explicit SBDashBoardIdleTimerProvider(runtime::Class* cls = objcClass());

    const std::set<std::string>& disabledIdleTimerReasons() const { return m_reasons; }
    bool isIdleTimerDisabled() const { return !m_reasons.empty(); }
    runtime::id delegate() const { return m_delegate.lock(); }
    // How often the host's initialiser ran on this object.
    int initialisations() const { return m_initialisations; }
    // Requests to add and to remove a reason, whether or not they changed anything.
    int reasonAdditions() const { return m_additions; }
    int reasonRemovals() const { return m_removals; }

  private:
    std::set<std::string> m_reasons;
    runtime::weak_id m_delegate;
    int m_initialisations = 0;
    int m_additions = 0;
    int m_removals = 0;
};
