#pragma once

#include "host/springboard/HostProfile.h"
#include "host/springboard/HostState.h"
#include "platform/runtime/Imp.h"
#include "platform/ui/Forward.h"

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class BBServer;
class DNDState;
class SBApplicationController;
class SBBacklightController;
class SBHomeHardwareButton;
class SBHomeScreenViewController;
class SBIconController;
class SBLiftToWakeManager;
class SBLockScreenManager;
class SpringBoard;

// The simulated SpringBoard process: its classes registered in the runtime as the profile's system
// has them, its singletons, the phone's state, the loader and the launch. The host classes'
// "sharedInstance" answers come from the running host. One host runs at a time; it begins locked,
// with the display off, and not launched.
//
// The process's main thread is the one that makes the host and runs the main run loop. Methods a
// profile leaves out come back when the host ends; classes it leaves out stay out of the registry
// for the rest of the process (the test runner runs each test in a process of its own).
class SpringBoardHost {
  public:
    static constexpr const char* bundleIdentifier = "com.apple.springboard";
    static constexpr const char* executableName = "SpringBoard";

    // With a sample folder, installs an app for each icon in it (HostState::installSampleApps).
    explicit SpringBoardHost(HostProfile profile = {}, const std::filesystem::path& sampleIcons = {});
    ~SpringBoardHost();
    SpringBoardHost(const SpringBoardHost&) = delete;
    SpringBoardHost& operator=(const SpringBoardHost&) = delete;

    // The running host, or null. Any thread.
    static SpringBoardHost* current();

    const HostProfile& profile() const { return m_profile; }
    HostState& state() { return m_state; }

    // Loads the tweaks whose filters name this process (TweakLoader); answers their names.
    std::vector<std::string> loadTweaks();
    // UIApplicationMain's end: sends "applicationDidFinishLaunching:" to the application, once.
    void launch();

    const std::shared_ptr<SpringBoard>& application() const { return m_application; }
    const std::shared_ptr<SBLockScreenManager>& lockScreenManager() const { return m_lockScreenManager; }
    const std::shared_ptr<SBBacklightController>& backlightController() const {
        return m_backlightController;
    }
    const std::shared_ptr<BBServer>& bulletinServer() const { return m_bulletinServer; }
    const std::shared_ptr<DNDState>& dndState() const { return m_dndState; }
    const std::shared_ptr<SBLiftToWakeManager>& liftToWakeManager() const { return m_liftToWakeManager; }
    const std::shared_ptr<SBHomeHardwareButton>& homeButton() const { return m_homeButton; }
    const std::shared_ptr<SBHomeScreenViewController>& homeScreen() const { return m_homeScreen; }
    // The visible window the home screen's controller is the root of.
    const std::shared_ptr<ui::Window>& homeScreenWindow() const { return m_homeScreenWindow; }
    const std::shared_ptr<SBIconController>& iconController() const { return m_iconController; }
    const std::shared_ptr<SBApplicationController>& applicationController() const {
        return m_applicationController;
    }

  private:
    void registerClasses();

    const HostProfile m_profile;
    // The methods the profile took away, to put back when the host ends.
    std::vector<std::tuple<runtime::Class*, std::string, runtime::Imp>> m_removedMethods;
    HostState m_state;
    bool m_launched = false;
    std::shared_ptr<SpringBoard> m_application;
    std::shared_ptr<SBLockScreenManager> m_lockScreenManager;
    std::shared_ptr<SBBacklightController> m_backlightController;
    std::shared_ptr<DNDState> m_dndState;
    std::shared_ptr<SBLiftToWakeManager> m_liftToWakeManager;
    std::shared_ptr<SBHomeHardwareButton> m_homeButton;
    std::shared_ptr<SBHomeScreenViewController> m_homeScreen;
    std::shared_ptr<ui::Window> m_homeScreenWindow;
    std::shared_ptr<SBIconController> m_iconController;
    std::shared_ptr<SBApplicationController> m_applicationController;
    std::shared_ptr<BBServer> m_bulletinServer;
};
