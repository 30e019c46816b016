#pragma once

#include "platform/runtime/Object.h"

// The presentation options of one notification request. "canTurnOnDisplay" is NO when a paired
// watch takes the notification instead of the phone's display.
class NCNotificationOptions : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "NCNotificationOptions": -canTurnOnDisplay

    explicit NCNotificationOptions(bool canTurnOnDisplay = true, runtime::Class* cls = objcClass());

    bool canTurnOnDisplay() const { return m_canTurnOnDisplay; }

  private:
    const bool m_canTurnOnDisplay;
};
