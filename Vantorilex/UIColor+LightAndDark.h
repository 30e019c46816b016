#pragma once

#include "platform/graphics/Color.h"

#include <optional>

// Shades of a tint, for animations that name several colour key paths. Both answer nil for a colour
// without a hue-saturation-brightness form.

// Brightness × 1.5, at most 1.
std::optional<graphics::Color> lighterColor(const graphics::Color& color);
// Brightness × 0.85.
std::optional<graphics::Color> darkerColor(const graphics::Color& color);
