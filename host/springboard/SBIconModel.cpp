/*
 * Finds the icon object for an app, creating it on the first request and returning the same one
 * while the app stays known to the host.
 */
#include "host/springboard/SBIconModel.h"

#include "host/springboard/HostMethods.h"
#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SpringBoardHost.h"

using runtime::Imp;

runtime::Class* SBIconModel::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("SBIconModel", runtime::Object::objectClass());
        c->replaceMethod("expectedIconForDisplayIdentifier:",
                         Imp::of([](const runtime::id& self, const std::string& identifier) -> runtime::id {
                             return hostObject<SBIconModel>(self).expectedIconForDisplayIdentifier(
                                 identifier);
                         }));
        return c;
    }();
    return cls;
}

SBIconModel::SBIconModel(runtime::Class* cls) : Object(cls) {}

std::shared_ptr<SBApplicationIcon>
SBIconModel::expectedIconForDisplayIdentifier(const std::string& identifier) {
    SpringBoardHost* host = SpringBoardHost::current();
    if (!host || !host->state().app(identifier)) {
        // Drops the cached icon once its app is gone, so an app that is installed again after such
        // a lookup gets a new icon. The entry goes only when its identifier is asked for.
        m_icons.erase(identifier);
        return nullptr;
    }
    // A new key starts with a null pointer, which the next step fills through the reference.
    auto& icon = m_icons[identifier];
    if (!icon) {
        icon = std::make_shared<SBApplicationIcon>();
        icon->setApplicationBundleID(identifier);
    }
    return icon;
}
