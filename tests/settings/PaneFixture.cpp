/*
 * Builds the world each settings test runs in, and offers helpers to inspect it. SetUp copies the
 * shipped data, resets the shared run loop, screen and application, then loads the settings
 * controller by the class name in its property list and puts it on screen. Log lines gather in
 * m_log until a test takes them. Tests move time forward themselves with advance().
 */
#include "PaneFixture.h"

#include "VantorilexSettings/AnimationSelector.h"
#include "VantorilexSettings/PHVerticalAdjustmentTableCell.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "platform/preferences/Specifier.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SplitViewController.h"
#include "platform/ui/Window.h"

#include <filesystem>

void PaneFixture::SetUp() {
    // Tests delete and add entries, so they work on a copy and leave the source tree alone.
    std::filesystem::copy(std::filesystem::path(VT_SOURCE_DIR) / "data", m_root.path(),
                          std::filesystem::copy_options::recursive);
    // The mobile user's preferences folder, as on the phone.
    ASSERT_TRUE(foundation::PhoneFileSystem::createDirectory("/var/mobile/Library/Preferences"));
    dispatch::RunLoop::main().reset();
    ui::Screen::main().reset();
    ui::Application::setShared(nullptr);
    // Installed before the controller is built, so lines logged during its construction are
    // collected too.
    m_logSink = std::make_unique<foundation::Log::ScopedSink>(
        [this](const std::string& line) { m_log.push_back(line); });

    // The bundle's initialiser registers its classes; then, as the Settings app does: the principal class of
    // the bundle, by name.
    VantorilexSettingsController::objcClass();
    AnimationSelector::objcClass();
    PHVerticalAdjustmentTableCell::objcClass();
    foundation::Value info = foundation::PropertyList::readDictionary(std::string(bundle) + "/Info.plist");
    runtime::Class* cls = runtime::getClass(info["NSPrincipalClass"].stringValue());
    ASSERT_EQ(cls, VantorilexSettingsController::objcClass());
    m_controller = std::dynamic_pointer_cast<VantorilexSettingsController>(runtime::allocate(cls));
    ASSERT_TRUE(m_controller);
    m_controller->setBundlePath(bundle);
    m_controller->init();
    m_split = std::make_shared<ui::SplitViewController>();
    m_split->setViewControllers({m_controller});
    // The Settings app's own window, holding the split view.
    m_settingsWindow = std::make_shared<ui::Window>();
    m_settingsWindow->initWithFrame(ui::Screen::main().bounds());
    m_settingsWindow->setRootViewController(m_split);
    m_settingsWindow->addSubview(m_split->view());
    m_settingsWindow->makeKeyAndVisible();
}

void PaneFixture::TearDown() {
    // The sink's callback holds this fixture, so it goes first, before the shared state is reset
    // and the fixture is destroyed.
    m_logSink.reset();
    ui::Application::setShared(nullptr);
    dispatch::RunLoop::main().reset();
}

// Reads the file anew on each call, so tests see what was really written.
foundation::Value PaneFixture::readSettings() const {
    return foundation::PropertyList::read(settingsPath);
}

void PaneFixture::writeSettings(const foundation::Value& settings) const {
    // A failed assertion leaves only this helper: the test is marked as failed but its body runs
    // on.
    ASSERT_TRUE(
        foundation::PropertyList::write(settingsPath, settings, foundation::PropertyList::Atomically::No));
}

std::shared_ptr<preferences::Specifier> PaneFixture::specifierForKey(const std::string& key) {
    for (const auto& specifier : m_controller->specifiers()) {
        if (specifier->propertyForKey("key") == foundation::Value(key))
            return specifier;
    }
    // A fatal assertion needs a void function, so a miss is recorded here and the caller receives
    // null.
    ADD_FAILURE() << "no specifier for " << key;
    return nullptr;
}

std::vector<std::string> PaneFixture::takeLog() {
    // Moves the lines out and leaves the log empty, so the next call returns only newer ones.
    return std::exchange(m_log, {});
}

void PaneFixture::advance(double seconds) {
    auto& loop = dispatch::RunLoop::main();
    // Converts to whole nanoseconds, cutting off any rest: 0.5 becomes 500000000, counted from the
    // loop's present time.
    loop.runUntil(loop.now() + static_cast<dispatch::Nanoseconds>(seconds * 1e9));
}
