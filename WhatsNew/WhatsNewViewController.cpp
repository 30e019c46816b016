/*
 * Builds a sheet listing the changes in one version of a product and records in the user defaults
 * that it was shown. The class is registered with the runtime once, and its handlers turn messages
 * sent by selector name into calls of the C++ members, which is how the table, buttons and swipe
 * reach the sheet. initWithArray must store the data first, because viewDidLoad copies the name
 * and version into labels. viewDidLoad makes the subviews, and viewWillLayoutSubviews then places
 * those created with empty frames. Leaving by any control ends in a dismissal, with the seen
 * marker written by pressed or viewDidDisappear.
 */
#include "WhatsNew/WhatsNewViewController.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/SystemColor.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

using runtime::id;
using runtime::Imp;

// Shared by the "Close" title and the fill of the "Let's Go!" button, so a change here recolours
// both.
const graphics::Color accentBlue = graphics::Color::colorWithRed(0, 0.64, 1, 1);

// The cast is unchecked. It holds because the handlers using it are registered only on this class,
// so self is a sheet.
WhatsNewViewController& sheetOf(const id& self) {
    return static_cast<WhatsNewViewController&>(*self);
}

// Gives null for a null object or one that is not a table; of the members receiving the result,
// only cellForRowAtIndexPath looks at it, and it copes with null.
std::shared_ptr<ui::TableView> asTable(const id& object) {
    return std::dynamic_pointer_cast<ui::TableView>(object);
}

} // namespace

runtime::Class* WhatsNewViewController::objcClass() {
    // The static local runs the lambda on the first call only, so the class is registered once and
    // later calls return the same pointer.
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("WhatsNewViewController", ui::ViewController::objcClass());
        c->replaceMethod("numberOfSectionsInTableView:", Imp::of([](const id& self, const id& table) -> long {
                             return sheetOf(self).numberOfSectionsInTableView(asTable(table));
                         }));
        c->replaceMethod("tableView:numberOfRowsInSection:",
                         Imp::of([](const id& self, const id& table, long section) -> long {
                             return sheetOf(self).tableView(asTable(table), section);
                         }));
        c->replaceMethod("tableView:heightForRowAtIndexPath:",
                         Imp::of([](const id& self, const id& table, ui::IndexPath path) -> double {
                             return sheetOf(self).heightForRowAtIndexPath(asTable(table), path);
                         }));
        c->replaceMethod("tableView:cellForRowAtIndexPath:",
                         Imp::of([](const id& self, const id& table, ui::IndexPath path) -> id {
                             return sheetOf(self).cellForRowAtIndexPath(asTable(table), path);
                         }));
        // These four action names must match, colon included, the strings viewDidLoad passes to
        // addTarget and to the swipe recognizer; the compiler cannot check them.
        c->replaceMethod("pressed:",
                         Imp::of([](const id& self, const id& sender) { sheetOf(self).pressed(sender); }));
        c->replaceMethod("up:", Imp::of([](const id& self, const id& sender) { sheetOf(self).up(sender); }));
        c->replaceMethod("down:",
                         Imp::of([](const id& self, const id& sender) { sheetOf(self).down(sender); }));
        c->replaceMethod("close:",
                         Imp::of([](const id& self, const id& sender) { sheetOf(self).close(sender); }));
        return c;
    }();
    return cls;
}

WhatsNewViewController::WhatsNewViewController(runtime::Class* cls) : ViewController(cls) {}

std::shared_ptr<WhatsNewViewController>
WhatsNewViewController::initWithArray(foundation::Value changes, std::string version, std::string name) {
    // A failed init returns null before any of the three values is stored.
    if (!init())
        return nullptr;
    m_changes = std::move(changes);
    m_version = std::move(version);
    m_name = std::move(name);
    return std::static_pointer_cast<WhatsNewViewController>(self());
}

// For example, name "Berry" and version "1.2" give "Berry-1.2", so a new version has its own key
// and starts out unseen. It is static, so the key can be worked out without a sheet.
std::string WhatsNewViewController::whatsNewSeenKey(const std::string& name, const std::string& version) {
    return foundation::format("%@-%@", name, version);
}

