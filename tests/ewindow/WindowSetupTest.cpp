// Creation of the overlay window, the settings access and the loading of animation entries.

#include "WindowFixture.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/lottie/AnimationView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

#include <filesystem>

using foundation::Value;

// Two equal pointers alone would not rule out a second window built and dropped, so the log count
// is checked too: a second init would add a second line.
TEST_F(WindowFixture, SharedWindowIsCreatedOnce) {
    installStatic("particles/animation.json");
    std::shared_ptr<EWindow> first = EWindow::sharedWindow();
    std::shared_ptr<EWindow> second = EWindow::sharedWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(m_log.size(), 1u); // init logged its animation line once
}

TEST_F(WindowFixture, SettingsPathLiesInTheHomeDirectory) {
    EXPECT_EQ(EWindow::settingsPath(), "/var/mobile/Library/Preferences/com.qelvo.VantorilexSettings.plist");
}

TEST_F(WindowFixture, SettingsAreReadFreshIntoIndependentDictionaries) {
    writeSettings(Value::dictionary({{"loops", Value(2.0)}}));
    Value first = EWindow::settings();
    Value second = EWindow::settings();
    EXPECT_EQ(first, second);
    // Changing one result must reach neither the dictionary read before the change nor a later
    // read, so neither a shared object nor a cached one would pass.
    first.setObject(Value(true), "alwayson");
    EXPECT_TRUE(second["alwayson"].isNil());
    EXPECT_TRUE(EWindow::settings()["alwayson"].isNil());
}

TEST_F(WindowFixture, UnusableSettingsFilesReadAsNil) {
    // The missing and the empty case carry the same text, and the name alone decides whether a
    // file is written. The garbage string gives its length, 3 bytes and 7 letters, because a plain
    // literal would stop at the zero byte. The array is a well-formed property list and still
    // reads as nil, since its root is no dictionary.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"missing", ""},
        {"empty", ""},
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>loops</key><re"},
        {"garbage", std::string("\x01\xff\x00garbage", 10)},
        {"array root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><true/></array></plist>"},
    };
    for (const auto& [name, contents] : files) {
        SCOPED_TRACE(name);
        std::filesystem::remove(foundation::PhoneFileSystem::resolve(EWindow::settingsPath()));
        if (std::string(name) != "missing")
            writePhoneFile(EWindow::settingsPath(), contents);
        EXPECT_TRUE(EWindow::settings().isNil());
    }
}

TEST_F(WindowFixture, InitChoosesTheAnimationFromTheSetting) {
    struct Case {
        const char* name;
        std::optional<Value> animation;
        std::string log;
        std::string jsonPath;
    };
    // The log line tells whether the setting holds a usable name. No file, an empty name and a
    // number all fall back to the particles entry, and the number is still printed as 5. A
    // responsive name leads to animation.json in its folder, while a static name is the file
    // itself.
    const std::vector<Case> cases = {
        {"no settings file", std::nullopt, "[Tovik] animation does not exist, are we sure: (null)",
         "/Library/Vantorilex/particles/animation.json"},
        {"empty name", Value(""),
         "[Tovik] animation does not exist, are we sure: ", "/Library/Vantorilex/particles/animation.json"},
        {"a number", Value(5), "[Tovik] animation does not exist, are we sure: 5",
         "/Library/Vantorilex/particles/animation.json"},
        {"responsive entry", Value("[responsive] box"), "[Tovik] animation exists: [responsive] box",
         "/Library/Vantorilex/[responsive] box/animation.json"},
        {"static entry", Value("pulse.json"), "[Tovik] animation exists: pulse.json",
         "/Library/Vantorilex/pulse.json"},
    };
    installStatic("particles/animation.json");
    installResponsive("box", {"**.Box Fill.Color"});
    installStatic("pulse.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log collects lines across passes, so it is emptied to let the count below stand for
        // one init.
        m_log.clear();
        std::filesystem::remove(foundation::PhoneFileSystem::resolve(EWindow::settingsPath()));
        if (c.animation)
            writeSettings(Value::dictionary({{"animation", *c.animation}}));
        auto window = makeWindow();
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_EQ(m_log[0], c.log);
        EXPECT_EQ(window->animationPath(), c.jsonPath);
        EXPECT_TRUE(window->animationView()->isAnimationLoaded());
    }
}

TEST_F(WindowFixture, AfterInitTheWindowIsKeyVisibleAndShowsNothing) {
    installStatic("particles/animation.json");
    auto window = makeWindow();
    EXPECT_FALSE(window->isHidden());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(window->windowLevel(), 2999.0);
    EXPECT_TRUE(window->_shouldCreateContextAsSecure());
    EXPECT_EQ(window->frame(), ui::Screen::main().bounds());
    EXPECT_FALSE(window->isUserInteractionEnabled());
    EXPECT_FALSE(window->isShowing());
    EXPECT_FALSE(window->isBlackoutShowing());
    ASSERT_NE(window->huestack(), nullptr);

    // Subviews run from back to front, so the backdrop at 0 lies behind the animation at 1.
    ASSERT_EQ(window->subviews().size(), 2u);
    EXPECT_EQ(window->subviews()[0], window->blackoutView());
    EXPECT_EQ(window->subviews()[1], window->animationView());
    EXPECT_EQ(window->blackoutView()->alpha(), 0.0);
    EXPECT_FALSE(window->blackoutView()->isUserInteractionEnabled());
    EXPECT_EQ(window->blackoutView()->backgroundColor(), graphics::Color::blackColor());
    EXPECT_EQ(window->blackoutView()->frame(), window->bounds());
    EXPECT_EQ(window->blackoutView()->gestureRecognizers().size(), 1u);

    auto animation = window->animationView();
    EXPECT_EQ(animation->alpha(), 0.0);
    EXPECT_FALSE(animation->isUserInteractionEnabled());
    EXPECT_TRUE(animation->loopAnimation());
    EXPECT_FALSE(animation->isAnimationPlaying());
    EXPECT_EQ(animation->contentMode(), ui::ContentMode::ScaleAspectFit);
    EXPECT_EQ(animation->frame(), window->bounds());
}

