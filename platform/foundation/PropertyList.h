#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Property-list files, XML or binary, through libplist. Paths are phone paths (PhoneFileSystem).
// Failures are quiet: what cannot be read is nil, what cannot be written answers false.
class PropertyList {
  public:
    enum class Atomically { No, Yes };

    // The file's value; nil for a missing, empty, truncated or unreadable file.
    static Value read(std::string_view phonePath);
    // The file's value when its root is a dictionary, else nil (dictionaryWithContentsOfFile:).
    static Value readDictionary(std::string_view phonePath);
    // Writes the value as an XML property list (writeToFile:atomically:). Atomically: into a
    // temporary file in the same folder, then renamed over the path, so a reader sees the old file
    // or the new one whole. Fails, leaving the file as it was when atomic, for a value a property
    // list cannot hold (nil or NSNull anywhere, a date out of range) or a folder that is missing
    // or cannot be written.
    static bool write(std::string_view phonePath, const Value& value, Atomically atomically);

    // The same conversions in memory.
    static Value parse(std::string_view bytes);
    static std::optional<std::string> xml(const Value& value);
};

} // namespace foundation
