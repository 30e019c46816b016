/*
 * Turns script commands into calls on the simulated host and draws the phone's screen into PNG
 * files. run pulls commands from the reader, perform looks each name up in a static table of
 * member functions, and the handler found there checks its arguments and acts on the host. After
 * the handler returns, work due on the main run loop runs, so the next command meets the settled
 * result. wait and record move virtual time forward through that loop. snapshot and record share
 * one compositor, which screen() brings up to date before each picture.
 */
#include "host/springboard/simulator/Simulator.h"

#include "host/scenario/ScriptError.h"
#include "host/springboard/BBBulletin.h"
#include "host/springboard/BBServer.h"
#include "host/springboard/DNDState.h"
#include "host/springboard/NCNotificationListCell.h"
#include "host/springboard/NCNotificationOptions.h"
#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SBHomeHardwareButton.h"
#include "host/springboard/SBHomeScreenViewController.h"
#include "host/springboard/SBLiftToWakeManager.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoard.h"
#include "host/springboard/simulator/StateLine.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Bitmap.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace fs = std::filesystem;
using foundation::Value;
using scenario::Command;

namespace {

constexpr const char* settingsPath = "/var/mobile/Library/Preferences/com.qelvo.VantorilexSettings.plist";
// Limits for record. Rate and frame count are bounded separately, so a long recording needs a
// lower rate: at 240 frames a second, 100000 frames are used up after about 416 seconds.
constexpr double maximumFramesPerSecond = 240;
constexpr long maximumFrames = 100000;
// Time moves at most this far in one command, which keeps every deadline far from overflowing.
constexpr double maximumStep = 1e6;

// FNV-1a: the same number for the same text on every run, so an app keeps its sample icon.
std::uint64_t stableHash(const std::string& text) {
    // The multiplication wraps modulo 2^64, which is defined for unsigned integers and part of the
    // algorithm. Reading the text as unsigned char keeps bytes above 127 from being sign-extended,
    // so the result is the same whether or not the platform's char is signed.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// A text where the bulletin carries one: nil and null as themselves.
Value textValue(const scenario::Word& word) {
    // nil and null have to be told apart before the text is used, or they would reach the bulletin
    // as ordinary strings.
    if (word.isNil())
        return Value();
    if (word.isNull())
        return Value::null();
    return Value(word.text);
}

// Reads the whole text as a finite number or gives nothing, which setting uses to choose between a
// number and a string. "1e3" gives 1000, while "5s" and "0x10" give nothing because parsing stops
// before their end.
std::optional<double> asNumber(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts words such as "inf" and "nan", so the isfinite test is what leaves
    // those as plain text.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

dispatch::RunLoop& loop() {
    return dispatch::RunLoop::main();
}

} // namespace

// Collects the sample icons and takes over the process log. The host is kept by reference and must
// outlive the simulator.
Simulator::Simulator(SpringBoardHost& host, fs::path sampleIcons, std::FILE* output)
    : m_host(host), m_output(output) {
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception. The icon list then stays empty and defaultIcon returns an empty path.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sampleIcons, error)) {
        if (entry.path().extension() == ".png")
            m_sampleIcons.push_back(entry.path());
    }
    // Directory order is unspecified, and defaultIcon picks by index, so without the sort the same
    // app could get another icon on another machine.
    std::sort(m_sampleIcons.begin(), m_sampleIcons.end());
    // The sink captures this, so it has to be removed before the object goes away; the destructor
    // does that.
    foundation::Log::setSink([this](const std::string& line) { print(line); });
}

Simulator::~Simulator() {
    foundation::Log::setSink({});
}

// Writes command output and log lines alike, since the log sink set in the constructor ends here
// too.
void Simulator::print(const std::string& line) {
    // Held over both the write and the flush, so that lines from different threads do not mix.
    // std::mutex is not recursive: nothing called under this lock may end up in print again.
    std::lock_guard lock(m_outputMutex);
    std::fprintf(m_output, "%.3f %s\n", loop().clock().nowInSeconds(), line.c_str());
    // Flushed line by line, so what was printed is already out if the process stops in the middle
    // of a script.
    std::fflush(m_output);
}

