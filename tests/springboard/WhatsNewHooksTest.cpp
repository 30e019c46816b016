/*
 * Makes the home screen appear on a virtual clock and checks when the change log sheet is
 * presented, on which controller, and what keeps it away. Each appearance leads to a check one
 * second later, which looks for a marker in the user defaults and presents on the topmost
 * controller. Tests call start() first and then step the clock around that second, since a sheet
 * still in transition changes what a later check can do.
 */
#include "Vantorilex/WhatsNewHooks.h"

#include "WhatsNew/WhatsNewViewController.h"
#include "host/springboard/SBHomeScreenViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "tests/support/HookFixture.h"

#include <string>
#include <vector>

namespace {

class WhatsNewTrigger : public testing_support::HookFixture {
  protected:
    // Has to run before a test touches the standard defaults, so that markers set by the test and
    // those looked up by the hook are in the same domain.
    void start(HostProfile profile = {}) {
        // The simulator's main sets SpringBoard's domain; the fixture does not.
        foundation::UserDefaults::setStandardDomain(SpringBoardHost::bundleIdentifier);
        installTweak(std::move(profile));
        launch();
    }
    std::shared_ptr<SBHomeScreenViewController> homeScreen() { return host().homeScreen(); }
    // The controllers presented over the home screen, bottom to top.
    std::vector<std::shared_ptr<ui::ViewController>> presented() {
        // The home screen itself is not part of the chain, so an empty result means that nothing
        // is presented.
        std::vector<std::shared_ptr<ui::ViewController>> chain;
        for (auto next = homeScreen()->presentedViewController(); next;
             next = next->presentedViewController())
            chain.push_back(next);
        return chain;
    }
    // Gives null for a controller of another type, which lets the tests tell a sheet from a plain
    // controller.
    static std::shared_ptr<WhatsNewViewController>
    asSheet(const std::shared_ptr<ui::ViewController>& controller) {
        return std::dynamic_pointer_cast<WhatsNewViewController>(controller);
    }
    static void markSeen(const std::string& key) { foundation::UserDefaults::standard().setBool(true, key); }
};

TEST_F(WhatsNewTrigger, OneSecondAfterTheFirstAppearanceTheSheetOfThisVersionIsPresentedAnimated) {
    start();
    homeScreen()->appear();
    EXPECT_EQ(homeScreen()->appearances(), 1); // the host's own method ran first
    advance(0.999);
    EXPECT_TRUE(presented().empty());
    advance(0.001);
    ASSERT_EQ(presented().size(), 1u);
    auto sheet = asSheet(presented()[0]);
    ASSERT_TRUE(sheet);
    // The clock has not moved since the check presented the sheet, so an animated presentation
    // must still be under way.
    EXPECT_TRUE(sheet->isInTransition()); // animated
    EXPECT_EQ(sheet->version(), "2.0");
    EXPECT_EQ(sheet->name(), "Vantorilex");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"I Made This",
         "This is the new change log, which works independently of package manager. This is where "
         "I'll tell you what I did in this version!"},
        {"iOS 13 Support (Beta)", "Yay! It's here!"},
        {"Pause FaceID", "Pause the FaceID scan while the animation is being displayed in OLED/Blackout"},
        {"Show in Do-Not-Disturb Mode", "Added an option to show the animation while in DND"},
    };
    // An assertion rather than an expectation, since the loop below indexes the list up to the
    // expected count.
    ASSERT_EQ(sheet->changes().count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const foundation::Value& entry = sheet->changes().objectAtIndex(i);
        EXPECT_EQ(entry.count(), 2u);
        EXPECT_EQ(entry["title"].stringValue(), expected[i].first);
        EXPECT_EQ(entry["details"].stringValue(), expected[i].second);
    }
}

