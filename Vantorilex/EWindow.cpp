/*
 * Registers the window's runtime class, builds the single overlay window and runs each show from
 * start to fade. A show tints the animation if it can, sets the backdrop, starts the player and
 * usually arms a delayed "timerDidFinish", which leads to endAnimation; a tap on the backdrop and
 * the host's own events lead there too. The settings file is read afresh at each step that needs
 * it, so a change takes effect without rebuilding the window. A show counter ties the end of a
 * fade to the show it belongs to.
 */
#include "Vantorilex/EWindow.h"

#include "Vantorilex/AnimationEntry.h"
#include "Vantorilex/HSHuestack.h"
#include "Vantorilex/UIColor+LightAndDark.h"
#include "platform/colorpicker/ColorString.h"
#include "platform/dispatch/PerformRequests.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Random.h"
#include "platform/lottie/AnimationView.h"
#include "platform/runtime/Runtime.h"
#include "platform/springboard/SBIconImageInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <mutex>

namespace {

constexpr double fadeDuration = 0.5;
constexpr const char* settingsFileName = "com.qelvo.VantorilexSettings.plist";

bool boolSetting(const foundation::Value& settings, const char* key) {
    return settings[key].boolValue();
}

} // namespace

// The static local registers the class once, on first use. The selector names must match the
// strings used elsewhere: init hands "blackoutTapped:" to the tap recognizer and armEndRequest
// schedules "timerDidFinish", both of which find the method by name.
runtime::Class* EWindow::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("EWindow", ui::Window::objcClass());
        c->replaceMethod("blackoutTapped:",
                         runtime::Imp::of([](const runtime::id& self, const runtime::id& sender) {
                             std::static_pointer_cast<EWindow>(self)->blackoutTapped(sender);
                         }));
        c->replaceMethod("timerDidFinish", runtime::Imp::of([](const runtime::id& self) {
                             std::static_pointer_cast<EWindow>(self)->timerDidFinish();
                         }));
        // The flags as properties answer by selector too, so that a host can read them.
        c->replaceMethod("isShowing", runtime::Imp::of([](const runtime::id& self) {
                             return std::static_pointer_cast<EWindow>(self)->isShowing();
                         }));
        c->replaceMethod("isBlackoutShowing", runtime::Imp::of([](const runtime::id& self) {
                             return std::static_pointer_cast<EWindow>(self)->isBlackoutShowing();
                         }));
        return c;
    }();
    return cls;
}

EWindow::EWindow(runtime::Class* cls) : ui::Window(cls) {}

EWindow::~EWindow() = default;

std::shared_ptr<EWindow> EWindow::sharedWindow() {
    static std::once_flag once;
    static std::shared_ptr<EWindow> shared;
    std::call_once(once, [] { shared = std::make_shared<EWindow>()->init(); });
    return shared;
}

std::string EWindow::settingsPath() {
    return foundation::format("%@/Library/Preferences/%@", foundation::PhoneFileSystem::homeDirectory(),
                              settingsFileName);
}

foundation::Value EWindow::settings() {
    return foundation::PropertyList::readDictionary(settingsPath());
}

std::shared_ptr<EWindow> EWindow::init() {
    initWithFrame(ui::Screen::main().bounds());
    setWindowLevel(ui::WindowLevelAlert + 999.0);
    setHidden(false);
    setHuestack(HSHuestack::init());

    // The backdrop is added before setAnimationPath adds the animation view, which puts the
    // animation above it. It starts transparent and deaf to touches until a show asks for it.
    auto blackout = std::make_shared<ui::View>();
    blackout->setFrame(bounds());
    setBlackoutView(blackout);
    blackout->setBackgroundColor(graphics::Color::blackColor());
    blackout->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(self(), "blackoutTapped:"));
    addSubview(blackout);
    blackout->setAlpha(0.0);
    blackout->setUserInteractionEnabled(false);

    setUserInteractionEnabled(false);

    foundation::Value animation = settings()["animation"];
    std::string path;
    // The setting is appended to the folder: "[responsive] Rain" becomes
    // "/Library/Vantorilex/[responsive] Rain", from which setAnimationPath derives the JSON file
    // inside. A missing, empty or non-string setting falls back to the fixed entry below.
    if (animation.isString() && !animation.stringValue().empty()) {
        foundation::nslog("[Tovik] animation exists: %@", animation);
        path = foundation::format("/Library/Vantorilex/%@", animation);
    } else {
        foundation::nslog("[Tovik] animation does not exist, are we sure: %@", animation);
        path = "/Library/Vantorilex/particles/animation.json";
    }
    setAnimationPath(path);

    makeKeyAndVisible();
    return std::static_pointer_cast<EWindow>(self());
}

void EWindow::makeKeyAndVisible() {
    ui::Window::makeKeyAndVisible();
}

