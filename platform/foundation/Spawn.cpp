/*
 * Requires a phone root, resolves the program's path under it and passes the arguments to
 * posix_spawn as the null-terminated pointer list it takes.
 */
#include "platform/foundation/Spawn.h"

#include "platform/foundation/PhoneFileSystem.h"

#include <spawn.h>

namespace foundation {

std::optional<pid_t> spawn(std::string_view phonePath, const std::vector<std::string>& arguments) {
    std::string root = PhoneFileSystem::root();
    if (root.empty() || root == "/" || phonePath.empty())
        return std::nullopt;
    std::string path = PhoneFileSystem::resolve(phonePath);

    // argv needs writable characters, so it points into these copies, which must stay unchanged
    // until posix_spawn returns.
    std::vector<std::string> copies(arguments);
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The child gets no environment at all.
    char* environment[] = {nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environment) != 0)
        return std::nullopt;
    return pid;
}

} // namespace foundation
