#pragma once

#include "platform/runtime/Object.h"

#include <memory>

// Knows the installed apps (the host state) and hands out an application object for each.
class SBApplicationController : public runtime::Object {
  public:
    // "SBApplicationController": +sharedInstance, -applicationWithBundleIdentifier: (string →
    // SBApplication or nil)
    static runtime::Class* objcClass();

    explicit SBApplicationController(runtime::Class* cls = objcClass());

    // The running host's controller, or nil.
    static std::shared_ptr<SBApplicationController> sharedInstance();
};