// Maps a command's name to the method that carries it out. A new command needs its entry here as
// well as its declaration; without the entry perform reports it as unknown.
const std::map<std::string, Simulator::Handler>& Simulator::handlers() {
    static const std::map<std::string, Handler> table = {
        {"launch", &Simulator::launch},     {"wait", &Simulator::wait},
        {"app", &Simulator::app},           {"publish", &Simulator::publish},
        {"lock", &Simulator::lock},         {"unlock", &Simulator::unlock},
        {"dim", &Simulator::dim},           {"backlight", &Simulator::backlight},
        {"dnd", &Simulator::dnd},           {"watch", &Simulator::watch},
        {"home", &Simulator::home},         {"menu", &Simulator::menu},
        {"lift", &Simulator::lift},         {"tap", &Simulator::tap},
        {"clear", &Simulator::clear},       {"idle", &Simulator::idle},
        {"ask", &Simulator::ask},           {"setting", &Simulator::setting},
        {"defaults", &Simulator::defaults}, {"provider", &Simulator::provider},
        {"state", &Simulator::state},       {"snapshot", &Simulator::snapshot},
        {"record", &Simulator::record},
    };
    return table;
}

// Goes on until the reader has no more commands. An exception from a command passes straight
// through, so the commands after it do not run.
void Simulator::run(scenario::ScriptReader& reader) {
    while (auto command = reader.next())
        perform(*command);
}

// Looks up and runs one command, then settles the loop. run calls it for each line, and it can
// also be called directly with a single command.
void Simulator::perform(const Command& command) {
    auto handler = handlers().find(command.name());
    if (handler == handlers().end())
        command.fail("unknown command \"" + command.name() + "\"");
    (this->*handler->second)(command);
    // Runs work the command queued for the current virtual time without moving the clock. It is
    // skipped when the handler throws.
    loop().runDue();
}

void Simulator::launch(const Command& command) {
    command.expectArguments(0, 0, "launch");
    if (m_launched)
        command.fail("launch: the home screen has launched already");
    // Set before the host is called, so launching is tried at most once in a simulator's life,
    // even when the host's launch throws.
    m_launched = true;
    m_host.launch();
    // Then the home screen comes into view, unless launching brought it already.
    if (m_host.homeScreen()->appearances() == 0)
        m_host.homeScreen()->appear();
}

// Moves virtual time forward and runs what falls due on the way. Zero seconds is accepted. The
// range is checked before the conversion to clock units, so only values from 0 to maximumStep are
// converted.
void Simulator::wait(const Command& command) {
    command.expectArguments(1, 1, "wait SECONDS");
    const double seconds = command.number(0, "SECONDS");
    if (seconds < 0)
        command.fail("wait: time only moves forward");
    if (seconds > maximumStep)
        command.fail("wait: at most 1000000 seconds at a time");
    loop().advanceBy(dispatch::Clock::fromSeconds(seconds));
}

void Simulator::app(const Command& command) {
    constexpr const char* usage = "app ID [icon PATH] [notifications on|off]";
    command.expectArguments(1, 5, usage);
    const scenario::Word& id = command.argument(0, "ID");
    if (id.isNil() || id.isNull() || id.text.empty())
        command.fail("app: needs an app identifier");
    // An app that is installed already is the starting point, so naming it again changes just the
    // options given and keeps the rest. A new app starts with the sample icon that defaultIcon
    // picks for its identifier.
    auto existing = m_host.state().app(id.text);
    InstalledApp app = existing.value_or(InstalledApp{id.text, defaultIcon(id.text), true});
    // Options come in pairs, a name at i and its value at i + 1, in either order. With "app ID
    // notifications off icon PATH", i is 1 and then 3.
    for (std::size_t i = 1; i < command.argumentCount(); i += 2) {
        const std::string& option = command.argument(i, "option").text;
        if (option == "icon") {
            const std::string& path = command.argument(i + 1, "icon PATH").text;
            std::error_code error;
            // Stored as an absolute path, so the icon does not depend on the working directory
            // when screen() reads it later. The bitmap decoded here is dropped; decoding is only a
            // test that lets a bad file fail at this command rather than at a later picture.
            const fs::path file = fs::absolute(path, error);
            if (error || !graphics::Bitmap::decodePNGFile(file.string()))
                command.fail("app: cannot read the icon \"" + path + "\" as a PNG file");
            app.iconFile = file;
        } else if (option == "notifications") {
            app.allowsNotifications = command.choice(i + 1, "on", "off");
        } else {
            command.fail("app: unknown option \"" + option + "\"; usage: " + usage);
        }
    }
    // Comes last, so a command with a bad option leaves the installed apps as they were.
    m_host.state().installApp(std::move(app));
}

