/*
 * Finds the tweaks meant for one process and opens them. The loader walks the filters, not the
 * libraries: each property list is read and matched against the process's two names, and only then
 * is the library with the same stem looked for and opened. Paths are built as phone paths and
 * resolved to real ones just before the system calls that need them.
 */
#include "host/springboard/TweakLoader.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"

#include <dlfcn.h>
#include <system_error>

using foundation::PhoneFileSystem;
using foundation::Value;

namespace {

// Entries that are not strings are skipped. The comparison is exact, including case.
bool listContains(const Value& list, const std::string& name) {
    for (const Value& entry : list.arrayValue()) {
        if (entry.isString() && entry.stringValue() == name)
            return true;
    }
    return false;
}

std::string phonePath(const std::string& name) {
    return std::string(TweakLoader::folder) + "/" + name;
}

} // namespace

TweakLoader::TweakLoader(std::string bundleIdentifier, std::string executableName)
    : m_bundleIdentifier(std::move(bundleIdentifier)), m_executableName(std::move(executableName)) {}

// A match in either list is enough: for the host, "com.apple.springboard" under "Bundles" or
// "SpringBoard" under "Executables".
bool TweakLoader::filterNamesThisProcess(const Value& filterList) const {
    const Value& filter = filterList["Filter"];
    return listContains(filter["Bundles"], m_bundleIdentifier) ||
           listContains(filter["Executables"], m_executableName);
}

std::vector<std::string> TweakLoader::loadTweaks() const {
    std::vector<std::string> loaded;
    auto entries = PhoneFileSystem::contentsOfDirectory(folder);
    if (!entries)
        return loaded;
    for (const std::string& entry : *entries) {
        const std::filesystem::path file(entry);
        if (file.extension() != ".plist")
            continue;
        // The stem pairs the two files: "Foo.plist" gives "Foo", and so "Foo.dylib".
        const std::string name = file.stem().string();
        if (!filterNamesThisProcess(foundation::PropertyList::readDictionary(phonePath(entry))))
            continue;
        const std::string library = phonePath(name + ".dylib");
        // A filter without its library is skipped without a log line; only a refused dlopen is
        // logged.
        if (!PhoneFileSystem::fileExists(library))
            continue;
        // Never closed: the library's replacements stay installed for the life of the process.
        if (!dlopen(PhoneFileSystem::resolve(library).c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            // Read once and kept, because dlerror clears its message when called and a second call
            // would give null. RTLD_NOW resolves every symbol at opening, so a library with a
            // missing one ends up here instead of failing at a later call.
            const char* error = dlerror();
            foundation::nslog("TweakLoader: cannot load " + library + ": " +
                              (error ? error : "unknown error"));
            continue;
        }
        loaded.push_back(name);
    }
    return loaded;
}

// The library is copied first. If that fails, the filter is left untouched; on a first install
// there is then no filter to lead the loader to it.
bool TweakLoader::install(const std::filesystem::path& library, const std::filesystem::path& filter,
                          const std::string& name) {
    if (!PhoneFileSystem::createDirectory(folder))
        return false;
    std::error_code error;
    const auto options = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(library, PhoneFileSystem::resolve(phonePath(name + ".dylib")), options, error);
    if (error)
        return false;
    std::filesystem::copy_file(filter, PhoneFileSystem::resolve(phonePath(name + ".plist")), options, error);
    return !error;
}
