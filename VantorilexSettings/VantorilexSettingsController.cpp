/*
 * Serves the settings pane's root page. The runtime reaches it through selectors registered in
 * objcClass, which forward to the C++ methods. Reading and writing a setting both go through
 * initDictionaryWithFile, which turns a specifier's "defaults" name into a full path and loads
 * that file; nothing is cached between calls. The buttons either ask for confirmation before a
 * respring, open an address from the bundle's link list or show an alert about submitting
 * animations.
 */
#include "VantorilexSettings/VantorilexSettingsController.h"

#include "VantorilexSettings/AnimationCatalogue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Spawn.h"
#include "platform/preferences/Specifier.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

constexpr const char* preferencesFolder = "/var/mobile/Library/Preferences";

// Unchecked, so it may be used only on the self of a method registered for this class, whose
// allocator creates that type.
std::shared_ptr<VantorilexSettingsController> asController(const runtime::id& self) {
    return std::static_pointer_cast<VantorilexSettingsController>(self);
}

// Checked, because the object comes from the caller: a nil or foreign object becomes null, which
// the getter and the setter both turn away at their start.
std::shared_ptr<preferences::Specifier> asSpecifier(const runtime::id& object) {
    return std::dynamic_pointer_cast<preferences::Specifier>(object);
}

} // namespace

// Registers the class once and gives it the selectors by which lists and buttons call it. A method
// renamed in C++ keeps working, but a selector string changed here must also change wherever it is
// named, as "confirmRespring:" is in viewDidLoad.
runtime::Class* VantorilexSettingsController::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c =
            runtime::registerClass("VantorilexSettingsController", preferences::ListController::objcClass());
        c->setAllocator([] { return std::make_shared<VantorilexSettingsController>(); });
        c->replaceMethod("getValueForSpecifier:",
                         runtime::Imp::of([](const runtime::id& self, const runtime::id& specifier) {
                             return foundation::Value(
                                 asController(self)->getValueForSpecifier(asSpecifier(specifier)));
                         }));
        c->replaceMethod("setValue:forSpecifier:",
                         runtime::Imp::of([](const runtime::id& self, foundation::Value value,
                                             const runtime::id& specifier) {
                             asController(self)->setValue(value, asSpecifier(specifier));
                         }));
        c->replaceMethod("animationTitles", runtime::Imp::of([](const runtime::id& self) {
                             return asController(self)->animationTitles();
                         }));
        c->replaceMethod("animationValues", runtime::Imp::of([](const runtime::id& self) {
                             return asController(self)->animationValues();
                         }));
        using Action = void (VantorilexSettingsController::*)(const runtime::id&);
        // These five methods share one signature, so a single forwarding block serves them all. It
        // captures the member pointer by value because the loop variable is gone by the time a
        // button is tapped.
        for (auto [selector, action] :
             {std::pair<const char*, Action>{"followOnTwitter:",
                                             &VantorilexSettingsController::followOnTwitter},
              {"followDorvanOnTwitter:", &VantorilexSettingsController::followDorvanOnTwitter},
              {"submitAnimation:", &VantorilexSettingsController::submitAnimation},
              {"makeDonation:", &VantorilexSettingsController::makeDonation},
              {"confirmRespring:", &VantorilexSettingsController::confirmRespring}}) {
            c->replaceMethod(selector,
                             runtime::Imp::of([action](const runtime::id& self, const runtime::id& sender) {
                                 (asController(self).get()->*action)(sender);
                             }));
        }
        // Registered apart from the loop because it takes no sender and so does not fit the Action
        // type.
        c->replaceMethod("respring",
                         runtime::Imp::of([](const runtime::id& self) { asController(self)->respring(); }));
        return c;
    }();
    return cls;
}

VantorilexSettingsController::VantorilexSettingsController(runtime::Class* cls) : ListController(cls) {}

std::shared_ptr<VantorilexSettingsController> VantorilexSettingsController::init() {
    ListController::init();
    return std::static_pointer_cast<VantorilexSettingsController>(self());
}

