#pragma once

#include <chrono>
#include <functional>
#include <memory>

// A serial queue with a thread of its own, as the bulletin server has on the phone: work runs in
// the order it was queued, one item at a time. Destroying the queue finishes what is queued, then
// joins; should that happen on the queue's own thread, the thread finishes by itself.
class SerialThread {
  public:
    SerialThread();
    ~SerialThread();
    SerialThread(const SerialThread&) = delete;
    SerialThread& operator=(const SerialThread&) = delete;

    void async(std::function<void()> work);
    // Waits until nothing is queued or running, at most `bound`; answers whether it became idle.
    bool waitUntilIdle(std::chrono::milliseconds bound);
    bool isCurrent() const;

  private:
    struct State;
    std::shared_ptr<State> m_state;
};