// May be called again to swap the animation. The new view starts transparent and not playing, so
// it stays unseen until the next showWithBlackout. The properties are replaced together with the
// path, because their key paths apply to this animation only.
void EWindow::setAnimationPath(const std::string& path) {
    AnimationEntry entry(path);
    m_animationPath = entry.jsonPath();
    m_animationProperties = entry.readProperties();

    // The superview holds its own reference, so resetting the member alone would leave the old
    // view in the window.
    if (m_animationView)
        m_animationView->removeFromSuperview();
    m_animationView.reset();

    // A path that leaves the animation folder loads as a missing entry.
    m_animationView =
        lottie::AnimationView::animationWithFilePath(entry.isInsideFolder() ? m_animationPath : "");
    m_animationView->setFrame(bounds());
    m_animationView->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_animationView->setUserInteractionEnabled(false);
    m_animationView->setLoopAnimation(true);
    m_animationView->setAlpha(0.0);
    addSubview(m_animationView);
}

// Starts or restarts a show; needs the animation and backdrop views that init creates. Without a
// bundle id, or with an entry that has no properties, the tint step is skipped.
void EWindow::showWithBlackout(bool blackout, std::optional<std::string> bundleId, bool isUnlocked) {
    // Raised first, so that a fade still running from an earlier end finds a different count when
    // it completes and leaves the player alone.
    ++m_showCount;
    setIsShowing(true);
    m_animationView->setAlpha(1.0);

    bool wantsBlackout = blackout && !boolSetting(settings(), "alwayson");

    if (bundleId && !m_animationProperties.isNil())
        tintAnimation(*bundleId, settings());

    // The backdrop and the window are switched together: a view gets no touches while its window
    // refuses them, and a window left enabled without the backdrop would catch touches meant for
    // what lies below.
    setIsBlackoutShowing(wantsBlackout);
    m_blackoutView->setAlpha(wantsBlackout ? 1.0 : 0.0);
    m_blackoutView->setUserInteractionEnabled(wantsBlackout);
    setUserInteractionEnabled(wantsBlackout);

    // Rewinds, so that a notification arriving in the middle of a show starts the animation from
    // its beginning.
    m_animationView->setAnimationProgress(0);
    m_animationView->setLoopAnimation(true);
    m_animationView->play();

    // Always-on mode leaves before any end request is armed and before "vantorilexBegan" is
    // posted.
    foundation::Value current = settings();
    if (boolSetting(current, "alwayson"))
        return;
    double onePass = m_animationView->animationDuration();
    // When unlocked, the fade is timed to finish with the pass: a 3 s animation gets its end
    // request after 2.5 s and is gone at 3 s. This path does not post "vantorilexBegan".
    if (isUnlocked) {
        armEndRequest(onePass - fadeDuration);
        return;
    }
    // Read as a float, so part of a loop counts: 2.5 loops of a 3 s animation end after 7.5 s,
    // with the fade starting then. Zero arms no request, and the animation loops until something
    // else ends it.
    float loops = current["loops"].floatValue();
    foundation::NotificationCenter::defaultCenter().post("vantorilexBegan", self());
    if (loops == 0)
        return;
    armEndRequest(onePass * static_cast<double>(loops));
}

// Drops the pending request first, so that an earlier show cannot cut a later one short. With a 4
// s request armed at 0 s and again at 3 s, the end comes at 7 s and not at 4 s.
void EWindow::armEndRequest(double delay) {
    dispatch::cancelPreviousPerformRequests(self(), "timerDidFinish");
    dispatch::performAfterDelay(self(), "timerDidFinish", delay);
}

// Picks one base colour, from the override setting or from the app's icon, and applies it to the
// key paths listed under "colors". If the icon yields no colour, the animation keeps the colours
// it has.
void EWindow::tintAnimation(const std::string& bundleId, const foundation::Value& settings) {
    std::shared_ptr<const graphics::Image> icon = ui::Device::current().systemMajorVersion() >= 13
                                                      ? iconImageForIdentifier(bundleId)
                                                      : legacyIconImageForIdentifier(bundleId);

    std::vector<graphics::Color> colors;
    if (boolSetting(settings, "responsiveOverride")) {
        const foundation::Value& stored = settings["overrideColor"];
        std::optional<std::string> colorString;
        if (stored.isString())
            colorString = stored.stringValue();
        colors.push_back(colorpicker::parseColorString(colorString, "#ff0000"));
    } else {
        // 100 is 4 + 32 + 64: HSFlagOnlyDistinct, HSFlagAvoidWhite and HSFlagAvoidBlack. With a
        // count of 1, the result is the most frequent icon colour that is not close to white or
        // black, or nothing at all, as for an entirely black icon.
        colors = m_huestack->extractColorsFromImage(icon, 100, 1);
    }
    if (colors.empty())
        return;
    const graphics::Color& base = colors.front();

    std::vector<std::string> keyPaths;
    for (const foundation::Value& keyPath : m_animationProperties["colors"].arrayValue()) {
        if (keyPath.isString())
            keyPaths.push_back(keyPath.stringValue());
    }
    // A single key path gets the exact base colour; the random shades below serve to set several
    // parts apart.
    if (keyPaths.size() == 1) {
        m_animationView->setColorValue(keyPaths.front(), base);
        return;
    }
    for (const std::string& keyPath : keyPaths) {
        std::optional<graphics::Color> shade;
        // Drawn anew for each key path, with 0, 1 and 2 standing for base, lighter and darker, so
        // neighbouring parts can still end up with the same shade. A key path for which no shade
        // results is left as it is.
        switch (foundation::randomUniform(3)) {
        case 0:
            shade = base;
            break;
        case 1:
            shade = lighterColor(base);
            break;
        default:
            shade = darkerColor(base);
            break;
        }
        if (shade)
            m_animationView->setColorValue(keyPath, *shade);
    }
}

