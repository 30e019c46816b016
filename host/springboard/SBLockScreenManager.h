#pragma once

#include "platform/runtime/Object.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The lock screen: whether the UI is locked, unlocking, locking and dimming, the pauses of the
// biometric (face-ID) coordinator per reason, and the idle-timer providers of the lock screen.
// The lock state is asked from the bulletin server's thread too, so it is atomic; everything else
// is main-thread state.
class SBLockScreenManager : public runtime::Object {
  public:
    // "SBLockScreenManager": +sharedInstance, -isUILocked, -_finishUIUnlockFromSource:withOptions:,
    // -_setUILocked:, -_lockScreenDimmed:, -_setMesaCoordinatorDisabled:forReason:
    static runtime::Class* objcClass();

    explicit SBLockScreenManager(runtime::Class* cls = objcClass());

    // The running host's manager, or nil.
    static std::shared_ptr<SBLockScreenManager> sharedInstance();

    bool isUILocked() const { return m_uiLocked.load(std::memory_order_relaxed); }

    // What the user does, each sent through the runtime as SpringBoard sends it:
    // unlocking finishes through "_finishUIUnlockFromSource:withOptions:" and answers its result
    // (NO when the device was not locked); locking sends "_setUILocked:" YES and turns the display
    // off; dimming sends "_lockScreenDimmed:".
    bool unlock(int source = 0);
    void lock();
    void dim();

    int unlocks() const { return m_unlocks; }
    int dims() const { return m_dims; }

    // The reasons for which face-ID scanning is paused; paused while any is held.
    const std::set<std::string>& mesaDisabledReasons() const { return m_mesaDisabledReasons; }
    bool isMesaCoordinatorDisabled() const { return !m_mesaDisabledReasons.empty(); }
    // Every "_setMesaCoordinatorDisabled:forReason:" request, in order: (disabled, reason).
    const std::vector<std::pair<bool, std::string>>& mesaRequests() const { return m_mesaRequests; }

    // The lock screen's idle-timer providers: made through the runtime ("alloc", then
    // "initWithDelegate:" with this manager as delegate) and kept while the lock screen keeps them.
    // Answers the object the initialiser gave, which may be nil.
    runtime::id addIdleTimerProvider();
    void removeIdleTimerProvider(const runtime::id& provider);
    const std::vector<runtime::id>& idleTimerProviders() const { return m_idleTimerProviders; }
    // Whether any provider holds a reason that keeps the lock screen from dimming on idle.
    bool isIdleTimerDisabled() const;
    // The lock screen's idle timer ran out: dims when locked, lit and not held. Answers whether it
    // dimmed.
    bool idleTimerExpired();

  private:
    void setUILocked(bool locked);
    bool finishUnlock();
    void lockScreenDimmed();

    std::atomic<bool> m_uiLocked{true};
    int m_unlocks = 0;
    int m_dims = 0;
    std::set<std::string> m_mesaDisabledReasons;
    std::vector<std::pair<bool, std::string>> m_mesaRequests;
    std::vector<runtime::id> m_idleTimerProviders;
};
