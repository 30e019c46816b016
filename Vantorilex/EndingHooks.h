#pragma once

#include "platform/runtime/Forward.h"

#include <cstdint>
#include <functional>

// SpringBoard's own events that end what the overlay shows: home-button presses, the end of an
// unlock, locking, dimming, lift to wake and a notification cell's clear button. All run on the
// main thread, reach the window through the process-wide `window`, and act whatever the settings
// say; always-on mode is honoured inside the window's end.
namespace EndingHooks {

// Home-button presses: while the backdrop shows, the press only ends the show (fading) and the
// host never sees it, nor is the completion called; otherwise the host handles it alone.
void _simulateHomeButtonPress(const runtime::id& self);
void _simulateHomeButtonPressWithCompletion(const runtime::id& self, const std::function<void()>& completion);
void _handleMenuButtonEvent(const runtime::id& self);
void singlePressUp(const runtime::id& self, const runtime::id& event);

// Ends a showing animation (fading) before the host unlocks; answers the host's result.
bool _finishUIUnlockFromSource(const runtime::id& self, int source, const runtime::id& options);
// After the host: locking (YES) or dimming with anything up ends it at once.
void _setUILocked(const runtime::id& self, bool locked);
void _lockScreenDimmed(const runtime::id& self, const runtime::id& object);

// After the host: raising the phone (transition 2) under the backdrop ends the show, fading.
void liftToWakeController(const runtime::id& self, const runtime::id& controller, std::int64_t transition);
void liftToWakeController(const runtime::id& self, const runtime::id& controller, std::int64_t transition,
                          std::int64_t orientation);
// The host's answer, or YES while the backdrop is up.
bool handleEvent(const runtime::id& self, const runtime::id& event);

// After the host: announces the clear with the cell, then ends at once.
void cellClearButtonPressed(const runtime::id& self, const runtime::id& sender);

} // namespace EndingHooks
