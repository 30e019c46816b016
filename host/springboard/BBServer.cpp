/*
 * Turns a publish call into a runtime message on the server's own thread, where published()
 * records the bulletin and decides whether the display should wake. Both publish() forms arrive
 * there unless a replacement steps in. The decision sends further messages to the Do-Not-Disturb
 * state, the application and the notification options, and the wake itself is left to the main
 * queue. The mutex guards the record and the two counters, which may be read from other threads.
 */
#include "host/springboard/BBServer.h"

#include "host/springboard/BBBulletin.h"
#include "host/springboard/BBSectionInfo.h"
#include "host/springboard/DNDState.h"
#include "host/springboard/HostMethods.h"
#include "host/springboard/NCNotificationOptions.h"
#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SpringBoardHost.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Application.h"

using foundation::Value;
using runtime::Imp;
using std::uint32_t;
using std::uint64_t;

runtime::Class* BBServer::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("BBServer", runtime::Object::objectClass());
        c->replaceMethod("publishBulletin:destinations:alwaysToLockScreen:",
                         Imp::of([](const runtime::id& self, const runtime::id& bulletin,
                                    uint32_t destinations, bool alwaysToLockScreen) {
                             hostObject<BBServer>(self).published(bulletin, destinations, alwaysToLockScreen);
                         }));
        // This form has no lock screen flag, so it passes false and the destination bits alone
        // decide.
        c->replaceMethod(
            "publishBulletin:destinations:",
            Imp::of([](const runtime::id& self, const runtime::id& bulletin, uint64_t destinations) {
                hostObject<BBServer>(self).published(bulletin, destinations, false);
            }));
        // The second argument is accepted to match the selector but has no effect on the answer.
        c->replaceMethod("_sectionInfoForSectionID:effective:",
                         Imp::of([](const runtime::id& self, const Value& sectionID, bool) {
                             return hostObject<BBServer>(self).sectionInfo(sectionID);
                         }));
        return c;
    }();
    return cls;
}

BBServer::BBServer(runtime::Class* cls) : Object(cls) {}

void BBServer::publish(std::shared_ptr<BBBulletin> bulletin, uint32_t destinations, bool alwaysToLockScreen) {
    // A weak reference, so that a queued publish does not keep the server alive.
    std::weak_ptr<Object> weakSelf = weak_from_this();
    m_thread.async([weakSelf, bulletin = std::move(bulletin), destinations, alwaysToLockScreen] {
        // The registered method takes its bulletin as an id, so the argument is converted before
        // it is sent.
        runtime::id bulletinObject = bulletin;
        runtime::send(weakSelf.lock(), "publishBulletin:destinations:alwaysToLockScreen:", bulletinObject,
                      destinations, alwaysToLockScreen);
    });
}

void BBServer::publish(std::shared_ptr<BBBulletin> bulletin, uint64_t destinations) {
    std::weak_ptr<Object> weakSelf = weak_from_this();
    m_thread.async([weakSelf, bulletin = std::move(bulletin), destinations] {
        runtime::id bulletinObject = bulletin;
        runtime::send(weakSelf.lock(), "publishBulletin:destinations:", bulletinObject, destinations);
    });
}

bool BBServer::waitUntilIdle(std::chrono::milliseconds bound) {
    return m_thread.waitUntilIdle(bound);
}

std::vector<std::shared_ptr<BBBulletin>> BBServer::publishedBulletins() const {
    std::lock_guard lock(m_mutex);
    return m_published;
}

int BBServer::displayWakes() const {
    std::lock_guard lock(m_mutex);
    return m_displayWakes;
}

void BBServer::published(const runtime::id& bulletin, uint64_t destinations, bool alwaysToLockScreen) {
    auto typed = std::dynamic_pointer_cast<BBBulletin>(bulletin);
    {
        // Held for the record only. The messages below run unlocked, so a replacement may call
        // publishedBulletins() or displayWakes() without deadlock.
        std::lock_guard lock(m_mutex);
        m_published.push_back(typed);
    }
    SpringBoardHost* host = SpringBoardHost::current();
    if (!typed || !host)
        return;
    // Do-Not-Disturb silences every notification, so it is asked for each one.
    const bool doNotDisturb = host->dndState()->query();
    // The flag overrides the bits. Without it, destinations 7 & 2 gives 2 and counts as lock
    // screen, while 1 & 2 gives 0 and does not.
    const bool toLockScreen = alwaysToLockScreen || (destinations & destinationLockScreen);
    if (!toLockScreen || !runtime::send<bool>(ui::Application::shared(), "isLocked"))
        return;
    auto options = std::make_shared<NCNotificationOptions>(!host->state().watchConnected());
    // With Do-Not-Disturb on, the options are not asked at all, so a replacement of
    // "canTurnOnDisplay" does not see that notification.
    if (doNotDisturb || !runtime::send<bool>(options, "canTurnOnDisplay"))
        return;
    {
        // Counted when the wake is handed over, so the count can run ahead of the screen.
        std::lock_guard lock(m_mutex);
        ++m_displayWakes;
    }
    // The controller is looked up when the block runs, and the wake is dropped if there is none by
    // then.
    dispatch::MainQueue::async([] {
        if (auto backlight = SBBacklightController::sharedInstance())
            backlight->setScreenIsOn(true);
    });
}

int BBServer::sectionInfoRequests() const {
    std::lock_guard lock(m_mutex);
    return m_sectionInfoRequests;
}

runtime::id BBServer::sectionInfo(const Value& sectionID) const {
    {
        // Counted before the checks, so requests answered with nil are included.
        std::lock_guard lock(m_mutex);
        ++m_sectionInfoRequests;
    }
    SpringBoardHost* host = SpringBoardHost::current();
    if (!host || !sectionID.isString())
        return nullptr;
    auto app = host->state().app(sectionID.stringValue());
    if (!app)
        return nullptr;
    return std::make_shared<BBSectionInfo>(app->bundleIdentifier, app->allowsNotifications);
}
