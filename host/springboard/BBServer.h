#pragma once

#include "host/springboard/SerialThread.h"
#include "platform/foundation/Value.h"
#include "platform/runtime/Object.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class BBBulletin;

// The bulletin server: it publishes every notification on a thread of its own, as on the phone,
// through the runtime, so that replacements of its publish methods run on that thread too. The
// host's own publishing records the bulletin and, for one bound for a locked lock screen, lights
// the display on the main queue unless Do-Not-Disturb is on or the notification may not turn the
// display on (it asks "isActive" and "canTurnOnDisplay" on the server's thread).
class BBServer : public runtime::Object {
  public:
    // "BBServer": -publishBulletin:destinations:alwaysToLockScreen: (bulletin, uint32_t, bool),
    // -publishBulletin:destinations: (bulletin, uint64_t), -_sectionInfoForSectionID:effective:
    // (Value, bool → BBSectionInfo or nil)
    static runtime::Class* objcClass();

    // Destination bits.
    static constexpr std::uint64_t destinationNotificationCenter = 1u << 0;
    static constexpr std::uint64_t destinationLockScreen = 1u << 1;
    static constexpr std::uint64_t destinationAlert = 1u << 2;
    static constexpr std::uint64_t destinationAll =
        destinationNotificationCenter | destinationLockScreen | destinationAlert;

    explicit BBServer(runtime::Class* cls = objcClass());

    // Queue a publish on the server's thread: the first form through
    // "publishBulletin:destinations:alwaysToLockScreen:", the second through
    // "publishBulletin:destinations:".
    void publish(std::shared_ptr<BBBulletin> bulletin, std::uint32_t destinations, bool alwaysToLockScreen);
    void publish(std::shared_ptr<BBBulletin> bulletin, std::uint64_t destinations);

    // Waits, at most `bound`, until the server's thread has nothing queued or running; answers
    // whether it got there.
    bool waitUntilIdle(std::chrono::milliseconds bound = std::chrono::seconds(10));
    bool isServerThread() const { return m_thread.isCurrent(); }

    // The bulletins the host's own publish methods handled, in order.
    std::vector<std::shared_ptr<BBBulletin>> publishedBulletins() const;
    // Display wakes the host's publishing handed to the main queue.
    int displayWakes() const;
    // How often "_sectionInfoForSectionID:effective:" was asked.
    int sectionInfoRequests() const;

  private:
    void published(const runtime::id& bulletin, std::uint64_t destinations, bool alwaysToLockScreen);
    runtime::id sectionInfo(const foundation::Value& sectionID) const;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<BBBulletin>> m_published;
    int m_displayWakes = 0;
    mutable int m_sectionInfoRequests = 0;
    // Last, so that it is destroyed first: queued publishes finish while the rest still lives.
    SerialThread m_thread;
};
