#pragma once

#include "platform/foundation/Value.h"
#include "platform/runtime/Object.h"

#include <memory>

// One published notification. Its texts are what the sending app gave: a string, nil or NSNull.
// A bulletin does not change once made, so any thread may read it.
class BBBulletin : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "BBBulletin": -sectionID, -title, -message

    BBBulletin(foundation::Value sectionID, foundation::Value title, foundation::Value message,
               runtime::Class* cls = objcClass());

    const foundation::Value& sectionID() const { return m_sectionID; }
    const foundation::Value& title() const { return m_title; }
    const foundation::Value& message() const { return m_message; }

    // "<BBBulletin sectionID: com.apple.MobileSMS; title: Anna; message: Hello>", nil texts as
    // "(null)" and NSNull as "<null>"; no address, so that logs compare across runs.
    std::string description() const override;

  private:
    const foundation::Value m_sectionID;
    const foundation::Value m_title;
    const foundation::Value m_message;
};