// Builds a bulletin and hands it to one of the server's two publish overloads. Variant 3, the
// default, takes 32-bit destinations and an extra flag; variant 2 takes 64-bit destinations alone.
void Simulator::publish(const Command& command) {
    constexpr const char* usage = "publish ID TITLE MESSAGE [DESTINATIONS] [variant 2|3]";
    command.expectArguments(3, 6, usage);
    auto bulletin = std::make_shared<BBBulletin>(textValue(command.argument(0, "ID")),
                                                 textValue(command.argument(1, "TITLE")),
                                                 textValue(command.argument(2, "MESSAGE")));
    // next walks over the optional arguments. In "publish ID TITLE MESSAGE variant 2" argument 3
    // is the word variant, so destinations stays 1 and next is still 3 when the variant is read.
    // With "publish ID TITLE MESSAGE 6 variant 2" it moves to 4 first and ends at 6.
    std::size_t next = 3;
    long long destinations = 1;
    if (command.hasArgument(next) && command.argument(next, "DESTINATIONS").text != "variant") {
        destinations = command.integer(next, "DESTINATIONS");
        if (destinations < 0)
            command.fail("publish: DESTINATIONS is a set of bits, not negative");
        ++next;
    }
    long long variant = 3;
    if (command.hasArgument(next)) {
        if (command.argument(next, "variant").text != "variant")
            command.fail("publish: unexpected \"" + command.argument(next, "").text + "\"; usage: " + usage);
        variant = command.integer(next + 1, "variant");
        next += 2;
    }
    // Anything left at this point follows a complete variant pair, as in "publish ID TITLE MESSAGE
    // variant 2 6".
    if (command.hasArgument(next))
        command.fail(std::string("publish: too many arguments; usage: ") + usage);
    if (variant == 3) {
        // Checked before the cast, which would otherwise silently drop the upper bits and publish
        // to other destinations than those asked for.
        if (destinations > std::numeric_limits<std::uint32_t>::max())
            command.fail("publish: variant 3 takes DESTINATIONS of 32 bits");
        m_host.bulletinServer()->publish(bulletin, static_cast<std::uint32_t>(destinations), false);
    } else if (variant == 2) {
        m_host.bulletinServer()->publish(bulletin, static_cast<std::uint64_t>(destinations));
    } else {
        command.fail("publish: variant is 2 or 3");
    }
    // Waits for the server in real time, not virtual time, so the effects of publishing are there
    // before perform runs the loop and the next command starts. A timeout is thrown as a
    // runtime_error, not a ScriptError, because the script line itself is not at fault.
    if (!m_host.bulletinServer()->waitUntilIdle(std::chrono::seconds(10)))
        throw std::runtime_error("the bulletin server did not finish publishing within 10 seconds");
}

void Simulator::lock(const Command& command) {
    command.expectArguments(0, 0, "lock");
    m_host.lockScreenManager()->lock();
}

void Simulator::unlock(const Command& command) {
    command.expectArguments(0, 0, "unlock");
    m_host.lockScreenManager()->unlock();
}

void Simulator::dim(const Command& command) {
    command.expectArguments(0, 0, "dim");
    m_host.lockScreenManager()->dim();
}

void Simulator::backlight(const Command& command) {
    command.expectArguments(1, 1, "backlight on|off");
    m_host.backlightController()->setScreenIsOn(command.choice(0, "on", "off"));
}

