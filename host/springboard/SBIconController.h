#pragma once

#include "platform/runtime/Object.h"

#include <memory>

class SBIconModel;

// The home screen's icon controller; its model knows the icons.
class SBIconController : public runtime::Object {
  public:
    static runtime::Class* objcClass(); // "SBIconController": +sharedInstance, -model

    explicit SBIconController(runtime::Class* cls = objcClass());

    // The running host's controller, or nil.
    static std::shared_ptr<SBIconController> sharedInstance();

    const std::shared_ptr<SBIconModel>& model() const { return m_model; }

  private:
    std::shared_ptr<SBIconModel> m_model;
};
