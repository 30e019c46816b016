/*
 * Provides the one process-wide device, created on the first call to current().
 */
#include "platform/ui/Device.h"

namespace ui {

Device& Device::current() {
    static Device device;
    return device;
}

} // namespace ui
