#pragma once

#include <cstdint>
#include <functional>

namespace dispatch {

class Clock;
class MainQueue;
class PerformRequests;
class RunLoop;

// Virtual time and durations, in nanoseconds.
using Nanoseconds = std::int64_t;
using Block = std::function<void()>;
// Names one scheduled block; never reused within a process.
using TaskId = std::uint64_t;

} // namespace dispatch
