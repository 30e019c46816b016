/*
 * Builds the surroundings the window tests run in: a temporary phone file system, a run loop and
 * screen at their starting state, an application whose lock state a test sets, and a recorder for
 * the window's two notifications. A test writes settings and animations, makes a window, advances
 * the virtual clock and reads back the posts and the icon requests. Much of this is process-wide,
 * so SetUp must run before anything touches it and TearDown must undo it. Icons come from fake
 * host classes, registered under the names the window code looks up.
 */
#include "WindowFixture.h"

#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/runtime/Runtime.h"
#include "platform/springboard/SBIconImageInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "tests/support/LockStateApplication.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Keeps the names of received notifications in order of arrival, repeats included.
class NotificationRecorder : public runtime::Object {
  public:
    static runtime::Class* objcClass() {
        static runtime::Class* const cls = [] {
            runtime::Class* c =
                runtime::registerClass("TestNotificationRecorder", runtime::Object::objectClass());
            c->replaceMethod("record:",
                             runtime::Imp::of([](const runtime::id& self, const runtime::id& note) {
                                 // The runtime hands the argument over as a plain id, so record:
                                 // may only be registered where a Notification is sent.
                                 auto notification = std::static_pointer_cast<foundation::Notification>(note);
                                 std::static_pointer_cast<NotificationRecorder>(self)->posts.push_back(
                                     notification->name());
                             }));
            return c;
        }();
        return cls;
    }
    NotificationRecorder() : runtime::Object(objcClass()) {}
    std::vector<std::string> posts;
};

// Builds a Lottie animation on a 100 by 100 canvas with three groups in one shape layer: a ring, a
// box and a dot. It lasts frames / frameRate seconds, so 120 frames at 60 play for 2 seconds.
// Nothing in it moves, which keeps its look the same at every frame.
std::string boxAnimationJson(int frames, int frameRate) {
    // In Lottie, "a":0 marks a property without keyframes, whose "k" is then the plain value.
    auto still = [](const std::string& value) { return R"({"a":0,"k":)" + value + "}"; };
    // A transform that changes nothing: no offset or rotation, with scale and opacity at 100
    // percent.
    std::string transform = R"({"ty":"tr","p":)" + still("[0,0]") + R"(,"a":)" + still("[0,0]") + R"(,"s":)" +
                            still("[100,100]") + R"(,"r":)" + still("0") + R"(,"o":)" + still("100") + "}";
    // The transform follows the shapes, as Lottie expects the group's own transform at the end of
    // its items.
    auto group = [&](const std::string& name, const std::string& items) {
        return R"({"ty":"gr","nm":")" + name + R"(","it":[)" + items + "," + transform + "]}";
    };
    std::string white = still("[1,1,1,1]");
    // The layer moves the origin to (50, 50), so this 60 by 60 box covers 20 to 80 on both axes.
    std::string box =
        group("Box", R"({"ty":"rc","nm":"Box Rect","d":1,"s":)" + still("[60,60]") + R"(,"p":)" +
                         still("[0,0]") + R"(,"r":)" + still("0") + R"(},{"ty":"fl","nm":"Box Fill","c":)" +
                         white + R"(,"o":)" + still("100") + R"(,"r":1})");
    // Diameter 90 with a stroke of 4 reaches 45 + 2 = 47 from the centre, inside the canvas edge
    // at 50.
    std::string ring =
        group("Ring", R"({"ty":"el","nm":"Ring Ellipse","d":1,"s":)" + still("[90,90]") + R"(,"p":)" +
                          still("[0,0]") + R"(},{"ty":"st","nm":"Ring Stroke","c":)" + white + R"(,"o":)" +
                          still("100") + R"(,"w":)" + still("4") + R"(,"lc":1,"lj":1})");
    // Offset (40, -40) from the centre puts the dot at (90, 10), near the top right corner and
    // clear of the ring.
    std::string dot =
        group("Dot", R"({"ty":"el","nm":"Dot Ellipse","d":1,"s":)" + still("[10,10]") + R"(,"p":)" +
                         still("[40,-40]") + R"(},{"ty":"fl","nm":"Dot Fill","c":)" + white + R"(,"o":)" +
                         still("100") + R"(,"r":1})");
    std::ostringstream json;
    json
        << R"({"v":"5.7.4","fr":)" << frameRate << R"(,"ip":0,"op":)" << frames
        << R"(,"w":100,"h":100,"nm":"box","ddd":0,"assets":[],"layers":[{"ddd":0,"ind":1,"ty":4,"nm":"Shapes","sr":1,"ks":{"o":)"
        << still("100") << R"(,"r":)" << still("0") << R"(,"p":)" << still("[50,50,0]") << R"(,"a":)"
        << still("[0,0,0]") << R"(,"s":)" << still("[100,100,100]") << R"(},"ao":0,"shapes":[)" << ring << ","
        << box << "," << dot << R"(],"ip":0,"op":)" << frames << R"(,"st":0,"bm":0}]})";
    return json.str();
}