void Simulator::dnd(const Command& command) {
    command.expectArguments(1, 1, "dnd on|off");
    m_host.dndState()->setActive(command.choice(0, "on", "off"));
    // SpringBoard looks at the state when it changes.
    m_host.dndState()->query();
}

void Simulator::watch(const Command& command) {
    command.expectArguments(1, 1, "watch on|off");
    m_host.state().setWatchConnected(command.choice(0, "on", "off"));
}

// Without an argument the button itself is pressed. The two named forms go through the application
// instead, and completion passes a callback whose log line shows in the output that it was run.
void Simulator::home(const Command& command) {
    command.expectArguments(0, 1, "home [simulated|completion]");
    if (!command.hasArgument(0)) {
        m_host.homeButton()->press();
        return;
    }
    const std::string& kind = command.argument(0, "").text;
    if (kind == "simulated")
        m_host.application()->simulateHomeButtonPress();
    else if (kind == "completion")
        m_host.application()->simulateHomeButtonPress(
            [] { foundation::nslog("home button completion ran"); });
    else
        command.fail("home: expected simulated or completion, not \"" + kind + "\"");
}

void Simulator::menu(const Command& command) {
    command.expectArguments(0, 0, "menu");
    runtime::send(m_host.application(), "_handleMenuButtonEvent");
}

// Reports a lift-to-wake transition through the selector that matches the arguments: "lift 2" uses
// the form without orientation, "lift 2 orientation 1" the form with it.
void Simulator::lift(const Command& command) {
    command.expectArguments(1, 3, "lift N [orientation O]");
    const std::int64_t transition = command.integer(0, "N");
    const bool withOrientation = command.hasArgument(1);
    std::int64_t orientation = 0;
    if (withOrientation) {
        if (command.argument(1, "").text != "orientation")
            command.fail("lift: expected orientation O after N");
        orientation = command.integer(2, "orientation O");
    }
    const runtime::Selector selector = withOrientation
                                           ? "liftToWakeController:didObserveTransition:deviceOrientation:"
                                           : "liftToWakeController:didObserveTransition:";
    const auto& manager = m_host.liftToWakeManager();
    // The manager's class decides which form exists, so it is asked before anything is sent. A
    // script written for the other form then ends with a message that names the form to write.
    if (!manager->runtimeClass()->respondsTo(selector))
        command.fail(withOrientation
                         ? "lift: this system reports lift-to-wake without orientation; write lift N"
                         : "lift: this system reports lift-to-wake with orientation; write lift N "
                           "orientation O");
    // The selector's first argument is a controller. A bare object fills that place, and the
    // transition and orientation carry the information.
    runtime::id controller = std::make_shared<runtime::Object>(runtime::Object::objectClass());
    if (withOrientation)
        runtime::send(manager, selector, controller, transition, orientation);
    else
        runtime::send(manager, selector, controller, transition);
}

void Simulator::tap(const Command& command) {
    command.expectArguments(2, 2, "tap X Y");
    m_host.application()->sendTap({command.number(0, "X"), command.number(1, "Y")});
}

void Simulator::clear(const Command& command) {
    command.expectArguments(0, 0, "clear");
    // A fresh cell is made for each press and dropped afterwards; no cell is looked up on the
    // screen.
    std::make_shared<NCNotificationListCell>()->pressClearButton();
}

void Simulator::idle(const Command& command) {
    command.expectArguments(0, 0, "idle");
    m_host.lockScreenManager()->idleTimerExpired();
}

// Puts one yes-or-no question to the host and prints the reply as 1 or 0, for example "answer
// locked 1". lift-event is more than a look at the state: it delivers an event to the manager and
// prints what that returned.
void Simulator::ask(const Command& command) {
    command.expectArguments(1, 1, "ask can-turn-on-display|lift-event|dnd|locked");
    const std::string& what = command.argument(0, "WHAT").text;
    bool answer = false;
    if (what == "can-turn-on-display") {
        // The options are built with the opposite of the watch flag, so the watch command is what
        // changes this answer.
        auto options = std::make_shared<NCNotificationOptions>(!m_host.state().watchConnected());
        answer = runtime::send<bool>(options, "canTurnOnDisplay");
    } else if (what == "lift-event") {
        answer = m_host.liftToWakeManager()->deliverEvent();
    } else if (what == "dnd") {
        answer = m_host.dndState()->query();
    } else if (what == "locked") {
        answer = runtime::send<bool>(m_host.application(), "isLocked");
    } else {
        command.fail("ask: unknown question \"" + what +
                     "\"; ask can-turn-on-display, lift-event, dnd or locked");
    }
    print("answer " + StateLine::quoted(what) + (answer ? " 1" : " 0"));
}

