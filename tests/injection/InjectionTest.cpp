// This program links the host but not the tweak's code: the tweak arrives only through the loader,
// as the shared library libVantorilex.so, the way it reaches SpringBoard on the phone.

#include "host/springboard/BBBulletin.h"
#include "host/springboard/BBServer.h"
#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBIconModel.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/TweakLoader.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "platform/lottie/AnimationView.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/SpringBoardFixture.h"

#include <algorithm>

using foundation::PhoneFileSystem;
using foundation::Value;

namespace {

// A path on the build machine, not on the phone. TweakLoader::install takes the filter in this
// form, which is why the second test passes its phone path through PhoneFileSystem::resolve first.
const std::string filter =
    std::string(VT_SOURCE_DIR) + "/data/Library/MobileSubstrate/DynamicLibraries/Vantorilex.plist";

class Injection : public testing_support::SpringBoardFixture {
  protected:
    // Looks the window up by its runtime class name, because the tweak's own types are not linked
    // here and there is nothing to cast to. Gives null when no such window exists, so callers
    // assert before using it.
    static std::shared_ptr<ui::Window> overlay() {
        auto windows = ui::Application::shared()->windows();
        auto it = std::find_if(windows.begin(), windows.end(),
                               [](const auto& window) { return window->className() == "EWindow"; });
        return it == windows.end() ? nullptr : *it;
    }
    // Checks direct subviews only and gives the first match, or null; an animation nested deeper
    // would not be found.
    static std::shared_ptr<lottie::AnimationView> animationView(const ui::View& window) {
        for (const auto& view : window.subviews()) {
            if (auto animation = std::dynamic_pointer_cast<lottie::AnimationView>(view))
                return animation;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(Injection, TheLoadedTweakAnimatesANotification) {
    installShippedData();
    ASSERT_TRUE(TweakLoader::install(VT_TWEAK_LIBRARY, filter, "Vantorilex"));
    host().state().installSampleApps(std::string(VT_SOURCE_DIR) + "/data/icons");
    EXPECT_EQ(host().loadTweaks(), std::vector<std::string>{"Vantorilex"});
    // The method shows up on the host class once the tweaks are loaded, before launch. The second
    // test expects its absence, so together they tie it to the tweak.
    EXPECT_TRUE(BBServer::objcClass()->hasOwnMethod("receivedNotification:"));

    host().launch();
    EXPECT_TRUE(
        PhoneFileSystem::fileExists("/var/mobile/Library/Preferences/com.qelvo.VantorilexSettings.plist"));
    auto window = overlay();
    ASSERT_TRUE(window);
    auto animation = animationView(*window);
    ASSERT_TRUE(animation);
    // The idle state is pinned down first, so that the same question answered with true further
    // down can be put down to the notification.
    EXPECT_FALSE(animation->isAnimationPlaying());

    advance(5);
    host().lockScreenManager()->unlock();
    host().bulletinServer()->publish(bulletin("com.example.berry", "Berry", "Ripe"),
                                     std::uint64_t{BBServer::destinationAll});
    settleBulletins();
    const auto lines = logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Tovik] unlocked & sb"), lines.end());
    EXPECT_TRUE(animation->isAnimationPlaying());
    EXPECT_EQ(animation->alpha(), 1);
    // Tinted from the sender's icon, asked as the overlay asks on 13 and later.
    auto icon = host().iconController()->model()->expectedIconForDisplayIdentifier("com.example.berry");
    ASSERT_TRUE(icon->lastImageInfo());
    EXPECT_EQ(icon->lastImageInfo()->width, 60);
    // Comparing two readings shows that the clock drives the pass, without tying the test to the
    // duration of the shipped animation.
    const double start = animation->animationProgress();
    advance(0.25);
    EXPECT_NE(animation->animationProgress(), start);
}

// The counterpart of the test above: the same library with a filter that lists a different bundle.
// Launching still works, and the missing settings file shows that the host does not create it by
// itself.
TEST_F(Injection, AFilterNamingAnotherProcessLoadsNothing) {
    ASSERT_TRUE(foundation::PropertyList::write(
        "/other.plist",
        Value::dictionary(
            {{"Filter", Value::dictionary({{"Bundles", Value::array({"com.apple.Preferences"})}})}}),
        foundation::PropertyList::Atomically::No));
    ASSERT_TRUE(
        TweakLoader::install(VT_TWEAK_LIBRARY, PhoneFileSystem::resolve("/other.plist"), "Vantorilex"));
    EXPECT_TRUE(host().loadTweaks().empty());
    EXPECT_FALSE(BBServer::objcClass()->hasOwnMethod("receivedNotification:"));
    host().launch();
    EXPECT_FALSE(
        PhoneFileSystem::fileExists("/var/mobile/Library/Preferences/com.qelvo.VantorilexSettings.plist"));
}
