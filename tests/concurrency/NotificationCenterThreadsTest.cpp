/*
 * Races posts from several threads against observers being added, removed and destroyed, and
 * checks that an observer registered throughout receives each post exactly once. The listener's
 * count is atomic because several posting threads may raise it at the same moment.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/runtime/Runtime.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using foundation::NotificationCenter;

namespace {

class CountingListener : public runtime::Object {
  public:
    static runtime::Class* objcClass() {
        static runtime::Class* const cls = [] {
            runtime::Class* cls =
                runtime::registerClass("TestCountingListener", runtime::Object::objectClass());
            cls->replaceMethod("count:", runtime::Imp::of([](const runtime::id& self, const runtime::id&) {
                                   std::static_pointer_cast<CountingListener>(self)->count.fetch_add(1);
                               }));
            return cls;
        }();
        return cls;
    }
    CountingListener() : Object(objcClass()) {}
    std::atomic<int> count{0};
};

} // namespace

TEST(NotificationCenterThreads, PostsRaceAddsRemovalsAndDyingTargets) {
    NotificationCenter center;
    auto steady = std::make_shared<CountingListener>();
    center.addObserver(steady, "count:", "tick");
    constexpr int posters = 3, postsEach = 300;

    std::vector<std::thread> threads;
    for (int t = 0; t < posters; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < postsEach; ++i)
                center.post("tick");
        });
    threads.emplace_back([&] {
        for (int i = 0; i < 300; ++i) {
            auto passing = std::make_shared<CountingListener>();
            center.addObserver(passing, "count:", "tick");
            // Odd rounds remove the listener and even rounds let it die registered, 150 of each.
            if (i % 2)
                center.removeObserver(passing);
            // Otherwise it dies here, still registered.
        }
    });
    for (auto& thread : threads)
        thread.join();

    // 3 × 300 = 900: no post was lost or delivered twice to the steady listener.
    EXPECT_EQ(steady->count.load(), posters * postsEach);
    // One more post after the race; the 150 listeners that died registered must not be counted
    // afterwards, which leaves the steady one.
    center.post("tick");
    EXPECT_EQ(center.observerCount(), 1u);
}
