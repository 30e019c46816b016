#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace foundation {

// posix_spawn of a phone program with the argument list given (the first is the program's own
// name), no file actions, no attributes and no environment. The child is never waited for; its
// process identifier is answered, or nothing when it could not be started.
// A phone path only ever runs from under a phone root: without one (or with the machine's "/" as
// the root) nothing is started, so the machine's own programs of the same name never run.
std::optional<pid_t> spawn(std::string_view phonePath, const std::vector<std::string>& arguments);

} // namespace foundation
