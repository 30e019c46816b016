#pragma once

#include "platform/runtime/Object.h"

#include <atomic>
#include <memory>

// The display's backlight. "screenIsOn" is asked from the bulletin server's thread as well, so
// the state is atomic.
class SBBacklightController : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "SBBacklightController": +sharedInstance, -screenIsOn

    explicit SBBacklightController(runtime::Class* cls = objcClass());

    // The running host's controller, or nil.
    static std::shared_ptr<SBBacklightController> sharedInstance();

    bool screenIsOn() const { return m_screenIsOn.load(std::memory_order_relaxed); }
    void setScreenIsOn(bool on) { m_screenIsOn.store(on, std::memory_order_relaxed); }
    // How often "screenIsOn" was asked through the runtime.
    int queries() const { return m_queries.load(std::memory_order_relaxed); }

  private:
    std::atomic<bool> m_screenIsOn{false};
    std::atomic<int> m_queries{0};
};
