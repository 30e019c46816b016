#pragma once

#include "host/springboard/HostProfile.h"
#include "platform/graphics/Geometry.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The simulator's command line:
//   vantorilex-springboard [--root DIR] [--system N] [--without CLASS]... [--screen WxH@S] [SCRIPT | -]
struct Options {
    // Empty: a fresh temporary root, removed at exit.
    std::string root;
    HostProfile profile;
    graphics::Size screenSize{375, 812};
    double screenScale = 3;
    // "-" is standard input, which is also the default.
    std::string script = "-";

    static constexpr const char* usage =
        "usage: vantorilex-springboard [--root DIR] [--system 12|13] [--without CLASS]... "
        "[--screen WxH@S] [SCRIPT | -]";

    // Throws Options::Error for anything it cannot take.
    static Options parse(const std::vector<std::string>& arguments);

    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
};
