#include "PaneFixture.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/preferences/Specifier.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/StandInProgram.h"

#include <cerrno>
#include <filesystem>

using testing_support::StandInProgram;

namespace {

bool noChildStarted() {
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

class Restart : public PaneFixture {
  protected:
    // Presses the restart button and returns the alert once its transition is over. The view is
    // loaded first, before the button is looked up. The result is null if there is no button or if
    // something other than an alert is presented, so callers assert on it.
    std::shared_ptr<ui::AlertController> confirm() {
        m_controller->view();
        auto button = m_controller->navigationItem()->rightBarButtonItem();
        if (!button)
            return nullptr;
        button->press();
        advance(ui::ViewController::transitionDuration);
        return std::dynamic_pointer_cast<ui::AlertController>(m_controller->presentedViewController());
    }
};

TEST_F(Restart, TheBarButtonAsksFirst) {
    m_controller->view();
    auto button = m_controller->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->title(), "Respring");
    EXPECT_EQ(button->style(), ui::BarButtonItemStyle::Plain);
    EXPECT_EQ(button->target(), m_controller);
    EXPECT_EQ(button->action(), "confirmRespring:");
    EXPECT_EQ(m_controller->table()->keyboardDismissMode(), ui::TableView::KeyboardDismissMode::OnDrag);

    auto alert = confirm();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Alert");
    EXPECT_EQ(alert->message(), "Are you sure you want to respring?");
    EXPECT_EQ(alert->preferredStyle(), ui::AlertControllerStyle::Alert);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), "Cancel");
    EXPECT_EQ(alert->actions()[0]->style(), ui::AlertActionStyle::Cancel);
    EXPECT_EQ(alert->actions()[1]->title(), "Respring");
    EXPECT_EQ(alert->actions()[1]->style(), ui::AlertActionStyle::Destructive);
    // Closes the alert and lets the transition finish, so that the test does not end with it still
    // presented.
    alert->chooseAction("Cancel");
    advance(ui::ViewController::transitionDuration);
}

TEST_F(Restart, CancelStartsNothing) {
    StandInProgram killall("/usr/bin/killall");
    auto alert = confirm();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->chooseAction("Cancel"));
    advance(ui::ViewController::transitionDuration);
    EXPECT_EQ(m_controller->presentedViewController(), nullptr);
    EXPECT_TRUE(noChildStarted());
}

TEST_F(Restart, RespringEndsBackboarddOnceWithoutWaiting) {
    StandInProgram killall("/usr/bin/killall");
    auto alert = confirm();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->chooseAction("Respring"));
    // Choosing the action must not start anything yet; the child may appear only after the
    // transition below.
    EXPECT_TRUE(noChildStarted());
    // The handler runs once the alert has gone.
    advance(ui::ViewController::transitionDuration);
    EXPECT_EQ(m_controller->presentedViewController(), nullptr);

    std::optional<pid_t> child = StandInProgram::onlyChild();
    ASSERT_TRUE(child);
    // The program still waits at its gate: the pane did not wait for it.
    EXPECT_FALSE(StandInProgram::childHasEnded(*child));
    // The order matters: the child is seen running first, then released, then reaped, and only
    // then are its arguments read. The last check shows that no second child was started.
    killall.openGate();
    ASSERT_TRUE(StandInProgram::reap(*child));
    EXPECT_EQ(killall.arguments(), std::vector<std::string>{"backboardd"});
    EXPECT_TRUE(noChildStarted());
}

TEST_F(Restart, AMissingProgramIsQuiet) {
    m_controller->respring();
    EXPECT_TRUE(noChildStarted());
}

TEST_F(Restart, LinkButtonsOpenTheirAddresses) {
    auto application = ui::Application::shared();
    // The actions are sent by selector name with a nil sender, so this also checks that the names
    // are registered with the runtime.
    for (const char* action : {"followOnTwitter:", "followDorvanOnTwitter:", "makeDonation:"})
        runtime::send(m_controller, action, runtime::id());
    EXPECT_EQ(application->openedURLs(), (std::vector<std::string>{"https://social.example.com/@qelvo",
                                                                   "https://social.example.com/@dorvan",
                                                                   "https://donate.example.com/qelvo"}));

    // Without the links file nothing opens.
    std::filesystem::remove(foundation::PhoneFileSystem::resolve(std::string(bundle) + "/Links.plist"));
    // The count stays at the three addresses opened above.
    m_controller->followOnTwitter(nullptr);
    EXPECT_EQ(application->openedURLs().size(), 3u);
}

TEST_F(Restart, SubmitAnimationsAlertComesFromTheKeyWindowsRoot) {
    // A second window with its own root controller becomes the key window, which makes it possible
    // to tell whether the alert is presented from there or from the pane.
    auto window = std::make_shared<ui::Window>();
    window->initWithFrame({{0, 0}, {375, 812}});
    auto root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();

    m_controller->submitAnimation(nullptr);
    advance(ui::ViewController::transitionDuration);
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(root->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(m_controller->presentedViewController(), nullptr);
    EXPECT_EQ(alert->title(), "Submit Animations");
    EXPECT_EQ(
        alert->message(),
        "Please e-mail your animation as an .aep file to animations@qelvo.example.com.\n\n"
        "Try to keep it as simple as possible, because the renderer can be picky. Expressions and Effects "
        "are unsupported.\n\n Shoot me an email or tweet if you have any questions!");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "Ok");
    EXPECT_EQ(alert->actions()[0]->style(), ui::AlertActionStyle::Default);
    // The alert has to be gone before the next part, where a new one is expected on the pane.
    EXPECT_TRUE(alert->chooseAction("Ok"));
    advance(ui::ViewController::transitionDuration);
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // A key window without a root controller (the preview's overlay): the pane presents it.
    window->setRootViewController(nullptr);
    m_controller->submitAnimation(nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::AlertController>(m_controller->presentedViewController()));
}

} // namespace
