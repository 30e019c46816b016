#pragma once

#include "platform/ui/ViewController.h"

// The home screen's controller, the root of the home-screen window: it appears after launch on an
// unlocked device, after each unlock and when a home-button press brings the icons back, and the
// what's-new sheet is presented on it. Main thread only.
class SBHomeScreenViewController : public ui::ViewController {
  public:
    static runtime::Class* objcClass(); // "SBHomeScreenViewController": -viewDidAppear:

    explicit SBHomeScreenViewController(runtime::Class* cls = objcClass());

    // Sends "viewDidAppear:" YES, as the view system does when the home screen comes into view.
    void appear();
    int appearances() const { return m_appearances; }

  private:
    int m_appearances = 0;
};
