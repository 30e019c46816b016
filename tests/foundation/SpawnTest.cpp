#include "platform/foundation/Spawn.h"

#include "tests/foundation/PhoneRoot.h"
#include "tests/support/StandInProgram.h"

#include <gtest/gtest.h>

using testing_support::StandInProgram;

namespace {

TEST(Spawn, StartsNothingWithoutAPhoneRootOrProgram) {
    std::string previous = foundation::PhoneFileSystem::root();
    foundation::PhoneFileSystem::setRoot("");
    EXPECT_FALSE(foundation::spawn("/usr/bin/killall", {"killall", "backboardd"}));
    // With "/" as root, phone paths would name this machine's own programs, so it is refused just
    // like an empty root.
    foundation::PhoneFileSystem::setRoot("/");
    EXPECT_FALSE(foundation::spawn("/usr/bin/killall", {"killall", "backboardd"}));
    foundation::PhoneFileSystem::setRoot(previous);

    PhoneRoot root;
    EXPECT_FALSE(foundation::spawn("/usr/bin/killall", {"killall", "backboardd"}));
    EXPECT_FALSE(foundation::spawn("", {"x"}));
}

TEST(Spawn, RunsTheProgramUnderThePhoneRootWithoutWaiting) {
    PhoneRoot root;
    StandInProgram program("/usr/bin/killall");

    std::optional<pid_t> pid = foundation::spawn("/usr/bin/killall", {"killall", "backboardd"});
    ASSERT_TRUE(pid);
    // Still waiting at its gate: the call came back without waiting for it.
    EXPECT_FALSE(StandInProgram::childHasEnded(*pid));

    // The gate must open before the reap, since the child waits there until then.
    program.openGate();
    ASSERT_TRUE(StandInProgram::reap(*pid));
    EXPECT_EQ(program.arguments(), (std::vector<std::string>{"backboardd"}));
}

} // namespace
