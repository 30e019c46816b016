#pragma once

#include "platform/foundation/Value.h"

#include <filesystem>
#include <string>
#include <vector>

// The code-injection loader. At process start, before the application launches, it looks at every
// filter "<name>.plist" in the phone root's "/Library/MobileSubstrate/DynamicLibraries" and opens
// the library "<name>.dylib" beside it with dlopen when the filter names this process, which runs
// the library's initialiser. Libraries stay loaded for the life of the process: their hooks point
// into them.
//
// A filter names the process when its dictionary "Filter" lists the process's bundle identifier
// under "Bundles" or its executable name under "Executables". A filter without either, an
// unreadable one, or one that names another process loads nothing.
class TweakLoader {
  public:
    static constexpr const char* folder = "/Library/MobileSubstrate/DynamicLibraries";

    TweakLoader(std::string bundleIdentifier, std::string executableName);

    // Answers the names of the libraries loaded, in name order. A library that dlopen refuses is
    // logged and skipped.
    std::vector<std::string> loadTweaks() const;
    bool filterNamesThisProcess(const foundation::Value& filterList) const;

    // Puts a built library into the phone root as "<name>.dylib", beside a copy of its filter
    // "<name>.plist", as a package install would; answers whether both were copied.
    static bool install(const std::filesystem::path& library, const std::filesystem::path& filter,
                        const std::string& name);

  private:
    std::string m_bundleIdentifier;
    std::string m_executableName;
};
