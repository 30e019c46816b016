#pragma once

#include "platform/runtime/Forward.h"

#include <string>

// The what's-new trigger: each time the home screen comes into view, a check one second later on
// the main queue presents a fresh sheet of this version's changes on the top-most presented
// controller, unless the standard user defaults mark this name and version as seen.
namespace WhatsNewHooks {

inline const std::string version = "2.0";
inline const std::string name = "Vantorilex";

// SBHomeScreenViewController's viewDidAppear:: the host first, then the check is scheduled. The
// scheduled block keeps the controller alive until it has run.
void viewDidAppear(const runtime::id& self, bool animated);
// The check itself, from the controller the appearance captured.
void checkWhatsNew(const runtime::id& homeScreen);

} // namespace WhatsNewHooks
