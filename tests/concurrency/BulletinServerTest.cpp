/*
 * Checks the bulletin server without the tweak: publishing in order on its own thread, section
 * info by installed app, and the lighting of the display for lock screen notifications. Publishing
 * only queues work, so the tests wait for the server to be idle before they read results, and run
 * the main queue before they expect the display to change. The last two tests take SerialThread by
 * itself, with the order of its work and its destruction.
 */
#include "host/springboard/BBBulletin.h"
#include "host/springboard/BBServer.h"
#include "host/springboard/DNDState.h"
#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SerialThread.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/SpringBoardFixture.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>

using foundation::Value;
using runtime::id;
using runtime::send;

namespace {

class BulletinServer : public testing_support::SpringBoardFixture {};

} // namespace

TEST_F(BulletinServer, PublishesBothVariantsInOrderOnItsOwnThread) {
    auto server = host().bulletinServer();
    std::atomic<int> onServerThread{0};
    runtime::Imp original;
    // Only the 64-bit variant goes through this selector. Of the two publishes below just the
    // second is counted, which is why 1 is expected and not 2.
    runtime::hookMessage(
        BBServer::objcClass(), "publishBulletin:destinations:",
        runtime::Imp::of([&](const id& self, const id& bulletin, std::uint64_t destinations) {
            if (server->isServerThread())
                ++onServerThread;
            original.invoke<void>("publishBulletin:destinations:", self, bulletin, destinations);
        }),
        &original);
    auto first = bulletin("com.example.a", "One", Value());
    auto second = bulletin("com.example.b", Value(), "Two");
    server->publish(first, std::uint32_t{BBServer::destinationAll}, false);
    server->publish(second, std::uint64_t{BBServer::destinationAll});
    // Both publishes return before their work is done; the list is complete only once the server
    // is idle.
    ASSERT_TRUE(server->waitUntilIdle());
    EXPECT_EQ(server->publishedBulletins(), (std::vector<std::shared_ptr<BBBulletin>>{first, second}));
    EXPECT_EQ(onServerThread.load(), 1);
    EXPECT_FALSE(server->isServerThread());
}

TEST_F(BulletinServer, SectionInfoAnswersForInstalledAppsOnly) {
    installApp("com.example.on", 1, 2, 3, true);
    installApp("com.example.off", 1, 2, 3, false);
    const id server = host().bulletinServer();
    // Keeps three answers apart: no info at all gives nullopt, while an installed app gives its
    // flag. A plain bool would make an unknown app look like one with notifications off.
    auto allows = [&](const Value& sectionID) -> std::optional<bool> {
        id info = send<id>(server, "_sectionInfoForSectionID:effective:", sectionID, true);
        if (!info)
            return std::nullopt;
        return send<bool>(info, "allowsNotifications");
    };
    EXPECT_EQ(allows("com.example.on"), true);
    EXPECT_EQ(allows("com.example.off"), false);
    EXPECT_EQ(allows("com.example.unknown"), std::nullopt);
    EXPECT_EQ(allows(Value()), std::nullopt);
    EXPECT_EQ(allows(Value::null()), std::nullopt);
    // The same section was asked about before, so an answer kept from that time would still be
    // false here.
    host().state().setAllowsNotifications("com.example.off", true);
    EXPECT_EQ(allows("com.example.off"), true);
}

TEST_F(BulletinServer, ALockScreenNotificationLightsTheDisplayUnlessSomethingHoldsItBack) {
    // alwaysToLockScreen stands in for a missing lock screen destination, as the second case shows
    // with the notification center alone. An unlocked device, do not disturb or a paired watch
    // each keep the display dark even with every destination set.
    struct Case {
        const char* name;
        bool locked;
        std::uint64_t destinations;
        bool alwaysToLockScreen;
        bool doNotDisturb;
        bool watch;
        bool lights;
    };
    const Case cases[] = {
        {"locked, to the lock screen", true, BBServer::destinationLockScreen, false, false, false, true},
        {"always to the lock screen", true, BBServer::destinationNotificationCenter, true, false, false,
         true},
        {"not to the lock screen", true, BBServer::destinationNotificationCenter, false, false, false, false},
        {"unlocked", false, BBServer::destinationAll, false, false, false, false},
        {"do not disturb", true, BBServer::destinationAll, false, true, false, false},
        {"watch paired", true, BBServer::destinationAll, false, false, true, false},
    };
    host();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto manager = host().lockScreenManager();
        if (c.locked)
            manager->lock();
        else
            manager->unlock();
        // Set after locking or unlocking and anew for each case, since an earlier case may have
        // left the display lit.
        host().backlightController()->setScreenIsOn(false);
        host().dndState()->setActive(c.doNotDisturb);
        host().state().setWatchConnected(c.watch);
        // The count grows from case to case, so exactly one more is expected, also where the
        // device is unlocked.
        const int queries = host().dndState()->queries();
        host().bulletinServer()->publish(bulletin("com.example.a", "Hi", Value()),
                                         static_cast<std::uint32_t>(c.destinations), c.alwaysToLockScreen);
        ASSERT_TRUE(host().bulletinServer()->waitUntilIdle());
        EXPECT_EQ(host().dndState()->queries(), queries + 1);     // asked on the server's thread
        EXPECT_FALSE(host().backlightController()->screenIsOn()); // not before the main queue runs
        runMainQueue();
        EXPECT_EQ(host().backlightController()->screenIsOn(), c.lights);
    }
}

TEST(SerialThread, RunsInOrderAndFinishesQueuedWorkWhenDestroyed) {
    // Needs no lock: the queued work runs one piece at a time, and the test reads the vector only
    // after the block's end has destroyed the thread, which first finishes all 50 pieces.
    std::vector<int> order;
    {
        SerialThread thread;
        for (int i = 0; i < 50; ++i)
            thread.async([&order, i] { order.push_back(i); });
    }
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(SerialThread, CanBeDestroyedFromItsOwnWork) {
    auto thread = std::make_shared<SerialThread>();
    std::promise<void> ran;
    std::future<void> done = ran.get_future();
    // Taken before the capture below moves the shared_ptr away and leaves thread empty. From then
    // on the queued work holds the only reference to the object that runs it.
    SerialThread* raw = thread.get();
    raw->async([&ran, owned = std::move(thread)]() mutable {
        owned.reset(); // the last reference: the queue goes away on its own thread
        ran.set_value();
    });
    // A destructor that waited for its own thread would never let set_value run; the time limit
    // turns that into a failed check.
    EXPECT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}
