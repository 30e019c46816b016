#pragma once

// Header only, like HookFixture.h.

#include "host/springboard/SBLockScreenManager.h"
#include "platform/lottie/AnimationView.h"
#include "platform/ui/View.h"
#include "tests/support/HookFixture.h"
#include "tests/support/NotificationRecorder.h"

#include <optional>

namespace testing_support {

// A launched SpringBoard past its grace period, with a recorder of "vantorilexFinished" and the
// window's shows at hand.
class EndingFixture : public HookFixture {
  protected:
    void SetUp() override {
        HookFixture::SetUp();
        finished = NotificationRecorder::observe("vantorilexFinished");
    }

    static foundation::Value defaultSettings() {
        return foundation::Value::dictionary({{"animation", "[responsive] particles"}});
    }
    void start(bool locked = true, const foundation::Value& settings = defaultSettings()) {
        installTweak();
        writeSettings(settings);
        launchPastGrace();
        if (!locked)
            host().lockScreenManager()->unlock();
        finished->objects.clear();
    }

    // The shows as the bulletin road makes them.
    static void showLockedWithBackdrop() { window()->showWithBlackout(true, std::nullopt, false); }
    static void showLockedWithoutBackdrop() { window()->showWithBlackout(false, std::nullopt, false); }
    static void showUnlocked() { window()->showWithBlackout(false, std::nullopt, true); }

    static double backdropAlpha() { return window()->blackoutView()->presentedAlpha(); }
    static double animationAlpha() { return window()->animationView()->presentedAlpha(); }

    std::shared_ptr<NotificationRecorder> finished;
};

} // namespace testing_support
