#pragma once

#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class AlertControllerStyle { ActionSheet = 0, Alert = 1 };
enum class AlertActionStyle { Default = 0, Cancel = 1, Destructive = 2 };

// One button of an alert (UIAlertAction): a title, a style and a handler that may be empty.
class AlertAction : public runtime::Object {
  public:
    using Handler = std::function<void(const std::shared_ptr<AlertAction>& action)>;

    static runtime::Class* objcClass();

    AlertAction(std::string title, AlertActionStyle style, Handler handler,
                runtime::Class* cls = objcClass());
    static std::shared_ptr<AlertAction> actionWithTitle(std::string title, AlertActionStyle style,
                                                        Handler handler);

    const std::string& title() const { return m_title; }
    AlertActionStyle style() const { return m_style; }
    const Handler& handler() const { return m_handler; }

  private:
    std::string m_title;
    AlertActionStyle m_style;
    Handler m_handler;
};

// A modal alert (UIAlertController): a title, a message and its actions in the order they were
// added. Choosing an action dismisses the alert, then runs the action's handler once it has gone.
class AlertController : public ViewController {
  public:
    static runtime::Class* objcClass();

    explicit AlertController(runtime::Class* cls = objcClass());
    static std::shared_ptr<AlertController> alertControllerWithTitle(std::optional<std::string> title,
                                                                     std::optional<std::string> message,
                                                                     AlertControllerStyle style);

    const std::optional<std::string>& message() const { return m_message; }
    AlertControllerStyle preferredStyle() const { return m_style; }
    void addAction(std::shared_ptr<AlertAction> action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return m_actions; }

    // The user's tap on the action of that title; answers whether the alert had one.
    bool chooseAction(const std::string& title);

  private:
    std::optional<std::string> m_message;
    AlertControllerStyle m_style = AlertControllerStyle::Alert;
    std::vector<std::shared_ptr<AlertAction>> m_actions;
};

} // namespace ui
