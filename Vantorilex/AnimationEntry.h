#pragma once

#include "platform/foundation/Value.h"

#include <string>

// An entry of the animation data folder, by its path: a "[responsive] " folder holding
// "animation.json" and "animation.plist", or any other name, which is the JSON file itself.
class AnimationEntry {
  public:
    static constexpr const char* folder = "/Library/Vantorilex/";
    static constexpr const char* responsiveMarker = "[responsive] ";

    explicit AnimationEntry(std::string path);

    bool isResponsive() const;
    // The Lottie file to load.
    std::string jsonPath() const;
    // "animation.plist" of a responsive entry as a dictionary; nil for any other entry, for a
    // missing or unreadable list, and for a path outside the folder.
    foundation::Value readProperties() const;
    // The setting that names the entry is outside input: a path with a ".." component, or one
    // that does not lie in the folder, must not reach a file.
    bool isInsideFolder() const;

  private:
    std::string m_path;
};
