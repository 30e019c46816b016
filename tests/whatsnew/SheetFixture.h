/*
 * Gives the sheet tests a screen to present on and a place to store the "seen" mark. SetUp
 * prepares the defaults before the window is shown; a test then builds a sheet with makeSheet, or
 * shows it with presentSheet, and moves the virtual clock to finish transitions. The mark is read
 * back through marked(). TearDown hides the window and restores the shared loop and system
 * version.
 */
#pragma once

#include "WhatsNew/WhatsNewViewController.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Device.h"
#include "platform/ui/Window.h"
#include "tests/foundation/PhoneRoot.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A fresh phone root with SpringBoard's user defaults, a visible window whose root controller can
// present, and the virtual clock from zero.
class SheetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dispatch::RunLoop::main().reset();
        foundation::PhoneFileSystem::createDirectory(foundation::PhoneFileSystem::homeDirectory() +
                                                     "/Library/Preferences");
        foundation::UserDefaults::setStandardDomain("com.apple.springboard");
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setHidden(true);
        dispatch::RunLoop::main().reset();
        ui::Device::current().setSystemMajorVersion(13);
    }

    // A missing title or description is passed as nullopt, which lets a test build an incomplete
    // entry.
    static foundation::Value entry(std::optional<std::string> title, std::optional<std::string> details) {
        foundation::Value value = foundation::Value::dictionary();
        value.setObject(title, "title");
        value.setObject(details, "details");
        return value;
    }
    static std::shared_ptr<WhatsNewViewController> makeSheet(foundation::Value changes) {
        return std::make_shared<WhatsNewViewController>()->initWithArray(std::move(changes), "2.0",
                                                                         "Vantorilex");
    }
    // Presents the sheet animated on the root controller and lets the presentation finish.
    std::shared_ptr<WhatsNewViewController> presentSheet(foundation::Value changes) {
        auto sheet = makeSheet(std::move(changes));
        root->presentViewController(sheet, true, {});
        advance(1);
        return sheet;
    }
    static void advance(double seconds) {
        dispatch::RunLoop::main().advanceBy(dispatch::Clock::fromSeconds(seconds));
    }
    // The key joins the name and the version that makeSheet passes, so the two must be changed
    // together.
    static bool marked() { return foundation::UserDefaults::standard().boolForKey("Vantorilex-2.0"); }

    // Declared first, so it is set up before the window and root controller and torn down after
    // them.
    PhoneRoot phone;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>()->initWithFrame({{0, 0}, {375, 667}});
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
};
