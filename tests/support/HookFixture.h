#pragma once

// Header only: the test programs that load the real tweak library do not link the tweak's code.

#include "Vantorilex/EWindow.h"
#include "Vantorilex/HookState.h"
#include "Vantorilex/Vantorilex.h"
#include "host/springboard/BBServer.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/SpringBoardFixture.h"

#include <algorithm>
#include <memory>
#include <string>

namespace testing_support {

// The simulated SpringBoard with the tweak's code linked in: the shipped data in the phone root,
// installHooks run as the loader would, then launch and the grace period on the virtual clock.
// Each test runs in a process of its own, so the hooks' process-wide state starts fresh.
class HookFixture : public SpringBoardFixture {
  protected:
    void SetUp() override {
        SpringBoardFixture::SetUp();
        installShippedData();
    }

    // Makes the host and installs the hooks, once.
    void installTweak(HostProfile profile = {}) {
        if (m_installed)
            return;
        startHost(std::move(profile));
        installHooks();
        m_installed = true;
    }
    void launch() {
        installTweak();
        host().launch();
    }
    // Launch, then past the 5-second grace period.
    void launchPastGrace() {
        launch();
        advance(5);
    }

    static HookState& state() { return HookState::shared(); }
    static std::shared_ptr<EWindow> window() { return HookState::shared().window; }

    static bool writeSettings(const foundation::Value& settings) {
        foundation::PhoneFileSystem::createDirectory("/var/mobile/Library/Preferences");
        return foundation::PropertyList::write(EWindow::settingsPath(), settings,
                                               foundation::PropertyList::Atomically::Yes);
    }

    // Publishes through the server's thread, waits for it and runs the main queue.
    void publish(const std::shared_ptr<BBBulletin>& bulletin,
                 std::uint64_t destinations = BBServer::destinationNotificationCenter) {
        host().bulletinServer()->publish(bulletin, destinations);
        settleBulletins();
    }

    int count(const std::string& line) const {
        const auto lines = logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

  private:
    bool m_installed = false;
};

} // namespace testing_support
