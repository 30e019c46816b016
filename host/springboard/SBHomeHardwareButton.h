#pragma once

#include "platform/runtime/Object.h"

// The physical home button. A press ends in "singlePressUp:", which hands it to the application's
// menu-button handling. Main thread only.
class SBHomeHardwareButton : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "SBHomeHardwareButton": -singlePressUp:

    explicit SBHomeHardwareButton(runtime::Class* cls = objcClass());

    // The user presses and releases the button: "singlePressUp:" with the press event.
    void press();
    // Presses that reached the host's own "singlePressUp:".
    int singlePresses() const { return m_singlePresses; }

  private:
    int m_singlePresses = 0;
};
