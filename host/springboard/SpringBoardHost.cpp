/*
 * Brings up one simulated home-screen process and takes it down again. The constructor claims the
 * process-wide slot, registers the classes and trims them to the profile, then creates the
 * singletons and shows the home screen window. Tweaks are loaded by a separate call, which belongs
 * before launch() so that their replacements are in place when the launch message is sent. The
 * destructor waits for the bulletin server, gives the trimmed methods back and frees the slot for
 * a later host.
 */
#include "host/springboard/SpringBoardHost.h"

#include "host/springboard/BBBulletin.h"
#include "host/springboard/BBSectionInfo.h"
#include "host/springboard/BBServer.h"
#include "host/springboard/DNDState.h"
#include "host/springboard/NCNotificationListCell.h"
#include "host/springboard/NCNotificationOptions.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SBDashBoardIdleTimerProvider.h"
#include "host/springboard/SBHomeHardwareButton.h"
#include "host/springboard/SBHomeScreenViewController.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBIconModel.h"
#include "host/springboard/SBLiftToWakeManager.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoard.h"
#include "host/springboard/TweakLoader.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>

namespace {

// Does not own the host. It is atomic because current() may be called from any thread while a host
// starts or ends.
std::atomic<SpringBoardHost*> runningHost{nullptr};

} // namespace

SpringBoardHost::SpringBoardHost(HostProfile profile, const std::filesystem::path& sampleIcons)
    : m_profile(std::move(profile)) {
    // The exchange succeeds only if the slot holds null, so checking and claiming are one step. A
    // second host throws here, and since its constructor never finished, its destructor does not
    // run and the first host keeps the slot.
    SpringBoardHost* expected = nullptr;
    if (!runningHost.compare_exchange_strong(expected, this))
        throw std::logic_error("SpringBoardHost: another host is running");
    ui::Device::current().setSystemMajorVersion(m_profile.systemVersion);
    // Comes before any singleton is made, so the objects below start out with classes already
    // trimmed to the profile.
    registerClasses();
    // A phone has its preferences folder from the start; without a phone root there is no phone
    // to lay it into.
    if (!foundation::PhoneFileSystem::root().empty())
        foundation::PhoneFileSystem::createDirectory(foundation::PhoneFileSystem::homeDirectory() +
                                                     "/Library/Preferences");
    if (!sampleIcons.empty())
        m_state.installSampleApps(sampleIcons);

    // The slot is claimed by now, so current() already answers this host while these constructors
    // run. The members further down are still null at that point, so the order matters to a
    // constructor that asks the host for another object.
    m_application = std::make_shared<SpringBoard>();
    m_lockScreenManager = std::make_shared<SBLockScreenManager>();
    m_backlightController = std::make_shared<SBBacklightController>();
    m_dndState = std::make_shared<DNDState>();
    m_liftToWakeManager = std::make_shared<SBLiftToWakeManager>();
    m_homeButton = std::make_shared<SBHomeHardwareButton>();
    m_homeScreen = std::make_shared<SBHomeScreenViewController>();
    m_iconController = std::make_shared<SBIconController>();
    m_applicationController = std::make_shared<SBApplicationController>();
    m_bulletinServer = std::make_shared<BBServer>();
    ui::Application::setShared(m_application);
    m_homeScreenWindow = std::make_shared<ui::Window>()->initWithFrame(ui::Screen::main().bounds());
    m_homeScreenWindow->setRootViewController(m_homeScreen);
    m_homeScreenWindow->setHidden(false);
}

SpringBoardHost::~SpringBoardHost() {
    // Publishes still running reach the host's objects; let them finish first.
    m_bulletinServer->waitUntilIdle(std::chrono::seconds(10));
    // Puts the saved implementations back. The class objects outlive the host, so without this a
    // later host in the same process would start with the methods still missing.
    for (auto& [cls, selector, imp] : m_removedMethods)
        cls->replaceMethod(selector, std::move(imp));
    // From here current() answers null, while the members are still alive. They go after this body
    // in reverse order of declaration: the bulletin server first, and the phone's state after all
    // the singletons.
    runningHost.store(nullptr);
    m_homeScreenWindow->setHidden(true);
    ui::Application::setShared(nullptr);
}

SpringBoardHost* SpringBoardHost::current() {
    return runningHost.load();
}

void SpringBoardHost::registerClasses() {
    // Filling the table calls every objcClass(), so the classes exist before the profile is
    // applied. It also turns the profile's class names into class pointers.
    const std::map<std::string, runtime::Class*> classes = {
        {"BBBulletin", BBBulletin::objcClass()},
        {"BBSectionInfo", BBSectionInfo::objcClass()},
        {"BBServer", BBServer::objcClass()},
        {"DNDState", DNDState::objcClass()},
        {"NCNotificationListCell", NCNotificationListCell::objcClass()},
        {"NCNotificationOptions", NCNotificationOptions::objcClass()},
        {"SBApplication", SBApplication::objcClass()},
        {"SBApplicationController", SBApplicationController::objcClass()},
        {"SBApplicationIcon", SBApplicationIcon::objcClass()},
        {"SBBacklightController", SBBacklightController::objcClass()},
        {"SBDashBoardIdleTimerProvider", SBDashBoardIdleTimerProvider::objcClass()},
        {"SBHomeHardwareButton", SBHomeHardwareButton::objcClass()},
        {"SBHomeScreenViewController", SBHomeScreenViewController::objcClass()},
        {"SBIconController", SBIconController::objcClass()},
        {"SBIconModel", SBIconModel::objcClass()},
        {"SBLiftToWakeManager", SBLiftToWakeManager::objcClass()},
        {"SBLockScreenManager", SBLockScreenManager::objcClass()},
        {"SpringBoard", SpringBoard::objcClass()},
    };
    // A copy, because the profile is const and the version's own omission is added to it. For
    // example, system 12 loses the selector with deviceOrientation and system 13 loses the one
    // without it.
    auto missingMethods = m_profile.missingMethods;
    // Lift to wake reports with the device orientation from 13 on, without it before.
    if (m_profile.systemVersion >= 13)
        missingMethods.insert({"SBLiftToWakeManager", "liftToWakeController:didObserveTransition:"});
    else
        missingMethods.insert(
            {"SBLiftToWakeManager", "liftToWakeController:didObserveTransition:deviceOrientation:"});
    for (const auto& [className, selector] : missingMethods) {
        // An unknown class name, or a selector the class only inherits, is passed over. Nothing is
        // then recorded, so the destructor has nothing to undo for it.
        auto it = classes.find(className);
        if (it != classes.end() && it->second->hasOwnMethod(selector)) {
            // An empty entry answers nothing, not even from a superclass.
            runtime::Imp removed = it->second->replaceMethod(selector, runtime::Imp{});
            m_removedMethods.emplace_back(it->second, selector, std::move(removed));
        }
    }
    // Takes away the name only. The pointers saved for restoring methods are still used later, and
    // SpringBoard::objcClass() keeps its class in a static, so it neither looks the name up nor
    // registers it again.
    for (const std::string& name : m_profile.missingClasses)
        runtime::unregisterClass(name);
}

std::vector<std::string> SpringBoardHost::loadTweaks() {
    return TweakLoader(bundleIdentifier, executableName).loadTweaks();
}

void SpringBoardHost::launch() {
    if (m_launched)
        return;
    // Set before the send, so a launch() called from within the launch handler returns at once
    // instead of launching twice.
    m_launched = true;
    runtime::send(m_application, "applicationDidFinishLaunching:", runtime::id(m_application));
}
