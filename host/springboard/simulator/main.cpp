// vantorilex-springboard: the simulated home-screen process. It prepares a phone root, sets up
// SpringBoard's classes, loads the tweak from the root as the injection platform would, then runs
// a scenario script and prints the process's log.
#include "host/scenario/ScriptError.h"
#include "host/scenario/ScriptReader.h"
#include "host/springboard/SpringBoardHost.h"
#include "host/springboard/simulator/Options.h"
#include "host/springboard/simulator/PhoneRoot.h"
#include "host/springboard/simulator/Simulator.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

constexpr const char* program = "vantorilex-springboard";

// Sets up the phone and runs the script. It returns 0 when the script ends normally and 2 when the
// script cannot be read or a command fails; other exceptions go on to main, which returns 1.
int run(const Options& options) {
    // Declared out here because input keeps pointing to it while the reader works through the
    // script.
    std::ifstream file;
    std::istream* input = &std::cin;
    const std::string scriptName = options.script == "-" ? "standard input" : options.script;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "%s: cannot read the script %s\n", program, options.script.c_str());
            return 2;
        }
        input = &file;
    }

    // The root is filled and made the phone's file system before the host exists, so the host's
    // setup already finds it. It is a local object that outlives both host and simulator.
    PhoneRoot root(options.root, VT_SOURCE_DIR "/data");
    root.installLibrary(VT_TWEAK_LIBRARY, "Vantorilex");
    foundation::PhoneFileSystem::setRoot(root.path().string());
    foundation::UserDefaults::setStandardDomain(SpringBoardHost::bundleIdentifier);
    ui::Screen::main().setSize(options.screenSize);
    ui::Screen::main().setScale(options.screenScale);
    // This thread is the process's main thread, and its clock starts at 0.
    dispatch::RunLoop::main().reset();

    SpringBoardHost host(options.profile, VT_SOURCE_DIR "/data/icons");
    // Created before the tweaks load, because its constructor installs the log sink; what they log
    // while loading then appears in the output. Declared after the host, it is also destroyed
    // first, as its reference to the host requires.
    Simulator simulator(host, VT_SOURCE_DIR "/data/icons", stdout);
    host.loadTweaks();
    scenario::ScriptReader reader(*input);
    try {
        simulator.run(reader);
    } catch (const scenario::ScriptError& error) {
        // Standard output is flushed first, so the error message follows the lines printed before
        // it when both go to the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s: %s\n", program, scriptName.c_str(), error.what());
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        // Skips argv[0], the program's own name.
        options = Options::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Options::Error& error) {
        std::fprintf(stderr, "%s: %s\n%s\n", program, error.what(), Options::usage);
        return 2;
    }
    try {
        return run(options);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        return 1;
    }
}