// Writing true again under the same key changes nothing, so pressed followed by viewDidDisappear
// may both call this.
void WhatsNewViewController::markSeen() const {
    foundation::UserDefaults::standard().setBool(true, whatsNewSeenKey(m_name, m_version));
}

void WhatsNewViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto root = view();
    auto target = self();

    std::optional<graphics::Color> background;
    // systemBackgroundColor exists from iOS 13 on and follows light and dark mode; older systems
    // get plain white.
    if (ui::Device::current().systemMajorVersion() >= 13)
        background = runtime::sendClass<std::optional<graphics::Color>>(ui::SystemColor::objcClass(),
                                                                        "systemBackgroundColor");
    else
        background =
            runtime::sendClass<std::optional<graphics::Color>>(ui::SystemColor::objcClass(), "whiteColor");
    root->setBackgroundColor(background);

    auto closeButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    closeButton->setTitle("Close", ui::ControlStateValue::Normal);
    closeButton->setTitleColor(accentBlue, ui::ControlStateValue::Normal);
    // This fixed frame is final: viewWillLayoutSubviews does not touch the button, which is also
    // why no member keeps it.
    closeButton->setFrame({{16, 16}, {62, 32}});
    closeButton->addTarget(target, "close:", ui::ControlEvent::TouchUpInside);
    root->addSubview(closeButton);

    // The setter fills m_titleLabel, which the next lines dereference. The empty frame stands
    // until the first layout pass.
    setTitleLabel(std::make_shared<ui::Label>());
    m_titleLabel->setFrame({});
    m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
    // The line break in the text and the limit of two lines belong together: "Berry" shows as
    // "What's New in" above "Berry?".
    m_titleLabel->setText(foundation::format("What's New in\n%@?", m_name));
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setFont(ui::Font::boldSystemFont(30));
    root->addSubview(m_titleLabel);

    setVersionLabel(std::make_shared<ui::Label>());
    m_versionLabel->setFrame({});
    m_versionLabel->setTextAlignment(ui::TextAlignment::Center);
    m_versionLabel->setText(m_version);
    // The colour is asked for by name through the runtime and may come back empty; value_or then
    // supplies the direct one.
    m_versionLabel->setTextColor(
        runtime::sendClass<std::optional<graphics::Color>>(ui::SystemColor::objcClass(), "lightGrayColor")
            .value_or(ui::SystemColor::lightGrayColor()));
    m_versionLabel->setFont(ui::Font::systemFont(12));
    root->addSubview(m_versionLabel);

    setTableView(std::make_shared<ui::TableView>(graphics::Rect{}, ui::TableViewStyle::Plain));
    // The sheet answers the table's questions itself, through the selectors registered in
    // objcClass.
    m_tableView->setDelegate(target);
    m_tableView->setDataSource(target);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    root->addSubview(m_tableView);

    setCompletionButton(ui::Button::buttonWithType(ui::ButtonType::Custom));
    m_completionButton->setFrame({});
    m_completionButton->setBackgroundColor(accentBlue);
    m_completionButton->setTitle("Let's Go!", ui::ControlStateValue::Normal);
    m_completionButton->setCornerRadius(8);
    m_completionButton->setMasksToBounds(true);
    // Touching down dims the button, lifting outside restores it without leaving the sheet, and
    // lifting inside dismisses through pressed.
    m_completionButton->addTarget(target, "down:", ui::ControlEvent::TouchDown);
    m_completionButton->addTarget(target, "up:", ui::ControlEvent::TouchUpOutside);
    m_completionButton->addTarget(target, "pressed:", ui::ControlEvent::TouchUpInside);
    root->addSubview(m_completionButton);

    // A downward swipe sends the same action as the "Close" button.
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>(target, "close:");
    swipe->setDirection(ui::SwipeDirection::Down);
    root->addGestureRecognizer(swipe);
}

