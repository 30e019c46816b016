#pragma once

// A phone root of its own for each test, with small animations written in code, a lock state the
// test sets, a captured log and the main run loop back at time 0.

#include "Vantorilex/EWindow.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"
#include "platform/springboard/SBIconImageInfo.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A Lottie file of `frames` frames at `frameRate`: a box filled "Box Fill", a ring stroked
// "Ring Stroke" and a dot filled "Dot Fill", all white, on a 100 × 100 canvas.
std::string boxAnimationJson(int frames = 60, int frameRate = 30);

namespace testing_support {
class LockStateApplication;
}

// Records every post of a notification name, with its object.
class NotificationRecorder;

class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the phone root, creating its folders.
    void writePhoneFile(const std::string& phonePath, const std::string& contents);
    void writeSettings(const foundation::Value& settings);
    void setSetting(const std::string& key, foundation::Value value);
    // A responsive entry "[responsive] NAME" with the box animation and these colour key paths.
    std::string installResponsive(const std::string& name, const std::vector<std::string>& keyPaths,
                                  int frames = 60);
    // A static entry: the box animation at "/Library/Vantorilex/NAME".
    std::string installStatic(const std::string& name, int frames = 60);

    std::shared_ptr<EWindow> makeWindow();
    void setLocked(bool locked);
    // Installs SpringBoard's icon classes, answering `icon` for `bundleId` and nil otherwise.
    void installIconSource(const std::string& bundleId, std::shared_ptr<const graphics::Image> icon);
    // The same through the application classes of systems before 13.
    void installLegacyIconSource(const std::string& bundleId, std::shared_ptr<const graphics::Image> icon);
    void advance(double seconds);
    std::size_t postsOf(const std::string& name) const;

    std::string m_root;
    std::vector<std::string> m_log;
    std::unique_ptr<foundation::Log::ScopedSink> m_logSink;
    std::shared_ptr<testing_support::LockStateApplication> m_application;
    std::shared_ptr<NotificationRecorder> m_recorder;
    std::optional<SBIconImageInfo> m_lastIconInfo;
    std::optional<int> m_lastIconFormat;
};

// An opaque square icon of one colour, 60 points at scale 3.
std::shared_ptr<const graphics::Image> solidIcon(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