void VantorilexSettingsController::viewDidLoad() {
    ListController::viewDidLoad();
    // The button holds the selector as text, which has to match the name registered in objcClass.
    navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
        "Respring", ui::BarButtonItemStyle::Plain, self(), "confirmRespring:"));
    table()->setKeyboardDismissMode(ui::TableView::KeyboardDismissMode::OnDrag);
}

// Loads the list on the first request and returns the stored vector afterwards, so callers keep
// getting the same specifier objects. Passing self() makes this controller the target of the
// cells.
const std::vector<std::shared_ptr<preferences::Specifier>>& VantorilexSettingsController::specifiers() {
    if (!_specifiers)
        _specifiers = loadSpecifiersFromPlistName("VantorilexSettings", self());
    return *_specifiers;
}

// Rewrites name in place, so callers must pass a variable they can afford to change and can then
// use it as the path to write. "com.example.app" becomes
// "/var/mobile/Library/Preferences/com.example.app.plist", and "/tmp/app" becomes
// "/tmp/app.plist".
foundation::Value VantorilexSettingsController::initDictionaryWithFile(std::string& name, bool) {
    if (name.starts_with("/"))
        name = foundation::format("%@.plist", name);
    else
        name = foundation::format("%@/%@.plist", preferencesFolder, name);
    // Tested before reading so that a file not yet created gives an empty dictionary, which
    // setValue can fill and write. A file that exists but cannot be read as a dictionary stays
    // distinct as nil.
    if (!foundation::PhoneFileSystem::fileExists(name))
        return foundation::Value::dictionary();
    return foundation::PropertyList::readDictionary(name);
}

// Looks in the settings file first and falls back to two fixed texts for particular keys. Any
// other key without a stored value yields nothing.
std::optional<std::string>
VantorilexSettingsController::getValueForSpecifier(const std::shared_ptr<preferences::Specifier>& specifier) {
    if (!specifier)
        return std::nullopt;
    const foundation::Value& key = specifier->propertyForKey("key");
    if (std::optional<std::string> path = specifier->propertyForKey("defaults").optionalString()) {
        foundation::Value settings = initDictionaryWithFile(*path, false);
        // A key that is not text skips the lookup and counts as not found.
        const foundation::Value& stored = key.isString() ? settings[key.stringValue()] : foundation::Value();
        if (!stored.isNil()) {
            // Whatever type is stored, the caller receives text: a stored number 5 comes back as
            // "5".
            std::string text = stored.description();
            foundation::nslog("read key '%@' with value '%@' from plist '%@'", key, text, *path);
            return text;
        }
        foundation::nslog("key '%@' not found in plist '%@'", key, *path);
    }
    // Reached both when the specifier names no file and when the file lacks the key, so a stored
    // value takes precedence over these texts.
    std::string name = key.stringValue();
    if (key.isString() && name == "TextExample")
        return "Go Red Sox!";
    if (key.isString() && name == "mode")
        return "ValueOfAnExampleSetting";
    return std::nullopt;
}

// Reads the whole file, changes one key and writes the whole file back. With a file holding a = 1
// and b = 2, setting b to 3 writes a = 1 and b = 3. The file is read afresh here, so changes made
// to it since the pane opened are kept.
void VantorilexSettingsController::setValue(const foundation::Value& value,
                                            const std::shared_ptr<preferences::Specifier>& specifier) {
    if (!specifier)
        return;
    const foundation::Value& key = specifier->propertyForKey("key");
    foundation::nslog("[Tovik] Setting value for %@", key);
    // Without a file name there is nowhere to store the value, so the call ends here.
    std::optional<std::string> path = specifier->propertyForKey("defaults").optionalString();
    if (!path)
        return;
    foundation::Value settings = initDictionaryWithFile(*path, true);
    // NOTE: an unreadable file is left as it is, and so is the file when the cell brought no key
    // or no value: rewriting it would lose every other setting.
    if (settings.isDictionary() && key.isString() && !value.isNil()) {
        settings.setObject(value, key.stringValue());
        // An atomic write replaces the file in one step, so a reader sees either the old contents
        // or the new, not a half-written file.
        foundation::PropertyList::write(*path, settings, foundation::PropertyList::Atomically::Yes);
    }
    foundation::nslog("[Tovik] saved key '%@' with value '%@' to plist '%@'", key, value, *path);
}

