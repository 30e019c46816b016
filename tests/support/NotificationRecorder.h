#pragma once

#include "platform/runtime/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Observes one notification name on the default centre and records the object of every post, in
// order. Main thread only.
class NotificationRecorder : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "TestNotificationRecorder": -record:

    NotificationRecorder();

    static std::shared_ptr<NotificationRecorder> observe(const std::string& name);

    std::vector<runtime::id> objects;
    // Runs at each post, after the object is recorded.
    std::function<void()> onPost;
    std::size_t count() const { return objects.size(); }
};

} // namespace testing_support
