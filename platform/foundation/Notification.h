#pragma once

#include "platform/runtime/Object.h"

#include <string>

namespace foundation {

// NSNotification: a name and the object that posted it (nil allowed), without user info.
// Observers receive it as the argument of their selector.
class Notification : public runtime::Object {
  public:
    static runtime::Class* objcClass();

    Notification(std::string name, runtime::id object, runtime::Class* cls = objcClass());

    const std::string& name() const { return m_name; }
    const runtime::id& object() const { return m_object; }

    std::string description() const override;

  private:
    std::string m_name;
    runtime::id m_object;
};

} // namespace foundation
