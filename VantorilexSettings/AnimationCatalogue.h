#pragma once

#include "platform/foundation/Value.h"

// The entries of the animation data folder as the pane lists them: one level, in the listing's
// order, without "supporting_files". Listed afresh at every call; nil when the folder cannot be
// read.
class AnimationCatalogue {
  public:
    static constexpr const char* folder = "/Library/Vantorilex/";

    // The raw entry names, which the animation setting stores.
    static foundation::Value values();
    // The same entries for display: every ".json" taken out of the name.
    static foundation::Value titles();
};
