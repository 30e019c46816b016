#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/Window.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class HSHuestack;
namespace graphics {
class Image;
}
namespace lottie {
class AnimationView;
}

// The one full-screen overlay window of the process. It lies above the system's alerts, holds the
// black backdrop and above it the animation view, and lets every touch through unless the
// backdrop is up. The class also gives the add-on its access to the settings file.
class EWindow : public ui::Window {
  public:
    static runtime::Class* objcClass();

    explicit EWindow(runtime::Class* cls = objcClass());
    ~EWindow() override;

    // Created on first use under a once-token and kept for the life of the process; null when
    // its initialiser failed.
    static std::shared_ptr<EWindow> sharedWindow();
    static std::string settingsPath();
    // The settings file, read whole at every call: a dictionary that belongs to the caller, or nil.
    static foundation::Value settings();

    std::shared_ptr<EWindow> init();
    void makeKeyAndVisible() override;
    void blackoutTapped(const runtime::id& sender);
    void setAnimationPath(const std::string& path);
    void showWithBlackout(bool blackout, std::optional<std::string> bundleId, bool isUnlocked);
    void timerDidFinish();
    void endAnimation(bool end, bool clearBlackout, bool animated);
    std::shared_ptr<const graphics::Image> iconImageForIdentifier(const std::string& identifier);
    // The window must stay visible over the lock screen.
    bool _shouldCreateContextAsSecure() const override { return true; }

    // Both flags are read on the bulletin server's thread too.
    bool isShowing() const { return m_isShowing.load(std::memory_order_relaxed); }
    void setIsShowing(bool showing) { m_isShowing.store(showing, std::memory_order_relaxed); }
    bool isBlackoutShowing() const { return m_isBlackoutShowing.load(std::memory_order_relaxed); }
    void setIsBlackoutShowing(bool showing) { m_isBlackoutShowing.store(showing, std::memory_order_relaxed); }
    const std::shared_ptr<HSHuestack>& huestack() const { return m_huestack; }
    void setHuestack(std::shared_ptr<HSHuestack> huestack) { m_huestack = std::move(huestack); }
    const std::string& animationPath() const { return m_animationPath; }
    const foundation::Value& animationProperties() const { return m_animationProperties; }
    void setAnimationProperties(foundation::Value properties) {
        m_animationProperties = std::move(properties);
    }
    const std::shared_ptr<lottie::AnimationView>& animationView() const { return m_animationView; }
    void setAnimationView(std::shared_ptr<lottie::AnimationView> view) { m_animationView = std::move(view); }
    const std::shared_ptr<ui::View>& blackoutView() const { return m_blackoutView; }
    void setBlackoutView(std::shared_ptr<ui::View> view) { m_blackoutView = std::move(view); }

  private:
    void tintAnimation(const std::string& bundleId, const foundation::Value& settings);
    std::shared_ptr<const graphics::Image> legacyIconImageForIdentifier(const std::string& identifier);
    void armEndRequest(double delay);

    std::atomic<bool> m_isShowing{false};
    std::atomic<bool> m_isBlackoutShowing{false};
    std::shared_ptr<HSHuestack> m_huestack;
    std::string m_animationPath;
    foundation::Value m_animationProperties;
    std::shared_ptr<lottie::AnimationView> m_animationView;
    std::shared_ptr<ui::View> m_blackoutView;
    // Counts shows, so that the fade of an end stops the player only if no show followed it.
    std::uint64_t m_showCount = 0;
};