// Works from the root's current size, so a new layout pass adapts to a changed size. The order
// matters: the version label reads the title's frame, the table uses both heights, and the button
// reads the table's frame.
void WhatsNewViewController::viewWillLayoutSubviews() {
    ViewController::viewWillLayoutSubviews();
    auto root = view();
    // Each quantity is read again just before it is used, as the layout has always done.
    m_titleLabel->setFrame({{0, 0}, {root->frame().size.width, 120}});
    // For a root of 375 x 667 at the origin, a height of 120 centred on 80 spans 20 to 140. The
    // version label is then centred on 20 + 120 - 10 = 130 and spans 120 to 140, over the title's
    // lowest strip.
    m_titleLabel->setCenter({root->center().x, 80});
    m_versionLabel->setFrame({{0, 0}, {root->frame().size.width, 20}});
    m_versionLabel->setCenter(
        {root->center().x, m_titleLabel->frame().origin.y + m_titleLabel->frame().size.height - 10});
    // This adds heights, not positions: 120 + 20 = 140. It meets the labels' lower edge only
    // because the title's gap of 20 at the top equals the overlap of the two labels, so moving the
    // title's centre means adjusting this too.
    const double headerHeight = m_titleLabel->frame().size.height + m_versionLabel->frame().size.height;
    m_tableView->setFrame(
        {{0, headerHeight}, {root->frame().size.width, root->frame().size.height - headerHeight - 84}});
    // Continuing with 375 x 667, the table is 667 - 140 - 84 = 443 high and ends at 583. The
    // button starts at 591, is 343 wide and ends at 645; the reserved 84 is thus 8 above it, 54
    // for it and 22 below.
    m_completionButton->setFrame({{16, m_tableView->frame().size.height + m_tableView->frame().origin.y + 8},
                                  {root->frame().size.width - 32, 54}});
}

long WhatsNewViewController::numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>&) {
    return 1;
}

long WhatsNewViewController::tableView(const std::shared_ptr<ui::TableView>&, long) {
    return static_cast<long>(m_changes.count());
}

// Rows are sized from their content, which the details need since they may wrap over any number of
// lines.
double WhatsNewViewController::heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>&, ui::IndexPath) {
    return ui::TableViewAutomaticDimension;
}

std::shared_ptr<ui::TableViewCell>
WhatsNewViewController::cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                              ui::IndexPath indexPath) {
    std::shared_ptr<ui::TableViewCell> cell =
        tableView ? tableView->dequeueReusableCellWithIdentifier("Cell") : nullptr;
    // Fonts and line limits are set only on a new cell and stay with it on reuse. Without a table
    // there is nothing to dequeue, so a new cell is made. Zero lines means no limit.
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "Cell");
        cell->detailTextLabel()->setNumberOfLines(0);
        cell->textLabel()->setFont(ui::Font::boldSystemFont(16));
        cell->detailTextLabel()->setFont(ui::Font::systemFont(12));
    }
    // The section is ignored; a row past the end reads as an entry with neither text.
    const foundation::Value& entry = indexPath.row >= 0
                                         ? m_changes.objectAtIndex(static_cast<std::size_t>(indexPath.row))
                                         : foundation::Value();
    // Both texts are set on each call, even when absent, or a reused cell would keep showing those
    // of its former row.
    cell->textLabel()->setText(entry["title"].optionalString());
    cell->detailTextLabel()->setText(entry["details"].optionalString());
    return cell;
}

// Covers the ways out that do not mark by themselves, "Close" and the swipe: the marker is written
// once the view has gone.
void WhatsNewViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    dismissViewControllerAnimated(true, {});
    markSeen();
}

// Marks at once, without waiting for viewDidDisappear.
void WhatsNewViewController::pressed(const id&) {
    dismissViewControllerAnimated(true, {});
    markSeen();
}

// A null sender, or one that is not a view, is ignored; the same goes for down.
void WhatsNewViewController::up(const id& sender) {
    if (auto view = std::dynamic_pointer_cast<ui::View>(sender))
        view->setAlpha(1.0);
}

void WhatsNewViewController::down(const id& sender) {
    if (auto view = std::dynamic_pointer_cast<ui::View>(sender))
        view->setAlpha(0.5);
}

// Writes no marker itself; that is left to viewDidDisappear.
void WhatsNewViewController::close(const id&) {
    dismissViewControllerAnimated(true, {});
}