// Changes one key by reading the whole settings file, setting the key and writing everything back,
// which keeps the other keys.
void Simulator::setting(const Command& command) {
    command.expectArguments(1, 2, "setting KEY [VALUE]");
    const scenario::Word& key = command.argument(0, "KEY");
    if (key.isNil() || key.isNull() || key.text.empty())
        command.fail("setting: needs a key");
    Value settings = foundation::PropertyList::readDictionary(settingsPath);
    // Whatever is not a dictionary is replaced by an empty one, so the first setting command can
    // create the file.
    if (!settings.isDictionary())
        settings = Value(Value::Dictionary{});
    // The order of the tests below decides the type. Quoted text is tested first, so "yes" in
    // quotes stays a string while a bare yes becomes a boolean; a bare 12 becomes a number, and
    // other bare words become strings. With no VALUE, or with a bare nil, value keeps its default
    // state.
    Value value;
    if (command.hasArgument(1)) {
        const scenario::Word& word = command.argument(1, "VALUE");
        if (word.isNull())
            command.fail("setting: a property list holds no null");
        if (word.quoted)
            value = Value(word.text);
        else if (word.text == "yes" || word.text == "no")
            value = Value(word.text == "yes");
        else if (auto number = asNumber(word.text))
            value = Value(*number);
        else if (!word.isNil())
            value = Value(word.text);
    }
    settings.setObject(std::move(value), key.text);
    // Written atomically, so a reader of the file finds the old settings or the new ones, not a
    // half-written mix.
    if (!foundation::PropertyList::write(settingsPath, settings, foundation::PropertyList::Atomically::Yes))
        command.fail("setting: cannot write the settings file");
}

void Simulator::defaults(const Command& command) {
    command.expectArguments(2, 2, "defaults KEY yes|no");
    const std::string& key = command.argument(0, "KEY").text;
    if (key.empty())
        command.fail("defaults: needs a key");
    // Goes to the process's standard defaults domain, not to the property list that setting edits.
    foundation::UserDefaults::standard().setBool(command.choice(1, "yes", "no"), key);
}

void Simulator::provider(const Command& command) {
    command.expectArguments(0, 0, "provider");
    m_host.lockScreenManager()->addIdleTimerProvider();
}

void Simulator::state(const Command& command) {
    command.expectArguments(0, 0, "state");
    print(StateLine::describe(m_host));
}

// Draws the phone as it is now into one PNG file. screen() may have hidden the home-screen window,
// so the window is shown again before a failed write is reported; otherwise the error would leave
// it hidden.
void Simulator::snapshot(const Command& command) {
    command.expectArguments(1, 1, "snapshot FILE.png");
    const std::string& file = command.argument(0, "FILE").text;
    const bool written = screen().snapshot(file);
    m_host.homeScreenWindow()->setHidden(false);
    if (!written)
        command.fail("snapshot: cannot write \"" + file + "\"");
}

