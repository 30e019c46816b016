#pragma once

#include <atomic>

namespace ui {

// UIDevice, reduced to what the add-on asks: the major system version ("13" of "13.5"), which
// chooses between code paths that differ across versions. The host sets it at start.
class Device {
public:
    static Device& current();

    int systemMajorVersion() const { return m_systemMajorVersion.load(std::memory_order_relaxed); }
    void setSystemMajorVersion(int version) { m_systemMajorVersion.store(version, std::memory_order_relaxed); }

private:
    Device() = default;
    std::atomic<int> m_systemMajorVersion{13};
};

} // namespace ui
