#pragma once

#include "host/springboard/InstalledApp.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// What the simulated phone holds beyond SpringBoard's objects: the installed apps with their
// icons and notification settings, and whether a watch is paired. The bulletin server's thread
// reads it while the main thread or a test changes it, so it locks.
class HostState {
  public:
    // Installs or replaces the app of that bundle identifier.
    void installApp(InstalledApp app);
    void removeApp(const std::string& bundleIdentifier);
    std::optional<InstalledApp> app(const std::string& bundleIdentifier) const;
    std::vector<InstalledApp> apps() const;
    // Does nothing for an app that is not installed.
    void setAllowsNotifications(const std::string& bundleIdentifier, bool allows);

    // Installs an app for every PNG file of the folder, named after the file
    // ("com.apple.MobileSMS.png" is the app "com.apple.MobileSMS"); answers how many. A missing
    // folder installs none.
    int installSampleApps(const std::filesystem::path& folder);

    // A paired watch takes notifications, so they do not light the phone's display.
    bool watchConnected() const { return m_watchConnected.load(std::memory_order_relaxed); }
    void setWatchConnected(bool connected) { m_watchConnected.store(connected, std::memory_order_relaxed); }

  private:
    mutable std::mutex m_mutex;
    std::map<std::string, InstalledApp> m_apps;
    std::atomic<bool> m_watchConnected{false};
};
