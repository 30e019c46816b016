#include "VantorilexSettings/AnimationSelector.h"
#include "VantorilexSettings/PHVerticalAdjustmentTableCell.h"
#include "VantorilexSettings/VantorilexSettingsController.h"

// The bundle's initialiser: the Settings app finds the pane's classes by the names its lists give,
// so they are in the runtime as soon as the bundle is loaded.
__attribute__((constructor)) static void vantorilexSettingsInitialise() {
    VantorilexSettingsController::objcClass();
    AnimationSelector::objcClass();
    PHVerticalAdjustmentTableCell::objcClass();
}
