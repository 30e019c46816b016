#pragma once

#include <filesystem>
#include <string>

// An app installed on the simulated phone, as far as SpringBoard knows it.
struct InstalledApp {
    std::string bundleIdentifier;
    // Its icon, a PNG file on this machine; empty or unreadable gives no icon.
    std::filesystem::path iconFile;
    // The app's notification setting in the system's settings.
    bool allowsNotifications = true;
};
