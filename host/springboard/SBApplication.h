#pragma once

#include "platform/runtime/Object.h"

#include <string>

// An installed app as SpringBoard's application controller hands it out.
class SBApplication : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "SBApplication": -bundleIdentifier

    explicit SBApplication(std::string bundleIdentifier, runtime::Class* cls = objcClass());

    const std::string& bundleIdentifier() const { return m_bundleIdentifier; }

  private:
    const std::string m_bundleIdentifier;
};
