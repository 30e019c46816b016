#pragma once

#include "platform/ui/Control.h"

namespace ui {

// A minus and plus pair of buttons over a number (UIStepper), from 0 to 100 in steps of 1 by
// default. The value is held to the range. A continuous stepper sends value-changed at every step;
// one that is not sends it once, when the touch ends, and only if the value changed.
class Stepper : public Control {
  public:
    static runtime::Class* objcClass();
    static constexpr graphics::Size naturalSize{94, 32};

    enum class Button { Decrement, Increment };

    explicit Stepper(runtime::Class* cls = objcClass());

    std::shared_ptr<Stepper> initWithFrame(graphics::Rect frame);

    double value() const { return m_value; }
    // Held to the range; a value that is not a number becomes the minimum.
    void setValue(double value);
    double minimumValue() const { return m_minimum; }
    void setMinimumValue(double minimum);
    double maximumValue() const { return m_maximum; }
    void setMaximumValue(double maximum);
    double stepValue() const { return m_step; }
    // A step that is not finite and positive is ignored.
    void setStepValue(double step);
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }
    bool autorepeat() const { return m_autorepeat; }
    void setAutorepeat(bool autorepeat) { m_autorepeat = autorepeat; }
    bool wraps() const { return m_wraps; }
    void setWraps(bool wraps) { m_wraps = wraps; }

    // The user's touch on a button, held for `steps` steps (1 for a tap; a hold repeats only with
    // autorepeat on), then let go.
    void press(Button button, int steps = 1);

  private:
    void step(Button button);

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 100;
    double m_step = 1;
    bool m_continuous = true;
    bool m_autorepeat = true;
    bool m_wraps = false;
};

} // namespace ui
