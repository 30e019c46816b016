#pragma once

#include "platform/dispatch/RunLoop.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The main run loop back at time 0 with nothing pending, before and after each test, and a log
// the scheduled blocks write to.
class LoopFixture : public ::testing::Test {
  protected:
    void SetUp() override { loop.reset(); }
    void TearDown() override { loop.reset(); }

    dispatch::RunLoop& loop = dispatch::RunLoop::main();
    std::vector<std::string> log;
};
