#pragma once

#include "platform/ui/Application.h"

#include <functional>

// The home-screen application. It is the process's shared application; "isLocked" is asked from
// any thread (the overlay and the bulletin server's thread ask it) and answers the lock screen's
// atomic state. Everything else runs on the main thread.
//
// Completion blocks travel through the runtime as std::function<void()>; nil is an empty one.
class SpringBoard : public ui::Application {
  public:
    // "SpringBoard": -applicationDidFinishLaunching:, -isLocked,
    // -_turnScreenOnOnDashBoardWithCompletion:, -_simulateHomeButtonPress,
    // -_simulateHomeButtonPressWithCompletion:, -_handleMenuButtonEvent
    static runtime::Class* objcClass();

    explicit SpringBoard(runtime::Class* cls = objcClass());

    bool hasFinishedLaunching() const { return m_launched; }
    // Requests to light the lock screen ("_turnScreenOnOnDashBoardWithCompletion:").
    int screenWakes() const { return m_screenWakes; }
    // Home-button presses that reached the host's menu-button handling.
    int menuButtonEvents() const { return m_menuButtonEvents; }
    int simulatedHomeButtonPresses() const { return m_simulatedPresses; }

    // Presses the home button in software, as assistive touch does, through the runtime.
    void simulateHomeButtonPress();
    void simulateHomeButtonPress(std::function<void()> completion);

  private:
    void finishLaunching();
    void turnScreenOn(const std::function<void()>& completion);
    void handleMenuButtonEvent();

    bool m_launched = false;
    int m_screenWakes = 0;
    int m_menuButtonEvents = 0;
    int m_simulatedPresses = 0;
};
