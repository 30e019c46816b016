#pragma once

#include "platform/ui/Application.h"

#include <memory>

namespace testing_support {

// A stand-in for the home screen's application object until the host exists: it answers
// "isLocked" through the runtime with a flag the test sets.
class LockStateApplication : public ui::Application {
  public:
    static runtime::Class* objcClass();

    LockStateApplication();

    // Makes a new one the shared application; Application::setShared(nullptr) undoes it.
    static std::shared_ptr<LockStateApplication> install(bool locked = false);

    bool locked = false;
};

} // namespace testing_support
