#pragma once

#include "platform/runtime/Object.h"

// The home screen's controller: it appears after launch on an unlocked device, after each unlock
// and when a home-button press brings the icons back. Main thread only.
class SBHomeScreenViewController : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "SBHomeScreenViewController": -viewDidAppear:

    explicit SBHomeScreenViewController(runtime::Class* cls = objcClass());

    // Sends "viewDidAppear:" YES, as the view system does when the home screen comes into view.
    void appear();
    int appearances() const { return m_appearances; }

  private:
    int m_appearances = 0;
};
