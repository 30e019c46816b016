/*
 * Checks that lines logged by four threads at once reach the sink complete.
 */
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using foundation::Log;

TEST(Log, LinesFromManyThreadsArriveWhole) {
    std::vector<std::string> lines;
    // The vector has no lock, so this capture relies on the sink being called by one thread at a
    // time.
    Log::ScopedSink capture([&](const std::string& line) { lines.push_back(line); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                foundation::nslog("thread %@ line %@", t, i);
        });
    for (auto& thread : threads)
        thread.join();
    ASSERT_EQ(lines.size(), 800u);
    for (const auto& line : lines)
        EXPECT_EQ(line.rfind("thread ", 0), 0u);
}
