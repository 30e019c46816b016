#pragma once

#include "platform/runtime/Forward.h"

// The host's Do-Not-Disturb answer, recorded for the locked show, and whether a notification may
// light the display. Both run on whatever thread the host asks from.
namespace DisplayHooks {

// The host's answer, unchanged, kept in `DNDEnabled`.
bool isActive(const runtime::id& self);
// YES unless `disableWatchFix` is set; then the host decides. Reads the settings file each time.
bool canTurnOnDisplay(const runtime::id& self);

} // namespace DisplayHooks
