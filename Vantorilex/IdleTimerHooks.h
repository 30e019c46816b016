#pragma once

#include "platform/runtime/Forward.h"

// While a locked show plays, the lock screen's idle-timer providers keep it from dimming, and
// while the backdrop covers the display they pause face-ID scanning too, both under the reason
// "Vantorilex". Each provider observes "vantorilexBegan" and "vantorilexFinished" from the end of
// its initialiser; the centre holds it weakly, so a provider that is gone is never called.
namespace IdleTimerHooks {

inline constexpr const char* holdReason = "Vantorilex";

// After the host's initialiser: registers the object it gave and answers it. Nil from the host
// registers nothing and answers nil.
runtime::id initWithDelegate(const runtime::id& self, const runtime::id& delegate);
// Added to SBDashBoardIdleTimerProvider (type "v@:"): take and release the holds.
void disableIdleTimer(const runtime::id& self);
void enableIdleTimer(const runtime::id& self);

} // namespace IdleTimerHooks
