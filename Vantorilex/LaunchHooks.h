#pragma once

#include "platform/runtime/Forward.h"

// The start of the tweak inside SpringBoard, once the host has finished launching.
namespace LaunchHooks {

// The pseudo app identifier of the always-on show.
inline constexpr const char* alwaysOnBundleId = "com.qelvo.vantorilex.alwayson";
// How long after launch notifications are first judged.
inline constexpr long long gracePeriodNanoseconds = 5'000'000'000;

// Replacement of "applicationDidFinishLaunching:" of SpringBoard.
void applicationDidFinishLaunching(const runtime::id& self, const runtime::id& application);

// Creates the settings file with its first-launch values when there is none. An existing file,
// even an empty or unreadable one, is left as it is.
void writeFirstLaunchSettings();

} // namespace LaunchHooks
