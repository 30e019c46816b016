/*
 * Gathers the phone's visible state into one line of text that scripts can be checked against.
 * describe asks the overlay, the lock screen manager, the backlight and the application's windows
 * for their current values, turns each into text with the small helpers, and joins the pairs in a
 * fixed order. quoted is applied to each value at the end, so the helpers do not have to care
 * about blanks or quotes. Nothing is kept between calls.
 */
#include "host/springboard/simulator/StateLine.h"

#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SBDashBoardIdleTimerProvider.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoard.h"
#include "host/springboard/SpringBoardHost.h"
#include "host/springboard/simulator/OverlayInspector.h"
#include "platform/lottie/AnimationView.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

namespace {

std::string flag(bool value) {
    return value ? "1" : "0";
}

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Joins with commas and writes "-" for an empty list, so a key does not end up without a value.
std::string list(const std::vector<std::string>& items) {
    if (items.empty())
        return "-";
    std::string joined;
    for (const std::string& item : items)
        joined += (joined.empty() ? "" : ",") + item;
    return joined;
}

// Writes red, green and blue as two hex digits each and leaves alpha out. A channel of 0.5 becomes
// 127.5, is rounded to 128 and is written as 80.
std::string hexColor(const graphics::Color& color) {
    auto channel = [](double value) {
        // Values that are not finite count as 0, and the rest are limited to 0 to 1 before
        // rounding. This keeps each channel within two digits, which the eight-byte buffer relies
        // on: "#", six digits and the terminator.
        return static_cast<unsigned>(
            std::lround(std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 1.0) * 255));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(color.red()), channel(color.green()),
                  channel(color.blue()));
    return text;
}

// The class of the top-most controller presented over any window's root controller, or "-".
std::string presentedController() {
    auto windows = ui::Application::shared()->windows();
    // Goes through the windows from the last to the first and stops at the first one whose root
    // presents something.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        runtime::id controller = runtime::send<runtime::id>(*window, "rootViewController");
        runtime::id presented;
        // Follows the chain to its end: if the root presents A and A presents B, the result is the
        // class of B.
        while (runtime::id next = runtime::send<runtime::id>(controller, "presentedViewController")) {
            presented = next;
            controller = next;
        }
        if (presented)
            return presented->className();
    }
    return "-";
}

} // namespace

std::string StateLine::quoted(const std::string& value) {
    // Plain words pass unchanged. An empty value gets a pair of quotes, so the key is still
    // followed by something readable.
    if (value.find_first_of(" \t\"\\") == std::string::npos && !value.empty())
        return value;
    std::string text = "\"";
    for (char c : value) {
        // Quotes and backslashes get a backslash in front, so the closing quote can be told from
        // one inside the value.
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + "\"";
}

std::string StateLine::describe(SpringBoardHost& host) {
    // Looked up anew for each line. Both the animation and the backdrop can be absent, so each use
    // below tests them and falls back to 0 or "-".
    const OverlayInspector overlay = OverlayInspector::find();
    const auto& animation = overlay.animation();
    const auto& backdrop = overlay.backdrop();

    std::vector<std::string> tints;
    if (animation) {
        for (const auto& override : animation->colorOverrides())
            tints.push_back(override.keyPath + " " + hexColor(override.color));
    }
    // A set merges the reasons of several providers: one that two of them share appears once, and
    // the sorted order keeps the line stable. Providers of other classes are skipped by the cast.
    std::set<std::string> idleReasons;
    for (const runtime::id& provider : host.lockScreenManager()->idleTimerProviders()) {
        if (auto* timerProvider = dynamic_cast<SBDashBoardIdleTimerProvider*>(provider.get()))
            idleReasons.insert(timerProvider->disabledIdleTimerReasons().begin(),
                               timerProvider->disabledIdleTimerReasons().end());
    }
    const auto& mesa = host.lockScreenManager()->mesaDisabledReasons();

    // The array order is the order in the output. Overlay questions are asked only after exists()
    // has said yes.
    const std::pair<const char*, std::string> pairs[] = {
        {"showing", flag(overlay.exists() && overlay.isShowing())},
        {"blackout", flag(overlay.exists() && overlay.isBlackoutShowing())},
        {"animation", animation && !animation->filePath().empty() ? animation->filePath() : "-"},
        {"animation.alpha", twoDecimals(animation ? animation->presentedAlpha() : 0)},
        {"backdrop.alpha", twoDecimals(backdrop ? backdrop->presentedAlpha() : 0)},
        {"playing", flag(animation && animation->isAnimationPlaying())},
        {"window.touches", flag(overlay.exists() && overlay.window()->isUserInteractionEnabled())},
        {"locked", flag(runtime::send<bool>(host.application(), "isLocked"))},
        {"backlight", flag(host.backlightController()->screenIsOn())},
        {"idle.reasons", list({idleReasons.begin(), idleReasons.end()})},
        {"faceid.paused", list({mesa.begin(), mesa.end()})},
        {"presented", presentedController()},
        {"tint", list(tints)},
    };
    std::string line = "state";
    for (const auto& [key, value] : pairs)
        line += std::string(" ") + key + "=" + quoted(value);
    return line;
}
