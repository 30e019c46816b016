#pragma once

#include "platform/runtime/Object.h"

#include <atomic>

// The presentation options of one notification request. "canTurnOnDisplay" is NO when a paired
// watch takes the notification instead of the phone's display.
class NCNotificationOptions : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "NCNotificationOptions": -canTurnOnDisplay

    explicit NCNotificationOptions(bool canTurnOnDisplay = true, runtime::Class* cls = objcClass());

    bool canTurnOnDisplay() const { return m_canTurnOnDisplay; }
    // How often the host's own "canTurnOnDisplay" answered.
    int answers() const { return m_answers.load(std::memory_order_relaxed); }

  private:
    const bool m_canTurnOnDisplay;
    std::atomic<int> m_answers{0};
};
