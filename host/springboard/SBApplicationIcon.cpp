/*
 * Turns an app's bundle identifier into an icon image on request. The initialiser stores only the
 * identifier; a request by format is translated into sizes and passed on to the request by info,
 * which looks the app up in the running host and renders its icon file. Both requests leave a
 * record of what was asked.
 */
#include "host/springboard/SBApplicationIcon.h"

#include "host/springboard/HostMethods.h"
#include "host/springboard/IconRenderer.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SpringBoardHost.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

using Image = std::shared_ptr<const graphics::Image>;
using runtime::Imp;

runtime::Class* SBApplicationIcon::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("SBApplicationIcon", runtime::Object::objectClass());
        c->setAllocator([] { return std::make_shared<SBApplicationIcon>(); });
        c->replaceMethod("initWithApplication:",
                         Imp::of([](const runtime::id& self, const runtime::id& application) {
                             // The cast gives null for nil and for an object of another type, so
                             // such an argument still yields an initialised icon.
                             auto* app = dynamic_cast<SBApplication*>(application.get());
                             hostObject<SBApplicationIcon>(self).setApplicationBundleID(
                                 app ? app->bundleIdentifier() : std::string());
                             return self;
                         }));
        c->replaceMethod("applicationBundleID", Imp::of([](const runtime::id& self) {
                             return hostObject<SBApplicationIcon>(self).applicationBundleID();
                         }));
        c->replaceMethod("generateIconImage:", Imp::of([](const runtime::id& self, int format) {
                             return hostObject<SBApplicationIcon>(self).imageOfFormat(format);
                         }));
        c->replaceMethod("generateIconImageWithInfo:",
                         Imp::of([](const runtime::id& self, SBIconImageInfo info) {
                             return hostObject<SBApplicationIcon>(self).imageWithInfo(info);
                         }));
        return c;
    }();
    return cls;
}

SBApplicationIcon::SBApplicationIcon(runtime::Class* cls) : Object(cls) {}

Image SBApplicationIcon::imageWithInfo(const SBIconImageInfo& info) {
    // Recorded before the lookups, so a request that ends without an image is still visible in
    // lastImageInfo().
    m_lastImageInfo = info;
    SpringBoardHost* host = SpringBoardHost::current();
    auto app = host ? host->state().app(m_bundleIdentifier) : std::nullopt;
    if (!app)
        return nullptr;
    return IconRenderer::render(app->iconFile, info.width, info.height, info.scale,
                                info.continuousCornerRadius);
}

Image SBApplicationIcon::imageOfFormat(int format) {
    m_lastImageFormat = format;
    double side = 0;
    switch (format) {
    case formatSmall:
        side = 29;
        break;
    case formatHomeScreen:
        side = 60;
        break;
    case formatSpotlight:
        side = 40;
        break;
    default:
        return nullptr;
    }
    // The radius follows the side: 29 gives 5.8, 60 gives 12 and 40 gives 8. The call is direct,
    // so a replaced "generateIconImageWithInfo:" is not reached from here. An unknown format
    // returns earlier and leaves lastImageInfo() as it was.
    return imageWithInfo({side, side, ui::Screen::main().scale(), side / 5});
}
