#pragma once

#include "platform/runtime/Object.h"

#include <cstdint>
#include <vector>

// Raise to wake. The motion controller reports transitions; transition 2 means the phone was
// raised, which lights the locked display. Systems from 13 on report with the device orientation
// ("liftToWakeController:didObserveTransition:deviceOrientation:"), earlier ones without it.
// "handleEvent:" answers whether the manager takes the event (host state). Main thread only.
class SBLiftToWakeManager : public runtime::Object {
  public:
    // "SBLiftToWakeManager": -liftToWakeController:didObserveTransition:,
    // -liftToWakeController:didObserveTransition:deviceOrientation:, -handleEvent:
    static runtime::Class* objcClass();

    static constexpr std::int64_t transitionRaised = 2;

    explicit SBLiftToWakeManager(runtime::Class* cls = objcClass());

    // The motion controller saw a transition: sent through whichever variant the class answers
    // (the orientation variant first).
    void observeTransition(std::int64_t transition, std::int64_t orientation = 1);
    // An event reaches the manager; answers what "handleEvent:" answered.
    bool deliverEvent();

    void setHandlesEvents(bool handles) { m_handlesEvents = handles; }
    // The transitions that reached the host's own methods, in order.
    const std::vector<std::int64_t>& observedTransitions() const { return m_transitions; }
    int handledEvents() const { return m_handledEvents; }

  private:
    void transitionObserved(std::int64_t transition);

    bool m_handlesEvents = false;
    std::vector<std::int64_t> m_transitions;
    int m_handledEvents = 0;
};
