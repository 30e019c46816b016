/*
 * Loads the built settings bundle at run time and uses its pane without linking to any of its
 * classes. Data flows from the shipped Info.plist to a class name, from there to a controller made
 * by the runtime, and on to a setting that is written and read back. The phone root and the data
 * must be in place before the controller gets its bundle path, since its list is read from there.
 */
#include "platform/foundation/Log.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "platform/preferences/ListController.h"
#include "platform/preferences/Specifier.h"
#include "platform/runtime/Runtime.h"
#include "tests/foundation/PhoneRoot.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>

using foundation::Value;

namespace {

// The bundle as the Settings app meets it: loaded with dlopen, its root controller found by the
// name its Info.plist gives, its cells and values reached only through the runtime.
TEST(SettingsBundle, LoadsAndServesThePaneByName) {
    PhoneRoot root;
    std::filesystem::copy(std::filesystem::path(VT_SOURCE_DIR) / "data", root.path(),
                          std::filesystem::copy_options::recursive);
    // The setter does not make missing folders, so without this one the write below would store
    // nothing.
    ASSERT_TRUE(foundation::PhoneFileSystem::createDirectory("/var/mobile/Library/Preferences"));
    std::vector<std::string> log;
    // The sink refers to the log vector and is declared after it, so it is destroyed first and
    // cannot write to a vector that is gone.
    foundation::Log::ScopedSink sink([&log](const std::string& line) { log.push_back(line); });

    // The class must be unknown before loading; otherwise the test would be using a copy linked
    // into this program and prove nothing about the bundle.
    EXPECT_EQ(runtime::getClass("VantorilexSettingsController"), nullptr);
    // RTLD_NOW makes unresolved symbols fail here instead of at first use. The handle is not
    // closed, so the bundle's code is still mapped when the controller is destroyed.
    void* handle = ::dlopen(VT_SETTINGS_BUNDLE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    for (const char* name :
         {"VantorilexSettingsController", "AnimationSelector", "PHVerticalAdjustmentTableCell"})
        EXPECT_NE(runtime::getClass(name), nullptr) << name;

    const std::string bundle = "/Library/PreferenceBundles/VantorilexSettings.bundle";
    Value info = foundation::PropertyList::readDictionary(bundle + "/Info.plist");
    // The pane's own class cannot be named here, so the object is held through the base class that
    // the test does link to.
    auto controller = std::dynamic_pointer_cast<preferences::ListController>(
        runtime::allocate(runtime::getClass(info["NSPrincipalClass"].stringValue())));
    ASSERT_TRUE(controller);
    controller->setBundlePath(bundle);

    std::shared_ptr<preferences::Specifier> loops;
    for (const auto& specifier : controller->specifiers()) {
        if (specifier->propertyForKey("key") == Value("loops"))
            loops = specifier;
    }
    ASSERT_TRUE(loops);
    runtime::send(controller, "setValue:forSpecifier:", Value(4.0), runtime::id(loops));
    // The value read back is text: 4.0 comes out as "4".
    EXPECT_EQ(preferences::ListController::readPreferenceValue(loops), Value("4"));
    EXPECT_EQ(log.front(), "[Tovik] Setting value for loops");
    EXPECT_EQ(runtime::send<Value>(controller, "animationValues").count(), 4u);
}

} // namespace
