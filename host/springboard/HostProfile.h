#pragma once

#include <set>
#include <string>
#include <utility>

// What kind of phone the simulated SpringBoard runs on. The system version chooses the icon path
// of the overlay and the lift-to-wake variant the host calls; classes and methods left out model a
// system that lacks them. A left-out class still works inside the host (as if renamed on that
// system), it is only not found by name; a left-out method is one its class does not answer.
struct HostProfile {
    int systemVersion = 13;
    std::set<std::string> missingClasses;
    // (class name, selector)
    std::set<std::pair<std::string, std::string>> missingMethods;
};
