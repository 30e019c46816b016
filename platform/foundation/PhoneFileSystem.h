#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// The phone's file system on this machine. Every path the add-on names ("/Library/Vantorilex/…",
// "/var/mobile/Library/Preferences/…") is a phone path; it lies under the phone root folder that
// the host process (or a test) sets. With no root set, phone paths are used as they are.
// Fields, results and log lines keep phone paths; only the calls that touch the disk resolve them.
class PhoneFileSystem {
  public:
    // Process-wide. An empty root means none.
    static void setRoot(std::string root);
    static std::string root();

    // The path on this machine. Under a root the phone path is taken from the phone's "/" (a
    // relative path too, as SpringBoard's working folder is "/"), and ".." cannot climb above it.
    // An empty path stays empty.
    static std::string resolve(std::string_view phonePath);

    // NSHomeDirectory() of the mobile user's processes, a phone path.
    static std::string homeDirectory() { return "/var/mobile"; }

    // Anything at the path, following links (fileExistsAtPath:).
    static bool fileExists(std::string_view phonePath);
    static bool isDirectory(std::string_view phonePath);
    // The names in a folder, one level, sorted by their bytes; nullopt when the folder is missing
    // or cannot be read.
    static std::optional<std::vector<std::string>> contentsOfDirectory(std::string_view phonePath);
    // Creates the folder and any missing parents; true when it exists as a folder afterwards.
    static bool createDirectory(std::string_view phonePath);
};

} // namespace foundation
