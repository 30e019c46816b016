/*
 * Keeps the objects of posted notifications so that tests can count and inspect them. observe()
 * registers a new recorder with the default center for one name, and each post then arrives
 * through the runtime as "record:".
 */
#include "tests/support/NotificationRecorder.h"

#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/runtime/Runtime.h"

namespace testing_support {

runtime::Class* NotificationRecorder::objcClass() {
    static runtime::Class* const cls = [] {
        auto* cls = runtime::registerClass("TestNotificationRecorder", runtime::Object::objectClass());
        cls->replaceMethod("record:",
                           runtime::Imp::of([](const runtime::id& self, const runtime::id& notification) {
                               auto* posted = dynamic_cast<foundation::Notification*>(notification.get());
                               auto recorder = std::static_pointer_cast<NotificationRecorder>(self);
                               // An argument that is not a Notification still adds a null entry,
                               // so the number of entries equals the number of calls.
                               recorder->objects.push_back(posted ? posted->object() : nullptr);
                               // Runs after the entry is added, so the callback already sees it in
                               // objects.
                               if (recorder->onPost)
                                   recorder->onPost();
                           }));
        return cls;
    }();
    return cls;
}

NotificationRecorder::NotificationRecorder() : Object(objcClass()) {}

std::shared_ptr<NotificationRecorder> NotificationRecorder::observe(const std::string& name) {
    auto recorder = std::make_shared<NotificationRecorder>();
    foundation::NotificationCenter::defaultCenter().addObserver(recorder, "record:", name);
    return recorder;
}

} // namespace testing_support
