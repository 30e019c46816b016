#include "host/scenario/ScriptError.h"

namespace scenario {

ScriptError::ScriptError(std::size_t line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), m_line(line), m_message(message) {}

} // namespace scenario
