#pragma once

#include "host/scenario/Command.h"
#include "host/scenario/ScriptReader.h"
#include "host/springboard/SpringBoardHost.h"
#include "platform/render/Compositor.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Runs a scenario script on the simulated SpringBoard: each command acts on the host as the
// phone's user or system would, then the main run loop runs what is due at the current virtual
// time. Every line it prints, the process's log included, goes to `output` as the virtual time in
// seconds with three decimals, a blank and the line.
//
// A command that cannot be understood or carried out throws a scenario::ScriptError naming its
// line.
class Simulator {
  public:
    // `sampleIcons`: the PNG files an app gets when it names no icon.
    Simulator(SpringBoardHost& host, std::filesystem::path sampleIcons, std::FILE* output);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    void run(scenario::ScriptReader& reader);
    void perform(const scenario::Command& command);

    // One line of output at the current virtual time. Any thread.
    void print(const std::string& line);

  private:
    using Handler = void (Simulator::*)(const scenario::Command&);
    static const std::map<std::string, Handler>& handlers();

    void launch(const scenario::Command& command);
    void wait(const scenario::Command& command);
    void app(const scenario::Command& command);
    void publish(const scenario::Command& command);
    void lock(const scenario::Command& command);
    void unlock(const scenario::Command& command);
    void dim(const scenario::Command& command);
    void backlight(const scenario::Command& command);
    void dnd(const scenario::Command& command);
    void watch(const scenario::Command& command);
    void home(const scenario::Command& command);
    void menu(const scenario::Command& command);
    void lift(const scenario::Command& command);
    void tap(const scenario::Command& command);
    void clear(const scenario::Command& command);
    void idle(const scenario::Command& command);
    void ask(const scenario::Command& command);
    void setting(const scenario::Command& command);
    void defaults(const scenario::Command& command);
    void provider(const scenario::Command& command);
    void state(const scenario::Command& command);
    void snapshot(const scenario::Command& command);
    void record(const scenario::Command& command);

    // The compositor with the underlay and home-screen icons of the phone as it is now.
    render::Compositor& screen();
    std::filesystem::path defaultIcon(const std::string& bundleIdentifier) const;

    SpringBoardHost& m_host;
    std::vector<std::filesystem::path> m_sampleIcons;
    std::FILE* m_output;
    std::mutex m_outputMutex;
    bool m_launched = false;
    render::Compositor m_compositor;
    // The apps the compositor's icons were made from: (identifier, icon file).
    std::vector<std::pair<std::string, std::string>> m_drawnApps;
};
