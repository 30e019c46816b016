#include "platform/foundation/Log.h"

#include <cstdio>
#include <mutex>

namespace foundation {

namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;

    static LogState& shared() {
        static LogState state;
        return state;
    }
};

void writeToStandardError(std::string_view line) {
    std::string text(line);
    if (text.empty() || text.back() != '\n')
        text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace

Log::Sink Log::setSink(Sink sink) {
    LogState& state = LogState::shared();
    std::lock_guard lock(state.mutex);
    std::swap(state.sink, sink);
    return sink;
}

void Log::write(std::string_view line) {
    LogState& state = LogState::shared();
    // The sink runs under the lock, so lines never interleave and a sink that was replaced is no
    // longer called once setSink has returned.
    std::lock_guard lock(state.mutex);
    if (state.sink)
        state.sink(std::string(line));
    else
        writeToStandardError(line);
}

} // namespace foundation
