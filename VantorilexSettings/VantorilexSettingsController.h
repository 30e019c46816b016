#pragma once

#include "platform/foundation/Value.h"
#include "platform/preferences/ListController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace preferences {
class Specifier;
}

// The root page of the settings pane: its cells come from the list "VantorilexSettings", and it is
// the one getter and setter through which every setting cell reads and writes a single key of its
// property-list file. It also lists the animations, restarts the home screen and opens the links.
class VantorilexSettingsController : public preferences::ListController {
  public:
    static runtime::Class* objcClass();

    explicit VantorilexSettingsController(runtime::Class* cls = objcClass());

    void viewDidLoad() override;
    // The stored value's "%@" text, or nothing.
    std::optional<std::string> getValueForSpecifier(const std::shared_ptr<preferences::Specifier>& specifier);
    // setValue:forSpecifier:
    void setValue(const foundation::Value& value, const std::shared_ptr<preferences::Specifier>& specifier);
    // The file named by a "defaults" name (a full path when it begins with "/", else a name in the
    // preferences folder), read as a dictionary; `name` becomes the full path. An empty dictionary
    // when no file is there, nil when one is there that is no dictionary.
    foundation::Value initDictionaryWithFile(std::string& name, bool asMutable);
    void followOnTwitter(const runtime::id& specifier);
    void followDorvanOnTwitter(const runtime::id& specifier);
    void submitAnimation(const runtime::id& specifier);
    void makeDonation(const runtime::id& specifier);
    const std::vector<std::shared_ptr<preferences::Specifier>>& specifiers() override;
    std::shared_ptr<VantorilexSettingsController> init();
    // The animation folder's entries for the list: titles without ".json", values as stored; nil
    // when the folder cannot be listed.
    foundation::Value animationTitles();
    foundation::Value animationValues();
    void confirmRespring(const runtime::id& sender);
    void respring();

  private:
    // An address from the bundle's "Links.plist" ("profile", "secondProfile", "donation",
    // "submission"), or nothing.
    std::optional<std::string> link(const std::string& name) const;
    void openLink(const std::string& name);
};
