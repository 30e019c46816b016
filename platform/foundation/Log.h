#pragma once

#include "platform/foundation/Format.h"

#include <functional>
#include <string>
#include <string_view>

namespace foundation {

// The process's log (NSLog's destination). Each line goes to one sink: standard error unless the
// host or a test installs another (the simulators put the virtual time in front; tests capture).
// Lines are delivered one at a time, from any thread; a sink must not log itself.
class Log {
  public:
    using Sink = std::function<void(const std::string& line)>;

    // Installs a sink, or standard error again for an empty one; answers the sink it replaced.
    static Sink setSink(Sink sink);
    static void write(std::string_view line);

    // Installs a sink for its lifetime, then puts back the one before.
    class ScopedSink {
      public:
        explicit ScopedSink(Sink sink) : m_previous(setSink(std::move(sink))) {}
        ~ScopedSink() { setSink(std::move(m_previous)); }
        ScopedSink(const ScopedSink&) = delete;
        ScopedSink& operator=(const ScopedSink&) = delete;

      private:
        Sink m_previous;
    };
};

// NSLog: one line to the process's log.
inline void nslog(std::string_view line) {
    Log::write(line);
}

// NSLog with a format: each "%@" takes the description of the next argument (see format()).
template <typename First, typename... Rest>
void nslog(std::string_view formatString, const First& first, const Rest&... rest) {
    Log::write(format(formatString, first, rest...));
}

} // namespace foundation
