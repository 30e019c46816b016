#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace foundation {

// arc4random_uniform: a uniform draw from 0 to upperBound - 1; 0 when upperBound is 0 or 1.
// Thread-safe. A ScopedRandomOverride replaces the source while it lives.
std::uint32_t randomUniform(std::uint32_t upperBound);

// Makes randomUniform answer from another source (tests). The answer is brought below the upper
// bound (modulo), so the contract holds whatever the source says. Overrides nest: the latest one
// answers until it ends, then the one before it again.
class ScopedRandomOverride {
  public:
    using Source = std::function<std::uint32_t(std::uint32_t upperBound)>;

    explicit ScopedRandomOverride(Source source);
    // Answers the draws in turn, starting over after the last one.
    explicit ScopedRandomOverride(std::vector<std::uint32_t> draws);
    ~ScopedRandomOverride();
    ScopedRandomOverride(const ScopedRandomOverride&) = delete;
    ScopedRandomOverride& operator=(const ScopedRandomOverride&) = delete;

  private:
    Source m_previous;
};

} // namespace foundation
