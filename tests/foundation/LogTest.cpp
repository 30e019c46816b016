/*
 * Checks where a log line ends up and how it is formatted. Scoped sinks nest: the innermost live
 * one receives the line, and when it goes out of scope the one around it takes over again. With no
 * sink installed the line goes to standard error, closed by exactly one newline.
 */
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>
#include <vector>

using foundation::Log;
using foundation::Value;

TEST(Log, LinesGoToTheInstalledSinkAndTheEarlierSinkComesBack) {
    std::vector<std::string> outer, inner;
    {
        Log::ScopedSink captureOuter([&](const std::string& line) { outer.push_back(line); });
        foundation::nslog("[Tovik] showing...");
        {
            Log::ScopedSink captureInner([&](const std::string& line) { inner.push_back(line); });
            foundation::nslog("[Tovik] animation exists: %@", Value("[responsive] particles"));
        }
        foundation::nslog("100%% is not formatted without arguments");
    }
    // The third line arrives here because the inner sink has ended by then, and its doubled
    // percent sign survives because no argument follows it.
    EXPECT_EQ(outer,
              (std::vector<std::string>{"[Tovik] showing...", "100%% is not formatted without arguments"}));
    EXPECT_EQ(inner, (std::vector<std::string>{"[Tovik] animation exists: [responsive] particles"}));
}

TEST(Log, StandardErrorByDefault) {
    testing::internal::CaptureStderr();
    foundation::nslog("[Tovik] wake up!");
    foundation::nslog("ends with its own newline\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Tovik] wake up!\nends with its own newline\n");
}
