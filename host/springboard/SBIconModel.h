#pragma once

#include "platform/runtime/Object.h"

#include <map>
#include <memory>
#include <string>

class SBApplicationIcon;

// The home screen's icons by app: one icon object per installed app, kept while the app is.
// Main thread only.
class SBIconModel : public runtime::Object {
  public:
    // "SBIconModel": -expectedIconForDisplayIdentifier: (string → SBApplicationIcon or nil)
    static runtime::Class* objcClass();

    explicit SBIconModel(runtime::Class* cls = objcClass());

    // The icon of an installed app, nil for any other identifier.
    std::shared_ptr<SBApplicationIcon> expectedIconForDisplayIdentifier(const std::string& identifier);

  private:
    std::map<std::string, std::shared_ptr<SBApplicationIcon>> m_icons;
};
