#pragma once

#include "platform/runtime/Forward.h"

#include <cstdint>

// The road of a published notification: the publish replacements of BBServer hand each bulletin
// with destinations to the decision "receivedNotification:", which drops it or hands the locked or
// the unlocked show to the main queue. Everything but the shows runs on the bulletin server's
// thread.
namespace BulletinHooks {

// Replacements of "publishBulletin:destinations:alwaysToLockScreen:" and
// "publishBulletin:destinations:".
void publishBulletin(const runtime::id& self, const runtime::id& bulletin, std::uint32_t destinations,
                     bool alwaysToLockScreen);
void publishBulletin(const runtime::id& self, const runtime::id& bulletin, std::uint64_t destinations);

// "receivedNotification:", added to BBServer (type "v@:@").
void receivedNotification(const runtime::id& self, const runtime::id& bulletin);

// The shows, run on the main queue.
void lockedShow(const runtime::id& bulletin, bool showInDND, bool lsblackout);
void unlockedShow(const runtime::id& bulletin);

} // namespace BulletinHooks
