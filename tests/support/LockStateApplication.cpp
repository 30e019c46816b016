/*
 * Provides an application object whose "isLocked" answer comes from a C++ flag, by registering a
 * runtime class for it and making an instance the shared application.
 */
#include "tests/support/LockStateApplication.h"

#include "platform/runtime/Runtime.h"

namespace testing_support {

runtime::Class* LockStateApplication::objcClass() {
    // A function-local static, so the class is registered once, on first use.
    static runtime::Class* const cls = [] {
        auto* cls = runtime::registerClass("TestLockStateApplication", ui::Application::objcClass());
        cls->replaceMethod("isLocked", runtime::Imp::of([](const runtime::id& self) {
                               // The flag is read on each call, so a test can change it after
                               // install().
                               return std::static_pointer_cast<LockStateApplication>(self)->locked;
                           }));
        return cls;
    }();
    return cls;
}

LockStateApplication::LockStateApplication() : Application(objcClass()) {}

std::shared_ptr<LockStateApplication> LockStateApplication::install(bool locked) {
    auto application = std::make_shared<LockStateApplication>();
    application->locked = locked;
    ui::Application::setShared(application);
    return application;
}

} // namespace testing_support
