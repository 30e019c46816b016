#pragma once

#include "platform/runtime/Imp.h"

// The host's implementation that each replacement displaced, one slot per replacement, in the
// order of the installation table, filled by installHooks and read only by its replacement. A slot
// whose install did nothing stays empty; its replacement is then never called.
struct SavedImplementations {
    runtime::Imp viewDidAppear;
    runtime::Imp applicationDidFinishLaunching;
    runtime::Imp simulateHomeButtonPress;
    runtime::Imp simulateHomeButtonPressWithCompletion;
    runtime::Imp handleMenuButtonEvent;
    runtime::Imp singlePressUp;
    runtime::Imp finishUIUnlockFromSource;
    runtime::Imp setUILocked;
    runtime::Imp lockScreenDimmed;
    runtime::Imp liftToWakeControllerDidObserveTransition;
    runtime::Imp liftToWakeControllerDidObserveTransitionDeviceOrientation;
    runtime::Imp handleEvent;
    runtime::Imp isActive;
    runtime::Imp publishBulletinDestinationsAlwaysToLockScreen;
    runtime::Imp publishBulletinDestinations;
    runtime::Imp canTurnOnDisplay;
    runtime::Imp initWithDelegate;
    runtime::Imp cellClearButtonPressed;
};
