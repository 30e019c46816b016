/*
 * Drives the animation chooser as a user would: open its page from the settings list, tap rows,
 * flip the backdrop switch, leave. A tap writes the chosen entry to the settings file and starts a
 * preview in the shared EWindow, which lies over the split view. The tests then look at the file,
 * the window's state and its timer. Time passes only through advance(), so deadlines can be
 * checked exactly.
 */
#include "PaneFixture.h"
#include "Vantorilex/EWindow.h"
#include "VantorilexSettings/AnimationSelector.h"
#include "platform/dispatch/PerformRequests.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/lottie/AnimationView.h"
#include "platform/preferences/Specifier.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SplitViewController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"

#include <filesystem>

using foundation::Value;

namespace {

class Chooser : public PaneFixture {
  protected:
    // Opens the animation row's page, as a tap on the row does, and loads its view.
    std::shared_ptr<AnimationSelector> openChooser() {
        // The tap handler takes an index path, so the row is searched for by its specifier instead
        // of relying on a fixed position. The result is null when the row is not found or when the
        // tap shows some other controller.
        for (std::int64_t group = 0; group < static_cast<std::int64_t>(m_controller->numberOfGroups());
             ++group) {
            for (std::int64_t row = 0;
                 row < static_cast<std::int64_t>(m_controller->numberOfRowsInGroup(group)); ++row) {
                if (m_controller->specifierAtIndexPath({group, row}) != specifierForKey("animation"))
                    continue;
                m_controller->tableViewDidSelectRowAtIndexPath(m_controller->table(), {group, row});
                auto chooser = std::dynamic_pointer_cast<AnimationSelector>(m_controller->shownController());
                if (chooser)
                    chooser->view();
                return chooser;
            }
        }
        return nullptr;
    }
    // Calls the delegate method directly, so a row past the end of the table can be tapped as
    // well.
    void tap(const std::shared_ptr<AnimationSelector>& chooser, std::int64_t row) {
        chooser->tableViewDidSelectRowAtIndexPath(chooser->table(), {0, row});
    }
    // The switch sits inside a bar button item as its custom view; null means there is no item or
    // it holds something else.
    std::shared_ptr<ui::Switch> backdropSwitch(const std::shared_ptr<AnimationSelector>& chooser) {
        auto item = chooser->navigationItem()->rightBarButtonItem();
        return item ? std::dynamic_pointer_cast<ui::Switch>(item->customView()) : nullptr;
    }
    static std::string entryPath(const std::string& name) { return "/Library/Vantorilex/" + name; }
};

// Rows of the shipped folder: "[responsive] particles", "[responsive] rings", "particles", "pulse.json".

TEST_F(Chooser, LoadingLaysTheHiddenOverlayOverTheSplitView) {
    // Drops the lines logged during set-up, so that front() below is the first line from opening
    // the page.
    takeLog();
    auto chooser = openChooser();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(takeLog().front(), "[Tovik] It worked!");
    auto window = EWindow::sharedWindow();
    ASSERT_TRUE(window);
    // The last subview is drawn on top, so this is what makes the window an overlay.
    EXPECT_EQ(m_split->view()->subviews().back(), window);
    EXPECT_EQ(window->alpha(), 0.0);
    EXPECT_FALSE(chooser->previewWithBlackout());

    auto toggle = backdropSwitch(chooser);
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->tintColor(), graphics::Color::blackColor());
    EXPECT_EQ(toggle->onTintColor(), graphics::Color::blackColor());
    toggle->toggle();
    EXPECT_TRUE(chooser->previewWithBlackout());
    toggle->toggle();
    EXPECT_FALSE(chooser->previewWithBlackout());

    // A second chooser reuses the window and starts with the switch off again.
    auto first = chooser;
    // Leaves the first chooser's switch on, so the false read from the second shows that the
    // setting is not carried over.
    backdropSwitch(first)->toggle();
    auto second = openChooser();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(EWindow::sharedWindow(), window);
    EXPECT_FALSE(second->previewWithBlackout());
    EXPECT_EQ(window->alpha(), 0.0);
    EXPECT_EQ(m_split->view()->subviews().back(), window);
}

