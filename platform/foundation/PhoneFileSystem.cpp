/*
 * Maps phone paths to host paths below a settable root and answers file queries there. Each query
 * goes through resolve, which reads the current root, so a new root takes effect from the next
 * call. Filesystem errors come back as false or nullopt through the error_code overloads.
 */
#include "platform/foundation/PhoneFileSystem.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace foundation {

namespace fs = std::filesystem;

namespace {

struct RootState {
    std::mutex mutex;
    std::string root;

    static RootState& shared() {
        static RootState state;
        return state;
    }
};

} // namespace

void PhoneFileSystem::setRoot(std::string root) {
    // resolve appends a path that starts with "/", so trailing slashes go: "/data//" becomes
    // "/data". A lone "/" stays.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    RootState& state = RootState::shared();
    std::lock_guard lock(state.mutex);
    state.root = std::move(root);
}

std::string PhoneFileSystem::root() {
    RootState& state = RootState::shared();
    std::lock_guard lock(state.mutex);
    // Returns a copy made under the lock, so callers can use it while another thread sets a new
    // root.
    return state.root;
}

std::string PhoneFileSystem::resolve(std::string_view phonePath) {
    std::string base = root();
    // Without a root, the phone path serves as the host path unchanged.
    if (base.empty() || phonePath.empty())
        return std::string(phonePath);
    // Lexically, from the phone's "/": "/.." is "/", as it is on the phone.
    std::string normal = fs::path("/" + std::string(phonePath)).lexically_normal().string();
    // With root "/data", "a/../b" gives "/data/b"; the root "/" adds nothing, which avoids "//b".
    return base == "/" ? normal : base + normal;
}

bool PhoneFileSystem::fileExists(std::string_view phonePath) {
    std::error_code error;
    std::string path = resolve(phonePath);
    return !path.empty() && fs::exists(path, error);
}

bool PhoneFileSystem::isDirectory(std::string_view phonePath) {
    std::error_code error;
    std::string path = resolve(phonePath);
    return !path.empty() && fs::is_directory(path, error);
}

std::optional<std::vector<std::string>> PhoneFileSystem::contentsOfDirectory(std::string_view phonePath) {
    std::string path = resolve(phonePath);
    if (path.empty())
        return std::nullopt;
    std::error_code error;
    fs::directory_iterator it(path, error);
    // A missing directory gives nullopt, an empty one an empty list.
    if (error)
        return std::nullopt;
    std::vector<std::string> names;
    while (it != fs::directory_iterator()) {
        names.push_back(it->path().filename().string());
        it.increment(error);
        // A failure midway discards the names read so far, so a partial list never passes for a
        // complete one.
        if (error)
            return std::nullopt;
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool PhoneFileSystem::createDirectory(std::string_view phonePath) {
    std::string path = resolve(phonePath);
    if (path.empty())
        return false;
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories answers false for a directory that already exists, so the result is
    // whether one is there now.
    return fs::is_directory(path, error);
}

} // namespace foundation
