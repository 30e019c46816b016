#pragma once

#include "platform/runtime/Imp.h"

// The host's implementation that each replacement displaced, one slot per replacement, filled by
// installHooks and read only by its replacement. A slot whose install did nothing stays empty; its
// replacement is then never called.
struct SavedImplementations {
    runtime::Imp applicationDidFinishLaunching;
    runtime::Imp publishBulletinDestinationsAlwaysToLockScreen;
    runtime::Imp publishBulletinDestinations;
};