// The setter takes an entry and the getter returns the JSON file chosen from it. The marker need
// not lead the name, as the wrapped entry shows, but it counts only with its trailing space.
TEST_F(WindowFixture, EntryKindsAndTheirPropertyLists) {
    installStatic("particles/animation.json");
    std::string responsive = installResponsive("box", {"**.Box Fill.Color"});
    std::string wrapped = installResponsive("x [responsive] y", {});
    std::string unmarked = "/Library/Vantorilex/[responsive]box";
    // The folder gets a good animation.json, so that the load below fails on the name and not for
    // want of a file.
    writePhoneFile(unmarked + "/animation.json", boxAnimationJson());
    auto window = makeWindow();

    window->setAnimationPath(responsive);
    EXPECT_EQ(window->animationPath(), responsive + "/animation.json");
    EXPECT_EQ(window->animationProperties()["colors"].count(), 1u);

    window->setAnimationPath(wrapped);
    EXPECT_EQ(window->animationPath(), wrapped + "/animation.json");
    // An empty colour list still gives a dictionary, unlike an entry without a property list,
    // which gives nil.
    ASSERT_TRUE(window->animationProperties().isDictionary());
    EXPECT_EQ(window->animationProperties()["colors"].count(), 0u);

    // Without the trailing space the folder is taken as the file itself, which no player reads.
    window->setAnimationPath(unmarked);
    EXPECT_EQ(window->animationPath(), unmarked);
    EXPECT_TRUE(window->animationProperties().isNil());
    EXPECT_EQ(window->animationView()->animationDuration(), 0.0);
}

TEST_F(WindowFixture, BrokenEntriesLoadAsEmptyViews) {
    installStatic("particles/animation.json");
    writePhoneFile("/Library/Vantorilex/empty.json", "");
    writePhoneFile("/Library/Vantorilex/truncated.json", boxAnimationJson().substr(0, 120));
    writePhoneFile("/Library/Vantorilex/other.json", R"({"hello": "world"})");
    // The two files load independently, so a missing property list costs the entry its colour
    // paths but not its animation.
    std::string noPlist = "/Library/Vantorilex/[responsive] bare";
    writePhoneFile(noPlist + "/animation.json", boxAnimationJson());
    auto window = makeWindow();
    // Four ways to fail: no file, no text, JSON cut off after 120 characters, and valid JSON that
    // is no animation. Each leaves a view of duration 0 in place rather than no view.
    for (const char* name : {"missing.json", "empty.json", "truncated.json", "other.json"}) {
        SCOPED_TRACE(name);
        window->setAnimationPath(std::string("/Library/Vantorilex/") + name);
        EXPECT_FALSE(window->animationView()->isAnimationLoaded());
        EXPECT_EQ(window->animationView()->animationDuration(), 0.0);
    }
    window->setAnimationPath(noPlist);
    EXPECT_TRUE(window->animationView()->isAnimationLoaded());
    EXPECT_TRUE(window->animationProperties().isNil());
}

TEST_F(WindowFixture, EntryNamesThatLeaveTheFolderLoadNothing) {
    installStatic("particles/animation.json");
    // A perfectly good animation outside the folder, reachable only by climbing out of it.
    writePhoneFile("/var/mobile/outside.json", boxAnimationJson());
    installResponsive("box", {"**.Box Fill.Color"});
    // From /Library/Vantorilex two steps up reach the root, so the first name ends at
    // /var/mobile/outside.json; the second spends one more step on leaving particles. The third
    // returns to the Vantorilex folder itself.
    const std::vector<std::string> names = {
        "../../var/mobile/outside.json", "particles/../../../var/mobile/outside.json", "[responsive] box/.."};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        writeSettings(Value::dictionary({{"animation", Value(name)}}));
        m_log.clear();
        auto window = makeWindow();
        // The line says that the animation exists although nothing loads, because it goes by the
        // setting and not by the file.
        EXPECT_EQ(m_log.at(0), "[Tovik] animation exists: " + name);
        EXPECT_FALSE(window->animationView()->isAnimationLoaded());
        EXPECT_TRUE(window->animationProperties().isNil());
    }
}

TEST_F(WindowFixture, LoadingReplacesTheViewAndKeepsTheShowState) {
    installStatic("particles/animation.json");
    std::string entry = installResponsive("box", {"**.Box Fill.Color"});
    auto window = makeWindow();
    window->showWithBlackout(false, std::nullopt, true);
    // Holding the old view keeps its address from being reused, so the inequality below does prove
    // a new object.
    auto before = window->animationView();

    window->setAnimationPath(entry);
    window->setAnimationPath(entry);
    EXPECT_NE(window->animationView(), before);
    EXPECT_EQ(window->subviews().size(), 2u);
    EXPECT_EQ(window->subviews().back(), window->animationView());
    EXPECT_TRUE(window->isShowing());
    // The new view starts transparent although the window still counts as showing: the state
    // belongs to the window and is not carried over to the view.
    EXPECT_EQ(window->animationView()->alpha(), 0.0);

    // The end request the show armed still fires.
    advance(1.5);
    EXPECT_FALSE(window->isShowing());
}
