#include "host/springboard/SerialThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct SerialThread::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    bool running = false;
    bool stopping = false;
    std::thread thread;

    // The thread keeps the state alive, so a queue destroyed on its own thread stays sound.
    static void run(std::shared_ptr<State> state) {
        std::unique_lock lock(state->mutex);
        for (;;) {
            state->wake.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
            if (state->queue.empty())
                return;
            std::function<void()> work = std::move(state->queue.front());
            state->queue.pop_front();
            state->running = true;
            lock.unlock();
            work();
            work = nullptr; // what the work held goes before the queue counts as idle
            lock.lock();
            state->running = false;
            if (state->queue.empty())
                state->idle.notify_all();
        }
    }
};

SerialThread::SerialThread() : m_state(std::make_shared<State>()) {
    m_state->thread = std::thread(&State::run, m_state);
}

SerialThread::~SerialThread() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->wake.notify_all();
    if (m_state->thread.get_id() == std::this_thread::get_id())
        m_state->thread.detach();
    else
        m_state->thread.join();
}

void SerialThread::async(std::function<void()> work) {
    // The work may destroy this queue before async returns; the state outlives it.
    const std::shared_ptr<State> state = m_state;
    {
        std::lock_guard lock(state->mutex);
        state->queue.push_back(std::move(work));
    }
    state->wake.notify_one();
}

bool SerialThread::waitUntilIdle(std::chrono::milliseconds bound) {
    std::unique_lock lock(m_state->mutex);
    return m_state->idle.wait_for(lock, bound, [&] { return m_state->queue.empty() && !m_state->running; });
}

bool SerialThread::isCurrent() const {
    return m_state->thread.get_id() == std::this_thread::get_id();
}
