#pragma once

#include "platform/runtime/Object.h"

// A notification's cell in the lock screen's or Notification Centre's list. Its clear button
// removes the notification ("cellClearButtonPressed:"). Main thread only.
class NCNotificationListCell : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "NCNotificationListCell": -cellClearButtonPressed:

    explicit NCNotificationListCell(runtime::Class* cls = objcClass());

    // The user taps the clear button.
    void pressClearButton();
    bool isCleared() const { return m_clears > 0; }
    // Clears that reached the host's own "cellClearButtonPressed:".
    int clears() const { return m_clears; }

  private:
    int m_clears = 0;
};
