/*
 * Checks the animations in the source tree's data folder, read through the phone file system,
 * whose root the fixture sets before a test and clears after it. One test looks for the expected
 * names, one loads the entries and bounds their durations, and one tints each key path listed
 * beside a responsive animation and expects a different picture. A tagged entry is a folder with
 * an animation.json inside; an untagged one, apart from the two folders named below, is taken as
 * the JSON file itself.
 */
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "platform/lottie/AnimationView.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using foundation::PhoneFileSystem;
using foundation::PropertyList;
using lottie::AnimationView;

namespace {

const std::string folder = "/Library/Vantorilex/";

// The shipped data folder, read as the phone sees it.
class ShippedAnimations : public ::testing::Test {
  protected:
    void SetUp() override { PhoneFileSystem::setRoot(VT_SOURCE_DIR "/data"); }
    void TearDown() override { PhoneFileSystem::setRoot(""); }

    // A folder that cannot be listed gives an empty list, and the loops over it then check
    // nothing. The test of the folder's names is the one that fails in that case.
    static std::vector<std::string> entries() {
        return PhoneFileSystem::contentsOfDirectory(folder).value_or(std::vector<std::string>{});
    }
    static bool isResponsive(const std::string& name) {
        return name.find("[responsive] ") != std::string::npos;
    }
};

void expectPlayable(const std::string& path) {
    SCOPED_TRACE(path);
    auto view = AnimationView::animationWithFilePath(path);
    // A fatal failure leaves just this function, so the caller still goes on to the next entry.
    ASSERT_TRUE(view->isAnimationLoaded());
    EXPECT_GE(view->animationDuration(), 1.0);
    EXPECT_LE(view->animationDuration(), 3.0);
}

} // namespace

TEST_F(ShippedAnimations, TheFolderHoldsTheEntriesTheWindowAndThePaneName) {
    std::set<std::string> names;
    for (const auto& name : entries())
        names.insert(name);
    for (const char* wanted : {"[responsive] particles", "particles", "supporting_files"})
        EXPECT_TRUE(names.count(wanted)) << wanted;
    EXPECT_GE(std::count_if(names.begin(), names.end(), isResponsive), 2);
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return !isResponsive(name) && name.ends_with(".json");
    }));
}

TEST_F(ShippedAnimations, EveryEntryAndTheFallbackPlay) {
    expectPlayable(folder + "particles/animation.json");
    for (const auto& name : entries()) {
        // No "/animation.json" is added to an untagged name, so these two folders would give a
        // wrong path. The particles animation is already checked above.
        if (name == "supporting_files" || name == "particles")
            continue;
        expectPlayable(folder + name + (isResponsive(name) ? "/animation.json" : ""));
    }
}

TEST_F(ShippedAnimations, EveryResponsiveKeyPathTintsWhatItNames) {
    const auto tint = graphics::Color::colorWithRed(1, 0, 0.4, 1);
    std::size_t mostKeyPaths = 0;
    for (const auto& name : entries()) {
        if (!isResponsive(name))
            continue;
        SCOPED_TRACE(name);
        auto properties = PropertyList::readDictionary(folder + name + "/animation.plist");
        const auto& colors = properties["colors"];
        ASSERT_TRUE(colors.isArray());
        // An empty array would let the loop below pass without checking a key path.
        ASSERT_GE(colors.count(), 1u);
        if (name == "[responsive] particles") {
            EXPECT_EQ(colors.count(), 1u);
        }
        mostKeyPaths = std::max(mostKeyPaths, colors.count());
        for (const auto& keyPath : colors.arrayValue()) {
            SCOPED_TRACE(keyPath.description());
            ASSERT_TRUE(keyPath.isString());
            // A new view for each key path keeps the previous tint out of the comparison. Both
            // renders use the same progress, so the tint is the one thing that differs.
            auto view = AnimationView::animationWithFilePath(folder + name + "/animation.json");
            view->setAnimationProgress(0.3);
            auto plain = view->renderCurrentFrame(125, 271);
            view->setColorValue(keyPath.stringValue(), tint);
            EXPECT_NE(view->renderCurrentFrame(125, 271), plain);
        }
    }
    EXPECT_GE(mostKeyPaths, 2u);
}
