/*
 * Runs the animation list page and its live preview. Loading the page fetches the shared overlay
 * window, hides it and adds a switch whose state flip records. A tap first goes through the base
 * list, then reveals the window, checks the chosen entry against a fresh folder listing and starts
 * the animation with the recorded backdrop choice. Leaving the page hides the window again.
 */
#include "VantorilexSettings/AnimationSelector.h"

#include "Vantorilex/EWindow.h"
#include "VantorilexSettings/AnimationCatalogue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/preferences/Specifier.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SplitViewController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

// The process's one overlay window, once a chooser has loaded; it outlives every chooser.
std::shared_ptr<EWindow> window;

} // namespace

// The static registers the class on the first call and later calls return the same pointer. The
// allocator makes runtime-created instances real AnimationSelector objects, which the unchecked
// cast in "flip:" depends on.
runtime::Class* AnimationSelector::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c =
            runtime::registerClass("AnimationSelector", preferences::ListItemsController::objcClass());
        c->setAllocator([] { return std::make_shared<AnimationSelector>(); });
        c->replaceMethod("flip:", runtime::Imp::of([](const runtime::id& self, const runtime::id& sender) {
                             std::static_pointer_cast<AnimationSelector>(self)->flip(sender);
                         }));
        return c;
    }();
    return cls;
}

AnimationSelector::AnimationSelector(runtime::Class* cls) : ListItemsController(cls) {}

void AnimationSelector::viewDidLoad() {
    ListItemsController::viewDidLoad();
    foundation::nslog("[Tovik] It worked!");
    window = EWindow::sharedWindow();
    if (auto split = splitViewController())
        split->view()->addSubview(window);
    // Stays in the view hierarchy but transparent, so the list remains visible until a row is
    // tapped.
    if (window)
        window->setAlpha(0.0);
    // Agrees with the new switch below, which starts off and reports only changes.
    m_previewWithBlackout = false;

    auto blackoutSwitch = std::make_shared<ui::Switch>();
    blackoutSwitch->initWithFrame(graphics::Rect{});
    blackoutSwitch->addTarget(self(), "flip:", ui::ControlEvent::ValueChanged);
    blackoutSwitch->setTintColor(graphics::Color::blackColor());
    blackoutSwitch->setOnTintColor(graphics::Color::blackColor());
    navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(blackoutSwitch));
}

// A sender that is not a switch leaves the recorded choice as it was. The new state takes effect
// at the next tap on a row, not in a preview already running.
void AnimationSelector::flip(const runtime::id& sender) {
    if (auto blackoutSwitch = std::dynamic_pointer_cast<ui::Switch>(sender))
        m_previewWithBlackout = blackoutSwitch->isOn();
}

void AnimationSelector::viewWillDisappear(bool animated) {
    ListItemsController::viewWillDisappear(animated);
    // The window outlives this page, so without this it would stay visible over whatever screen
    // comes next.
    if (window)
        window->setAlpha(0.0);
}

void AnimationSelector::tableViewDidSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) {
    // Goes first so that the list's own handling of the tap takes place even when there is no
    // window and the preview is skipped.
    ListItemsController::tableViewDidSelectRowAtIndexPath(tableView, indexPath);
    if (!window)
        return;
    window->setAlpha(1.0);

    // NOTE: the row's own value is previewed, the one the list stored, and only while the folder
    // still holds it: a fresh listing's row i can name another entry once the folder has changed.
    foundation::Value entries = animationValues();
    // Clamped before the unsigned cast, which would turn row -1 into a huge index. The lookup then
    // uses row 0, and the test on indexPath.row below discards the result.
    std::size_t row = static_cast<std::size_t>(std::max<std::int64_t>(indexPath.row, 0));
    const foundation::Value& chosen =
        specifier() ? specifier()->values().objectAtIndex(row) : foundation::Value();
    if (!chosen.isString() || indexPath.row < 0)
        return;
    const auto& listed = entries.arrayValue();
    if (std::find(listed.begin(), listed.end(), chosen) == listed.end())
        return;

    // Needs the raw entry name with its ending: "pulse.json" becomes
    // "/Library/Vantorilex/pulse.json", whereas the display title "pulse" would name no such file.
    window->setAnimationPath(foundation::format("/Library/Vantorilex/%@", chosen));
    window->showWithBlackout(m_previewWithBlackout, "com.apple.MobileSMS", true);
}

// Turns the nil of an unreadable folder into an empty array, so the search in the tap handler
// simply finds nothing and no preview starts.
foundation::Value AnimationSelector::animationValues() {
    foundation::Value values = AnimationCatalogue::values();
    return values.isNil() ? foundation::Value::array() : values;
}
