/*
 * Keeps a number within a range and moves it by steps as the user presses. Each change of value or
 * limit ends in setValue, which does the clamping, while press decides how often value-changed is
 * sent. Setting the value from code sends nothing.
 */
#include "platform/ui/Stepper.h"

#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace ui {

runtime::Class* Stepper::objcClass() {
    static runtime::Class* const cls = runtime::registerClass("UIStepper", Control::objcClass());
    return cls;
}

Stepper::Stepper(runtime::Class* cls) : Control(cls) {}

std::shared_ptr<Stepper> Stepper::initWithFrame(graphics::Rect frame) {
    // The caller's size is replaced; only the origin counts.
    frame.size = naturalSize;
    View::initWithFrame(frame);
    return std::static_pointer_cast<Stepper>(self());
}

void Stepper::setValue(double value) {
    m_value = std::isnan(value) ? m_minimum : std::clamp(value, m_minimum, m_maximum);
}

void Stepper::setMinimumValue(double minimum) {
    if (!std::isfinite(minimum))
        return;
    m_minimum = minimum;
    // std::clamp needs minimum <= maximum, so the other limit is moved along: a minimum of 150 on
    // a 0 to 100 range makes both 150, and the value follows.
    m_maximum = std::max(m_maximum, minimum);
    setValue(m_value);
}

void Stepper::setMaximumValue(double maximum) {
    if (!std::isfinite(maximum))
        return;
    m_maximum = maximum;
    m_minimum = std::min(m_minimum, maximum);
    setValue(m_value);
}

void Stepper::setStepValue(double step) {
    if (std::isfinite(step) && step > 0)
        m_step = step;
}

void Stepper::step(Button button) {
    double next = button == Button::Increment ? m_value + m_step : m_value - m_step;
    // Wrapping jumps to the opposite limit and drops the excess: 98 + 5 in 0 to 100 gives 0, not
    // 3.
    if (m_wraps && next > m_maximum)
        next = m_minimum;
    else if (m_wraps && next < m_minimum)
        next = m_maximum;
    setValue(next);
}

void Stepper::press(Button button, int steps) {
    if (!isEnabled() || steps < 1)
        return;
    if (!m_autorepeat)
        steps = 1;
    double before = m_value;
    for (int i = 0; i < steps; ++i) {
        double previous = m_value;
        step(button);
        // At a limit without wrapping the value stays put, so holding plus from 98 for five steps
        // sends two events, for 99 and 100.
        if (m_continuous && m_value != previous)
            sendActionsForControlEvents(ControlEvent::ValueChanged);
    }
    if (!m_continuous && m_value != before)
        sendActionsForControlEvents(ControlEvent::ValueChanged);
}

} // namespace ui
