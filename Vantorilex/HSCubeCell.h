#pragma once

#include <cstdint>

// One cell of the colour histogram: the pixels counted into it and the sums of their channels
// (each channel 0 to 1).
struct HSCubeCell {
    std::uint32_t hitCount = 0;
    double redAcc = 0;
    double greenAcc = 0;
    double blueAcc = 0;
};
