#pragma once

#include "host/springboard/HostProfile.h"
#include "host/springboard/SpringBoardHost.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class BBBulletin;

namespace testing_support {

// A fresh simulated SpringBoard on a fresh phone root: the main run loop reset to time 0 on this
// thread, the log captured, and the host made with the test's profile. Torn down in reverse.
class SpringBoardFixture : public ::testing::Test {
  protected:
    SpringBoardFixture();
    ~SpringBoardFixture() override;

    // Makes the host with a profile; host() makes it with the default profile when a test has not.
    void startHost(HostProfile profile = {});
    void SetUp() override;
    void TearDown() override;

    SpringBoardHost& host();
    const std::filesystem::path& root() const { return m_root; }

    // Runs what is due on the main run loop now.
    void runMainQueue();
    // Moves virtual time on, running what comes due.
    void advance(double seconds);
    // Waits (bounded) until the bulletin server is idle, then runs the main queue.
    void settleBulletins();

    // Copies the repository's data/ (animations, the loader filter) into the phone root, as an
    // install would.
    void installShippedData() const;

    std::vector<std::string> logLines() const;
    void clearLog();

    // Writes a PNG icon of one colour for an app and installs the app with it.
    std::filesystem::path installApp(const std::string& bundleIdentifier, unsigned char red,
                                     unsigned char green, unsigned char blue,
                                     bool allowsNotifications = true);

    static std::shared_ptr<BBBulletin> bulletin(foundation::Value sectionID, foundation::Value title,
                                                foundation::Value message);

  private:
    std::filesystem::path m_root;
    std::string m_previousRoot;
    std::unique_ptr<SpringBoardHost> m_host;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

} // namespace testing_support