TEST_F(Chooser, ATapStoresTheEntryThenPreviewsItUntilItsTimer) {
    auto chooser = openChooser();
    ASSERT_TRUE(chooser);
    auto window = EWindow::sharedWindow();
    // Row 3 is a plain file and is previewed by its own path. Row 0, tapped later, is a folder,
    // and the preview uses the animation.json inside it.
    tap(chooser, 3);
    EXPECT_EQ(readSettings()["animation"], Value("pulse.json"));
    EXPECT_EQ(window->alpha(), 1.0);
    EXPECT_EQ(window->animationPath(), entryPath("pulse.json"));
    EXPECT_TRUE(window->isShowing());
    EXPECT_FALSE(window->isBlackoutShowing());
    EXPECT_FALSE(window->isUserInteractionEnabled());
    EXPECT_TRUE(window->animationView()->isAnimationPlaying());

    // The same row again stores and previews again; another row replaces it under a new timer.
    double onePass = window->animationView()->animationDuration();
    // The timer runs half a second less than one pass, so a shorter animation would leave it no
    // time at all.
    ASSERT_GT(onePass, 0.5);
    advance(onePass / 2);
    tap(chooser, 0);
    EXPECT_EQ(readSettings()["animation"], Value("[responsive] particles"));
    EXPECT_EQ(window->animationPath(), entryPath("[responsive] particles") + "/animation.json");
    // Read after the second tap, when the view holds the new animation and its own duration.
    double next = window->animationView()->animationDuration();
    auto& loop = dispatch::RunLoop::main();
    // Nothing advances the loop between the tap and this reading, so the deadline minus now is the
    // full delay in nanoseconds. A pass of 3 s, for example, would give 2.5 s.
    std::optional<dispatch::Nanoseconds> due =
        dispatch::PerformRequests::main().deadlineOf(window, "timerDidFinish");
    ASSERT_TRUE(due);
    EXPECT_NEAR(static_cast<double>(*due - loop.now()) / 1e9, next - 0.5, 1e-6);
    advance(next - 0.5);
    EXPECT_FALSE(window->isShowing());
    // The timer ends the showing state but leaves the window's own alpha alone.
    EXPECT_EQ(window->alpha(), 1.0);
}

TEST_F(Chooser, WithTheSwitchOnTheBackdropCoversTheScreenUntilTapped) {
    auto chooser = openChooser();
    ASSERT_TRUE(chooser);
    auto window = EWindow::sharedWindow();
    backdropSwitch(chooser)->toggle();
    tap(chooser, 2);
    EXPECT_TRUE(window->isBlackoutShowing());
    EXPECT_EQ(window->blackoutView()->alpha(), 1.0);
    // With the backdrop up the window has to accept touches, since a tap on it is what ends the
    // preview; without the backdrop it lets them by.
    EXPECT_TRUE(window->isUserInteractionEnabled());
    EXPECT_FALSE(readSettings().objectForKey("animation").isNil());
    // The animation is the single key written: the switch's state is not stored in the settings.
    EXPECT_EQ(readSettings().count(), 1u);

    // Turning the switch off leaves the running preview as it is.
    backdropSwitch(chooser)->toggle();
    EXPECT_TRUE(window->isBlackoutShowing());

    // Sent through the application at a screen point, so the tap must find its own way to the
    // window.
    EXPECT_TRUE(ui::Application::shared()->sendTap({187, 400}));
    EXPECT_FALSE(window->isBlackoutShowing());
    EXPECT_FALSE(window->isShowing());
    // Both flags fall at once, while the alpha on screen is given half a second of loop time to
    // reach 0.
    advance(0.5);
    EXPECT_EQ(window->blackoutView()->presentedAlpha(), 0.0);
}

TEST_F(Chooser, LeavingThePageHidesThePreview) {
    auto chooser = openChooser();
    ASSERT_TRUE(chooser);
    auto window = EWindow::sharedWindow();
    tap(chooser, 1);
    // Leaving the page works through alpha alone: the window is invisible, yet the preview still
    // counts as showing.
    chooser->viewWillDisappear(true);
    EXPECT_EQ(window->alpha(), 0.0);
    EXPECT_TRUE(window->isShowing());
}

TEST_F(Chooser, RowsThatNoLongerMatchTheFolderPreviewNothing) {
    auto chooser = openChooser();
    ASSERT_TRUE(chooser);
    auto window = EWindow::sharedWindow();
    tap(chooser, 2);
    // Remembered as a marker: if the path is unchanged later, no new preview has started.
    std::string shown = window->animationPath();

    // "pulse.json" removed: its row still stores its value but previews nothing, rather than the
    // entry that now stands at its index.
    std::filesystem::remove(foundation::PhoneFileSystem::resolve(entryPath("pulse.json")));
    // Brings the folder back to four entries, so index 3 is valid again but now stands for
    // zzz.json.
    m_root.put(entryPath("zzz.json"), "{}");
    tap(chooser, 3);
    EXPECT_EQ(readSettings()["animation"], Value("pulse.json"));
    EXPECT_EQ(window->animationPath(), shown);

    // Past the end of the rows, and a folder that is gone: nothing, quietly.
    tap(chooser, 9);
    std::filesystem::remove_all(foundation::PhoneFileSystem::resolve("/Library/Vantorilex"));
    tap(chooser, 0);
    EXPECT_EQ(window->animationPath(), shown);
    // The chooser answers a missing folder with an empty array, where the settings controller
    // answers nil.
    EXPECT_TRUE(chooser->animationValues().isArray());
    EXPECT_EQ(chooser->animationValues().count(), 0u);
}

TEST_F(Chooser, WithoutASplitViewTheWindowStaysApart) {
    // Takes the settings controller out of the split view, so the chooser opened next has none to
    // lay the window over.
    m_split->setViewControllers({});
    auto chooser = openChooser();
    ASSERT_TRUE(chooser);
    auto window = EWindow::sharedWindow();
    // Detached by hand first, so a superview found after the next opening could only come from
    // that opening.
    window->removeFromSuperview();
    auto other = openChooser();
    EXPECT_EQ(window->superview(), nullptr);
    EXPECT_FALSE(window->isHidden());
}

} // namespace
