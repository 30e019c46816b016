#pragma once

#include "platform/runtime/Object.h"
#include "platform/springboard/SBIconImageInfo.h"

#include <memory>
#include <optional>
#include <string>

namespace graphics {
class Image;
}

// An app's icon. Its image is drawn from the app's icon file (the host state) at the moment it is
// asked for, so an app removed since gives no image.
class SBApplicationIcon : public runtime::Object {
  public:
    // "SBApplicationIcon": +alloc, -initWithApplication: (SBApplication → icon),
    // -applicationBundleID, -generateIconImage: (int format → image or nil),
    // -generateIconImageWithInfo: (SBIconImageInfo → image or nil)
    static runtime::Class* objcClass();

    // The formats of "generateIconImage:": 0 a settings-sized icon (29 points), 1 the home
    // screen's (60 points), 2 a spotlight-sized one (40 points); the corners are rounded by a fifth
    // of the side. Other formats give nil.
    static constexpr int formatSmall = 0;
    static constexpr int formatHomeScreen = 1;
    static constexpr int formatSpotlight = 2;

    explicit SBApplicationIcon(runtime::Class* cls = objcClass());

    const std::string& applicationBundleID() const { return m_bundleIdentifier; }
    void setApplicationBundleID(std::string bundleIdentifier) {
        m_bundleIdentifier = std::move(bundleIdentifier);
    }

    // What the last image request asked for, to check the caller's request. Main thread only.
    const std::optional<SBIconImageInfo>& lastImageInfo() const { return m_lastImageInfo; }
    std::optional<int> lastImageFormat() const { return m_lastImageFormat; }

    std::shared_ptr<const graphics::Image> imageWithInfo(const SBIconImageInfo& info);
    std::shared_ptr<const graphics::Image> imageOfFormat(int format);

  private:
    std::string m_bundleIdentifier;
    std::optional<SBIconImageInfo> m_lastImageInfo;
    std::optional<int> m_lastImageFormat;
};