// Draws evenly spaced frames while virtual time runs, and ends exactly SECONDS after it began. For
// 2 seconds at 30 frames a second it writes 60 files, the first at the start and the last 59/60 of
// the way through.
void Simulator::record(const Command& command) {
    command.expectArguments(2, 3, "record DIR SECONDS [FPS]");
    const std::string& folder = command.argument(0, "DIR").text;
    const double seconds = command.number(1, "SECONDS");
    const double framesPerSecond = command.hasArgument(2) ? command.number(2, "FPS") : 30;
    if (seconds < 0)
        command.fail("record: time only moves forward");
    if (seconds > maximumStep)
        command.fail("record: at most 1000000 seconds at a time");
    if (framesPerSecond <= 0 || framesPerSecond > maximumFramesPerSecond)
        command.fail("record: FPS is more than 0 and at most 240");
    // Rounded to whole frames and compared with the limit while still a double, before the
    // conversion to long. A very short recording can round to 0 frames: 0.01 seconds at 30 is 0.3.
    // It then writes no file but still moves time.
    const double frameCount = std::round(seconds * framesPerSecond);
    if (frameCount > maximumFrames)
        command.fail("record: at most 100000 frames");
    std::error_code error;
    // An existing folder is accepted and its files stay, except that frames with the same names
    // are written again.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error))
        command.fail("record: cannot make the folder \"" + folder + "\"");

    const dispatch::Nanoseconds start = loop().now();
    const dispatch::Nanoseconds length = dispatch::Clock::fromSeconds(seconds);
    const long frames = static_cast<long>(frameCount);
    for (long frame = 0; frame < frames; ++frame) {
        // Frame times from the start, so that no rounding adds up.
        loop().runUntil(start +
                        static_cast<dispatch::Nanoseconds>(double(length) * double(frame) / double(frames)));
        // Numbers start at 1 and are padded to five digits, so names sort in frame order. The
        // limit of 100000 gives six digits and still fits the buffer.
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05ld.png", frame + 1);
        const fs::path file = fs::path(folder) / name;
        const bool written = screen().snapshot(file.string());
        m_host.homeScreenWindow()->setHidden(false);
        if (!written)
            command.fail("record: cannot write \"" + file.string() + "\"");
    }
    // The last frame lies before the end, so the remaining time has to be run here. With no frames
    // this call covers the whole length.
    loop().runUntil(start + length);
}

// Matches the compositor to the phone's present state and returns it, ready to draw. It has to be
// called again for each picture. A dark screen is tested first, so a phone that is both locked and
// dark is drawn as off.
render::Compositor& Simulator::screen() {
    if (!m_host.backlightController()->screenIsOn())
        m_compositor.setUnderlay(render::Underlay::Off);
    else if (runtime::send<bool>(m_host.application(), "isLocked"))
        m_compositor.setUnderlay(render::Underlay::LockScreen);
    else
        m_compositor.setUnderlay(render::Underlay::HomeScreen);
    // The lock screen covers the home screen's windows, the what's-new sheet among them; the
    // callers show the window again once the frame is drawn.
    m_host.homeScreenWindow()->setHidden(m_compositor.underlay() != render::Underlay::HomeScreen);

    // Decoding PNG files for each frame of a recording would be wasteful, so icons are rebuilt
    // only when this list differs from the one last drawn. The comparison covers identifiers, icon
    // paths and their order.
    std::vector<std::pair<std::string, std::string>> apps;
    for (const InstalledApp& app : m_host.state().apps())
        apps.emplace_back(app.bundleIdentifier, app.iconFile.string());
    if (apps != m_drawnApps) {
        std::vector<render::HomeScreenIcon> icons;
        for (const auto& [identifier, iconFile] : apps) {
            // The remainder gives one of 360 hues from 0 up to 359/360; a remainder of 90 gives
            // 0.25. It depends on the identifier alone, so an app keeps its colour between runs.
            const double hue = double(stableHash(identifier) % 360) / 360;
            icons.push_back({graphics::Bitmap::decodePNGFile(iconFile),
                             graphics::Color::colorWithHue(hue, 0.6, 0.85, 1)});
        }
        m_compositor.setHomeScreenIcons(std::move(icons));
        m_drawnApps = std::move(apps);
    }
    return m_compositor;
}

// Picks a sample icon by the identifier's hash. With 5 icons the index is 0 to 4, so several apps
// can share one, and adding or removing sample files can change the choice.
fs::path Simulator::defaultIcon(const std::string& bundleIdentifier) const {
    // Also keeps the remainder below from dividing by zero.
    if (m_sampleIcons.empty())
        return {};
    return m_sampleIcons[stableHash(bundleIdentifier) % m_sampleIcons.size()];
}
