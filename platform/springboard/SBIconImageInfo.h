#pragma once

// SpringBoard's icon image request, passed by value to "generateIconImageWithInfo:". The tweak and
// the host both message it through the runtime, so both must name the same C++ type.
struct SBIconImageInfo {
    double width = 0;
    double height = 0;
    double scale = 0;
    double continuousCornerRadius = 0;
};
