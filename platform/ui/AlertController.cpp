/*
 * Builds alerts and plays the user's choice of a button. Actions collect in the order they were
 * added, and a choice is matched by title against that list. The chosen handler runs at once when
 * nothing presents the alert; otherwise it travels as the completion of the animated dismissal.
 */
#include "platform/ui/AlertController.h"

#include "platform/runtime/Runtime.h"

namespace ui {

runtime::Class* AlertAction::objcClass() {
    static runtime::Class* const cls =
        runtime::registerClass("UIAlertAction", runtime::Object::objectClass());
    return cls;
}

AlertAction::AlertAction(std::string title, AlertActionStyle style, Handler handler, runtime::Class* cls)
    : Object(cls), m_title(std::move(title)), m_style(style), m_handler(std::move(handler)) {}

std::shared_ptr<AlertAction> AlertAction::actionWithTitle(std::string title, AlertActionStyle style,
                                                          Handler handler) {
    return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
}

runtime::Class* AlertController::objcClass() {
    static runtime::Class* const cls =
        runtime::registerClass("UIAlertController", ViewController::objcClass());
    return cls;
}

AlertController::AlertController(runtime::Class* cls) : ViewController(cls) {}

std::shared_ptr<AlertController> AlertController::alertControllerWithTitle(std::optional<std::string> title,
                                                                           std::optional<std::string> message,
                                                                           AlertControllerStyle style) {
    auto alert = std::make_shared<AlertController>();
    alert->setTitle(std::move(title));
    alert->m_message = std::move(message);
    alert->m_style = style;
    return alert;
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
    // Null is dropped here, so chooseAction() can dereference each entry without a check.
    if (action)
        m_actions.push_back(std::move(action));
}

// The first action with a matching title decides, so of two actions titled "OK" the later one is
// not reached. False also comes back for a matching title while a presented alert is in
// transition, and then no handler runs.
bool AlertController::chooseAction(const std::string& title) {
    for (const auto& action : m_actions) {
        if (action->title() != title)
            continue;
        // The lambda holds its own reference, which keeps the action and its handler alive until
        // the completion runs, even if the alert's list has gone by then.
        std::shared_ptr<AlertAction> chosen = action;
        auto run = [chosen] {
            if (chosen->handler())
                chosen->handler()(chosen);
        };
        if (!presentingViewController()) {
            run();
            return true;
        }
        // No button takes a tap while the alert comes or goes.
        if (isInTransition())
            return false;
        // The handler runs once the alert has gone.
        dismissViewControllerAnimated(true, run);
        return true;
    }
    return false;
}

} // namespace ui