void WindowFixture::SetUp() {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/vantorilex-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    foundation::PhoneFileSystem::setRoot(m_root);
    dispatch::RunLoop::main().reset();
    ui::Screen::main().reset();
    // A fixed version, so a test does not inherit one set by an earlier test.
    ui::Device::current().setSystemMajorVersion(13);
    // The sink gets a view, and storing it as a string keeps the text after the call.
    m_logSink = std::make_unique<foundation::Log::ScopedSink>(
        [this](std::string_view line) { m_log.emplace_back(line); });
    m_application = testing_support::LockStateApplication::install();
    // The centre does not keep its observers alive, so the fixture has to own the recorder.
    m_recorder = std::make_shared<NotificationRecorder>();
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(m_recorder, "record:", "vantorilexBegan", nullptr);
    center.addObserver(m_recorder, "record:", "vantorilexFinished", nullptr);
}

void WindowFixture::TearDown() {
    foundation::NotificationCenter::defaultCenter().removeObserver(m_recorder);
    // The fake icon classes hold lambdas that point at this fixture, so they must be gone before
    // it is destroyed.
    for (const char* name : {"SBIconController", "SBApplicationController", "SBApplicationIcon"})
        runtime::unregisterClass(name);
    ui::Application::setShared(nullptr);
    dispatch::RunLoop::main().reset();
    // The sink writes to m_log, so it is taken down while the fixture still exists.
    m_logSink.reset();
    foundation::PhoneFileSystem::setRoot("");
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

void WindowFixture::writePhoneFile(const std::string& phonePath, const std::string& contents) {
    fs::path path = foundation::PhoneFileSystem::resolve(phonePath);
    // An output stream creates the file but not its directories.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

void WindowFixture::writeSettings(const foundation::Value& settings) {
    // The directory call needs the resolved path, while PropertyList::write takes the phone path.
    fs::create_directories(
        fs::path(foundation::PhoneFileSystem::resolve(EWindow::settingsPath())).parent_path());
    // A fatal assertion leaves only this helper; the calling test carries on after recording the
    // failure.
    ASSERT_TRUE(foundation::PropertyList::write(EWindow::settingsPath(), settings,
                                                foundation::PropertyList::Atomically::Yes));
}

void WindowFixture::setSetting(const std::string& key, foundation::Value value) {
    // Reads the current settings, changes one key and writes all of them back, so earlier calls
    // keep their effect.
    foundation::Value settings = EWindow::settings();
    // Before the first write there may be no dictionary to change, so an empty one is started.
    if (!settings.isDictionary())
        settings = foundation::Value::dictionary();
    settings.setObject(std::move(value), key);
    writeSettings(settings);
}

// A responsive entry is a directory holding animation.json and a property list whose "colors"
// array lists the key paths. The returned path is the phone path, not the resolved one.
std::string WindowFixture::installResponsive(const std::string& name,
                                             const std::vector<std::string>& keyPaths, int frames) {
    std::string entry = "/Library/Vantorilex/[responsive] " + name;
    writePhoneFile(entry + "/animation.json", boxAnimationJson(frames));
    foundation::Value colors = foundation::Value::array();
    for (const std::string& keyPath : keyPaths)
        colors.addObject(keyPath);
    foundation::Value properties = foundation::Value::dictionary({{"colors", colors}});
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(foundation::PropertyList::write(entry + "/animation.plist", properties,
                                                foundation::PropertyList::Atomically::No));
    return entry;
}

// A static entry is the JSON file itself; the name may include directories, as in
// "particles/animation.json".
std::string WindowFixture::installStatic(const std::string& name, int frames) {
    std::string entry = "/Library/Vantorilex/" + name;
    writePhoneFile(entry, boxAnimationJson(frames));
    return entry;
}

std::shared_ptr<EWindow> WindowFixture::makeWindow() {
    return std::make_shared<EWindow>()->init();
}

void WindowFixture::setLocked(bool locked) {
    m_application->locked = locked;
}

namespace {

// Plays two parts: the shared lookup object uses icons and leaves image null, while an object it
// finds carries only image.
class FakeIconObject : public runtime::Object {
  public:
    explicit FakeIconObject(runtime::Class* cls) : runtime::Object(cls) {}
    std::map<std::string, std::shared_ptr<const graphics::Image>> icons;
    std::shared_ptr<const graphics::Image> image;
};

} // namespace

namespace {

// A class whose shared instance maps app identifiers to icons: `selector` answers, for a known
// identifier, a new object of the class holding that icon, and nil otherwise.
runtime::Class* registerIconLookup(const char* className, const char* selector, const std::string& bundleId,
                                   std::shared_ptr<const graphics::Image> icon) {
    runtime::Class* cls = runtime::registerClass(className, runtime::Object::objectClass());
    auto shared = std::make_shared<FakeIconObject>(cls);
    shared->icons[bundleId] = std::move(icon);
    // The method's own copy of the pointer keeps the shared instance alive, and each call returns
    // the same object.
    cls->setClassMethod("sharedInstance",
                        runtime::Imp::of([shared](const runtime::id&) { return runtime::id(shared); }));
    cls->replaceMethod(selector, runtime::Imp::of([cls](const runtime::id& self,
                                                        const std::string& identifier) -> runtime::id {
                           auto& icons = std::static_pointer_cast<FakeIconObject>(self)->icons;
                           auto it = icons.find(identifier);
                           if (it == icons.end())
                               return nullptr;
                           // The found object has the lookup's class, so a method added to that
                           // class, such as generateIconImageWithInfo:, also works on it.
                           auto found = std::make_shared<FakeIconObject>(cls);
                           found->image = it->second;
                           return found;
                       }));
    return cls;
}

} // namespace

void WindowFixture::installIconSource(const std::string& bundleId,
                                      std::shared_ptr<const graphics::Image> icon) {
    runtime::Class* controllerClass = registerIconLookup(
        "SBIconController", "expectedIconForDisplayIdentifier:", bundleId, std::move(icon));
    // The controller acts as its own model, so a lookup sent to the model reaches the selector
    // registered above.
    controllerClass->replaceMethod("model", runtime::Imp::of([](const runtime::id& self) { return self; }));
    controllerClass->replaceMethod("generateIconImageWithInfo:",
                                   runtime::Imp::of([this](const runtime::id& self, SBIconImageInfo info) {
                                       // The requested info is kept for the test to check; the
                                       // image comes back as installed, whatever size was asked
                                       // for.
                                       m_lastIconInfo = info;
                                       return std::static_pointer_cast<FakeIconObject>(self)->image;
                                   }));
}

// Here the icon takes two steps: the controller finds an application object holding the image, and
// an SBApplicationIcon made from it takes the image over.
void WindowFixture::installLegacyIconSource(const std::string& bundleId,
                                            std::shared_ptr<const graphics::Image> icon) {
    registerIconLookup("SBApplicationController", "applicationWithBundleIdentifier:", bundleId,
                       std::move(icon));
    runtime::Class* iconClass = runtime::registerClass("SBApplicationIcon", runtime::Object::objectClass());
    // Without this allocator the runtime would not know to create a FakeIconObject, which the
    // casts below depend on.
    iconClass->setAllocator([iconClass] { return std::make_shared<FakeIconObject>(iconClass); });
    iconClass->replaceMethod("initWithApplication:",
                             runtime::Imp::of([](const runtime::id& self, const runtime::id& application) {
                                 // Expects the application object returned by the lookup, since
                                 // its image is read directly.
                                 std::static_pointer_cast<FakeIconObject>(self)->image =
                                     std::static_pointer_cast<FakeIconObject>(application)->image;
                                 return self;
                             }));
    iconClass->replaceMethod("generateIconImage:",
                             runtime::Imp::of([this](const runtime::id& self, int format) {
                                 m_lastIconFormat = format;
                                 return std::static_pointer_cast<FakeIconObject>(self)->image;
                             }));
}

void WindowFixture::advance(double seconds) {
    // Seconds become whole nanoseconds with any remainder cut off, so 0.25 gives 250,000,000.
    dispatch::RunLoop::main().advanceBy(static_cast<dispatch::Nanoseconds>(seconds * 1e9));
}

// Counts from the start of the test, so a test interested in one call compares the numbers before
// and after it.
std::size_t WindowFixture::postsOf(const std::string& name) const {
    std::size_t count = 0;
    for (const std::string& post : m_recorder->posts)
        count += post == name;
    return count;
}

std::shared_ptr<const graphics::Image> solidIcon(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // 180 pixels at scale 3 make an icon of 60 by 60 points, fully opaque.
    return graphics::Image::imageWithBitmap(graphics::Bitmap::filled(180, 180, {red, green, blue, 255}), 3);
}
