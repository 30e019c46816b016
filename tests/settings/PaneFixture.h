#pragma once

// The Settings app around the pane, for one test: a phone root of its own with the shipped data
// installed, the root controller made from its bundle as the Settings app makes it, inside a split
// view, a captured log and the main run loop back at time 0.

#include "VantorilexSettings/VantorilexSettingsController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "tests/foundation/PhoneRoot.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace preferences {
class Specifier;
}
namespace ui {
class SplitViewController;
class Window;
} // namespace ui

class PaneFixture : public ::testing::Test {
  protected:
    static constexpr const char* bundle = "/Library/PreferenceBundles/VantorilexSettings.bundle";
    static constexpr const char* settingsPath =
        "/var/mobile/Library/Preferences/com.qelvo.VantorilexSettings.plist";

    void SetUp() override;
    void TearDown() override;

    foundation::Value readSettings() const;
    void writeSettings(const foundation::Value& settings) const;
    // The root list's specifier of that key.
    std::shared_ptr<preferences::Specifier> specifierForKey(const std::string& key);
    std::vector<std::string> takeLog();
    void advance(double seconds);

    PhoneRoot m_root;
    std::vector<std::string> m_log;
    std::unique_ptr<foundation::Log::ScopedSink> m_logSink;
    std::shared_ptr<VantorilexSettingsController> m_controller;
    std::shared_ptr<ui::SplitViewController> m_split;
    std::shared_ptr<ui::Window> m_settingsWindow;
};
