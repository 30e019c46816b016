#pragma once

#include <string>

class SpringBoardHost;

// The `state` line of the simulator: "key=value" pairs separated by blanks, booleans as 1 or 0,
// alphas with two decimals, lists comma-separated ("-" when empty), and a value that holds blanks
// or quotes in double quotes.
class StateLine {
  public:
    static std::string describe(SpringBoardHost& host);
    // The value as the line writes it.
    static std::string quoted(const std::string& value);
};
