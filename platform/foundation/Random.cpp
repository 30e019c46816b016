/*
 * Draws numbers from arc4random_uniform unless a source is installed in the one mutex-guarded
 * state of the process. An override swaps its source in, keeps the one it displaced and swaps that
 * back when it ends, so overrides must end in the reverse order of their creation.
 */
#include "platform/foundation/Random.h"

#include <cstdlib>
#include <memory>
#include <mutex>

namespace foundation {

namespace {

struct RandomState {
    std::mutex mutex;
    ScopedRandomOverride::Source source;

    static RandomState& shared() {
        static RandomState state;
        return state;
    }
};

ScopedRandomOverride::Source install(ScopedRandomOverride::Source source) {
    RandomState& state = RandomState::shared();
    std::lock_guard lock(state.mutex);
    std::swap(state.source, source);
    return source;
}

} // namespace

std::uint32_t randomUniform(std::uint32_t upperBound) {
    if (upperBound <= 1)
        return 0;
    {
        RandomState& state = RandomState::shared();
        // The source runs with this lock held, so it must not call randomUniform itself.
        std::lock_guard lock(state.mutex);
        if (state.source)
            return state.source(upperBound) % upperBound;
    }
    return ::arc4random_uniform(upperBound);
}

ScopedRandomOverride::ScopedRandomOverride(Source source) : m_previous(install(std::move(source))) {}

ScopedRandomOverride::ScopedRandomOverride(std::vector<std::uint32_t> draws)
    : ScopedRandomOverride([draws = std::move(draws), next = std::size_t{0}](std::uint32_t) mutable {
          if (draws.empty())
              return std::uint32_t{0};
          // Draws 5 and 7 with an upper bound of 6 answer 5, 1, then 5 again.
          std::uint32_t draw = draws[next];
          next = (next + 1) % draws.size();
          return draw;
      }) {}

ScopedRandomOverride::~ScopedRandomOverride() {
    install(std::move(m_previous));
}

} // namespace foundation
