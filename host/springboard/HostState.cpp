/*
 * Keeps the installed apps in a map by bundle identifier, with each access under one mutex.
 * Readers get copies, so what they hold stays valid when another thread replaces or removes the
 * app.
 */
#include "host/springboard/HostState.h"

#include <system_error>

void HostState::installApp(InstalledApp app) {
    std::lock_guard lock(m_mutex);
    // Copied out first, because the app it comes from is moved in the same call below.
    std::string key = app.bundleIdentifier;
    m_apps.insert_or_assign(std::move(key), std::move(app));
}

void HostState::removeApp(const std::string& bundleIdentifier) {
    std::lock_guard lock(m_mutex);
    m_apps.erase(bundleIdentifier);
}

std::optional<InstalledApp> HostState::app(const std::string& bundleIdentifier) const {
    std::lock_guard lock(m_mutex);
    auto it = m_apps.find(bundleIdentifier);
    if (it == m_apps.end())
        return std::nullopt;
    return it->second;
}

std::vector<InstalledApp> HostState::apps() const {
    std::lock_guard lock(m_mutex);
    std::vector<InstalledApp> apps;
    // The map is sorted, so the apps come out in order of bundle identifier.
    for (const auto& [identifier, app] : m_apps)
        apps.push_back(app);
    return apps;
}

void HostState::setAllowsNotifications(const std::string& bundleIdentifier, bool allows) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_apps.find(bundleIdentifier); it != m_apps.end())
        it->second.allowsNotifications = allows;
}

int HostState::installSampleApps(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return 0;
    int installed = 0;
    for (const auto& entry : entries) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".png")
            continue;
        // Takes the lock for each app; holding it around the loop would deadlock, as the mutex is
        // not recursive. An app already installed is replaced, which turns its notifications back
        // on.
        installApp({entry.path().stem().string(), entry.path(), true});
        ++installed;
    }
    return installed;
}