// Values and titles come from separate folder listings and are matched by position: entry i of one
// belongs to entry i of the other as long as the folder does not change between the two calls.
foundation::Value VantorilexSettingsController::animationValues() {
    return AnimationCatalogue::values();
}

foundation::Value VantorilexSettingsController::animationTitles() {
    return AnimationCatalogue::titles();
}

// Only puts up the question; the restart happens in the handler of the destructive button. Cancel
// has no handler because closing the alert is all it needs to do.
void VantorilexSettingsController::confirmRespring(const runtime::id&) {
    auto alert = ui::AlertController::alertControllerWithTitle("Alert", "Are you sure you want to respring?",
                                                               ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::actionWithTitle("Cancel", ui::AlertActionStyle::Cancel, nullptr));
    // The handler holds this shared pointer, so the controller is still alive when the button is
    // tapped, even if the page has gone.
    auto controller = std::static_pointer_cast<VantorilexSettingsController>(self());
    alert->addAction(ui::AlertAction::actionWithTitle(
        "Respring", ui::AlertActionStyle::Destructive,
        [controller](const std::shared_ptr<ui::AlertAction>&) { controller->respring(); }));
    presentViewController(alert, true, nullptr);
}

// The argument list begins with the program's own name, as argv[0] does by convention;
// "backboardd" is the actual argument. Ending that process takes SpringBoard down with it, and the
// system starts both again.
void VantorilexSettingsController::respring() {
    foundation::spawn("/usr/bin/killall", {"killall", "backboardd"});
}

// Reads the list from the bundle at each call. An entry that is absent, not text or empty gives
// nothing, so callers have a single case to handle.
std::optional<std::string> VantorilexSettingsController::link(const std::string& name) const {
    foundation::Value links = foundation::PropertyList::readDictionary(bundlePath() + "/Links.plist");
    const foundation::Value& address = links[name];
    if (!address.isString() || address.stringValue().empty())
        return std::nullopt;
    return address.stringValue();
}

// When the list has no usable address under this name, the tap does nothing.
void VantorilexSettingsController::openLink(const std::string& name) {
    if (std::optional<std::string> address = link(name))
        ui::Application::shared()->openURL(*address);
}

void VantorilexSettingsController::followOnTwitter(const runtime::id&) {
    openLink("profile");
}

void VantorilexSettingsController::followDorvanOnTwitter(const runtime::id&) {
    openLink("secondProfile");
}

void VantorilexSettingsController::makeDonation(const runtime::id&) {
    openLink("donation");
}

void VantorilexSettingsController::submitAnimation(const runtime::id&) {
    // The fallback wording keeps the sentence in the alert readable when the list has no
    // "submission" entry.
    std::string address = link("submission").value_or("the address in the pane's links");
    std::string message =
        foundation::format("Please e-mail your animation as an .aep file to %@.", address) +
        "\n\nTry to keep it as simple as possible, because the renderer can be picky. "
        "Expressions and Effects are unsupported.\n\n Shoot me an email or tweet if you have "
        "any questions!";
    auto alert = ui::AlertController::alertControllerWithTitle("Submit Animations", message,
                                                               ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::actionWithTitle("Ok", ui::AlertActionStyle::Default, nullptr));
    // NOTE: once the preview's overlay window exists it is the key window, and it has no root
    // controller; the pane itself then presents the alert, so that it is not lost.
    std::shared_ptr<ui::ViewController> presenter;
    // Either step can come back empty, no key window or no root controller, and both lead to the
    // fallback below.
    if (auto window = ui::Application::shared()->keyWindow())
        presenter = window->rootViewController();
    if (!presenter)
        presenter = std::static_pointer_cast<ui::ViewController>(self());
    presenter->presentViewController(alert, true, nullptr);
}
