#pragma once

#include "platform/runtime/Object.h"

#include <string>

// The notification settings of one app (one section), as the bulletin server answers them.
class BBSectionInfo : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "BBSectionInfo": -sectionID, -allowsNotifications

    BBSectionInfo(std::string sectionID, bool allowsNotifications, runtime::Class* cls = objcClass());

    const std::string& sectionID() const { return m_sectionID; }
    bool allowsNotifications() const { return m_allowsNotifications; }

  private:
    const std::string m_sectionID;
    const bool m_allowsNotifications;
};
