#pragma once

#include "platform/foundation/Value.h"

#include <mutex>
#include <string>
#include <string_view>

namespace foundation {

// NSUserDefaults for one domain: the property-list file
// "/var/mobile/Library/Preferences/<domain>.plist". Reads go to the file each time and every
// change is written through at once (atomically), so another instance, or the next run of the
// process, sees it. With no domain nothing is read or written.
class UserDefaults {
  public:
    explicit UserDefaults(std::string domain);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The process's defaults, in the domain the host sets ("com.apple.springboard").
    static UserDefaults& standard();
    static void setStandardDomain(std::string domain);

    std::string domain() const;
    // The phone path of the file, or empty without a domain.
    std::string path() const;

    Value objectForKey(std::string_view key) const;
    // boolForKey: the stored value's boolValue; a missing key is NO.
    bool boolForKey(std::string_view key) const;
    // Setting nil removes the key.
    void setObject(Value value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void removeObjectForKey(const std::string& key);

  private:
    void change(const std::string& key, Value value);

    mutable std::mutex m_mutex;
    std::string m_domain;
};

} // namespace foundation
