#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace scenario {

// A script line that cannot be read or run: what() reads "line N: message".
class ScriptError : public std::runtime_error {
  public:
    ScriptError(std::size_t line, const std::string& message);

    std::size_t line() const { return m_line; }
    const std::string& message() const { return m_message; }

  private:
    std::size_t m_line;
    std::string m_message;
};

} // namespace scenario