TEST_F(WhatsNewTrigger, OnlyTheMarkerOfThisNameAndVersionKeepsTheSheetAway) {
    struct Case {
        std::vector<std::string> marked;
        bool presents;
    };
    // The second case holds near misses: another version, a longer one, a different case and a
    // missing hyphen. Only the exact key "Vantorilex-2.0" counts.
    const std::vector<Case> cases = {
        {{}, true},
        {{"Vantorilex-1.9", "Vantorilex-2.0.1", "vantorilex-2.0", "Vantorilex2.0"}, true},
        {{"Vantorilex-2.0"}, false},
    };
    start();
    // The cases share one host and one home screen, so each must begin with no markers and end
    // with nothing presented.
    for (const Case& c : cases) {
        for (const char* key :
             {"Vantorilex-1.9", "Vantorilex-2.0.1", "vantorilex-2.0", "Vantorilex2.0", "Vantorilex-2.0"})
            foundation::UserDefaults::standard().removeObjectForKey(key);
        for (const std::string& key : c.marked)
            markSeen(key);
        homeScreen()->appear();
        advance(1);
        // The number printed on failure, 0, 4 or 1 markers, tells which case it was.
        EXPECT_EQ(presented().size(), c.presents ? 1u : 0u) << c.marked.size();
        // The sheet has only begun to appear. This second lets the transition end before the
        // dismissal, and the one after it lets the dismissal settle.
        advance(1);
        homeScreen()->dismissViewControllerAnimated(false, {});
        advance(1);
    }
}

TEST_F(WhatsNewTrigger, TheSheetGoesOnTheTopMostPresentedControllerAtTheMomentTheCheckRuns) {
    start();
    homeScreen()->appear();
    // Presented after the appearance, before the check: the walk finds them.
    auto second = std::make_shared<ui::ViewController>();
    auto third = std::make_shared<ui::ViewController>();
    // Presented without animation, like the third controller below, so no transition is running
    // when the check comes.
    homeScreen()->presentViewController(second, false, {});
    advance(0.5);
    second->presentViewController(third, false, {});
    // The two halves add up to the one-second delay, so the check runs here, after both
    // controllers are in place.
    advance(0.5);
    auto chain = presented();
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[1], third);
    EXPECT_TRUE(asSheet(chain[2]));
}

TEST_F(WhatsNewTrigger, AnAppearanceWhileASheetIsUpStacksASecondOneAndLeavingEitherMarksThemSeen) {
    start();
    homeScreen()->appear();
    // One second for the check and one for the sheet to finish appearing. Otherwise the second
    // sheet could not be presented on it.
    advance(2);
    homeScreen()->appear();
    advance(2);
    auto chain = presented();
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_TRUE(asSheet(chain[0]) && asSheet(chain[1]));
    // The top one is left: the one below stays, and no later appearance brings another.
    runtime::send(chain[1], "close:", runtime::id(asSheet(chain[1])->completionButton()));
    advance(1);
    EXPECT_EQ(presented(), std::vector<std::shared_ptr<ui::ViewController>>{chain[0]});
    // The lower sheet is still up and was never closed itself, so a count that stays at 1 shows
    // that closing the other one set the shared marker.
    homeScreen()->appear();
    advance(2);
    EXPECT_EQ(presented().size(), 1u);
}

TEST_F(WhatsNewTrigger, TwoAppearancesCloseTogetherRunTwoChecksAndTheSecondCannotPresentOnAnAppearingSheet) {
    start();
    homeScreen()->appear();
    advance(0.3);
    homeScreen()->appear();
    // The checks fall at 1 and 1.3 seconds, and the clock stops at 1.3, while the sheet presented
    // at 1 is still in transition.
    advance(1);
    // The second check found the first sheet still appearing, and UIKit presents nothing then.
    ASSERT_EQ(presented().size(), 1u);
    EXPECT_FALSE(foundation::UserDefaults::standard().boolForKey("Vantorilex-2.0"));
    // So the next appearance tries again.
    homeScreen()->appear();
    // This appearance was at 1.3, so its check runs at 2.3. The first sheet has finished appearing
    // by then and can carry a second.
    advance(1);
    EXPECT_EQ(presented().size(), 2u);
}

TEST_F(WhatsNewTrigger, WithoutTheHostsAppearanceMethodNoSheetIsEverShown) {
    HostProfile profile;
    profile.missingMethods = {{"SBHomeScreenViewController", "viewDidAppear:"}};
    start(profile);
    // An empty slot shows that the row was left out, so an appearance has no hook to schedule a
    // check.
    EXPECT_FALSE(state().original.viewDidAppear);
    homeScreen()->appear();
    advance(2);
    EXPECT_TRUE(presented().empty());
}

} // namespace