std::shared_ptr<const graphics::Image> EWindow::iconImageForIdentifier(const std::string& identifier) {
    runtime::id controller =
        runtime::sendClass<runtime::id>(runtime::getClass("SBIconController"), "sharedInstance");
    runtime::id model = runtime::send<runtime::id>(controller, "model");
    runtime::id icon = runtime::send<runtime::id>(model, "expectedIconForDisplayIdentifier:", identifier);
    SBIconImageInfo info{60.0, 60.0, ui::Screen::main().scale(), 12.0};
    return runtime::send<std::shared_ptr<const graphics::Image>>(icon, "generateIconImageWithInfo:", info);
}

// An unknown application gives a null image. The colour extraction treats that as an image without
// pixels, so tintAnimation then changes nothing.
std::shared_ptr<const graphics::Image> EWindow::legacyIconImageForIdentifier(const std::string& identifier) {
    runtime::id applications =
        runtime::sendClass<runtime::id>(runtime::getClass("SBApplicationController"), "sharedInstance");
    runtime::id application =
        runtime::send<runtime::id>(applications, "applicationWithBundleIdentifier:", identifier);
    if (!application)
        return nullptr;
    runtime::id icon = runtime::send<runtime::id>(runtime::allocate(runtime::getClass("SBApplicationIcon")),
                                                  "initWithApplication:", application);
    return runtime::send<std::shared_ptr<const graphics::Image>>(icon, "generateIconImage:", 1);
}

void EWindow::blackoutTapped(const runtime::id&) {
    endAnimation(true, true, true);
}

// On a locked device without "lswakeafteranimating" only the animation ends and the backdrop stays
// up, keeping the screen black. In the other cases both go.
void EWindow::timerDidFinish() {
    bool locked = runtime::send<bool>(ui::Application::shared(), "isLocked");
    bool wakeAfterAnimating = boolSetting(settings(), "lswakeafteranimating");
    endAnimation(true, wakeAfterAnimating || !locked, true);
}

// The parameter end concerns the animation and clearBlackout the backdrop; without animated, the
// durations are 0. Always-on mode keeps the animation playing, but the backdrop is still cleared
// on request and the notification is still posted.
void EWindow::endAnimation(bool end, bool clearBlackout, bool animated) {
    double duration = animated ? fadeDuration : 0.0;
    bool alwaysOn = boolSetting(settings(), "alwayson");

    if (end && !alwaysOn) {
        setIsShowing(false);
        // The fade holds the view itself, so it finishes on the right one even if setAnimationPath
        // swaps the member meanwhile. The window is held weakly, so a fade does not prolong its
        // life.
        std::shared_ptr<lottie::AnimationView> view = m_animationView;
        std::weak_ptr<EWindow> weakSelf = std::static_pointer_cast<EWindow>(self());
        // If the count is 3 here and a show raises it to 4 during the fade, the completion finds 4
        // and does not stop the player.
        std::uint64_t showCount = m_showCount;
        ui::View::animate(
            duration, [view] { view->setAlpha(0.0); },
            [view, weakSelf, showCount](bool) {
                // A show that began during the fade keeps playing.
                auto window = weakSelf.lock();
                if (window && window->m_showCount == showCount)
                    view->stop();
            });
    }

    if (clearBlackout) {
        // The flag and the touch handling change at once, before the backdrop has faded, so a
        // touch during the fade already reaches what lies below.
        setIsBlackoutShowing(false);
        setUserInteractionEnabled(false);
        m_blackoutView->setUserInteractionEnabled(false);
        std::shared_ptr<ui::View> blackout = m_blackoutView;
        ui::View::animate(duration, [blackout] { blackout->setAlpha(0.0); });
    }

    // Posted at the start of the fade and on every call, whether or not anything was showing.
    foundation::NotificationCenter::defaultCenter().post("vantorilexFinished", self());
}
