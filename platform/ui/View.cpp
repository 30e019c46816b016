/*
 * Keeps a tree of views with their geometry, opacity, gesture recognisers and layout marks.
 * addSubview and detachFromSuperview change the strong child list and the weak parent link
 * together. Changes of size, content mode or children only set a mark, and layoutIfNeeded later
 * walks the tree and does the work. Opacity has a model value that changes at once and a presented
 * value computed on demand from the animation that was current when it was set.
 */
#include "platform/ui/View.h"

#include "platform/dispatch/RunLoop.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Not a number is caught first because std::clamp would hand it back unchanged.
double clampedAlpha(double alpha) {
    if (std::isnan(alpha))
        return 0;
    return std::clamp(alpha, 0.0, 1.0);
}

} // namespace

runtime::Class* View::objcClass() {
    static runtime::Class* const cls = runtime::registerClass("UIView", runtime::Object::objectClass());
    return cls;
}

View::View(runtime::Class* cls) : Object(cls) {}

View::~View() = default;

std::shared_ptr<View> View::initWithFrame(graphics::Rect frame) {
    setFrame(frame);
    return std::static_pointer_cast<View>(self());
}

graphics::Rect View::frame() const {
    return {{m_center.x - m_bounds.size.width / 2, m_center.y - m_bounds.size.height / 2}, m_bounds.size};
}

// The bounds origin is left alone, so a scrolled view keeps its offset when it is resized. A frame
// at (10, 20) of size 100 by 50 is stored as centre (60, 45), from which frame() gets 10 and 20
// back.
void View::setFrame(graphics::Rect frame) {
    if (frame.size != m_bounds.size)
        setNeedsLayout();
    m_bounds.size = frame.size;
    m_center = frame.center();
}

// The centre stays put, so a new size grows or shrinks the view around it. A change of origin
// alone sets no layout mark.
void View::setBounds(graphics::Rect bounds) {
    if (bounds.size != m_bounds.size)
        setNeedsLayout();
    m_bounds = bounds;
}

void View::setCenter(graphics::Point center) {
    m_center = center;
}

void View::setAlpha(double alpha) {
    alpha = clampedAlpha(alpha);
    const dispatch::Nanoseconds now = dispatch::RunLoop::main().now();
    // Read before any state changes, since the next animation must start from what the screen
    // shows. If a fade from 1 to 0 is half done, a new one towards 1 starts at 0.5.
    const double presented = presentedAlpha();
    auto current = ViewAnimation::current();
    if (m_alphaAnimation && current == m_alphaAnimation->animation) {
        // Set again inside the same block: one animation, towards the last value.
        m_alphaAnimation->to = alpha;
        m_alpha = alpha;
        return;
    }
    // An animation past its end has finished and keeps that result. The mark falls on the whole
    // animation, so its completion hears false even if it also moves other views.
    if (m_alphaAnimation && now < m_alphaAnimation->animation->end())
        m_alphaAnimation->animation->markSuperseded();
    // Outside an animation block, or in one of zero length, no new record follows and
    // presentedAlpha answers the model value directly.
    m_alphaAnimation.reset();
    if (current && current->animates())
        m_alphaAnimation = AlphaAnimation{presented, alpha, current};
    m_alpha = alpha;
}

double View::presentedAlpha() const {
    if (!m_alphaAnimation)
        return m_alpha;
    const auto& [from, to, animation] = *m_alphaAnimation;
    return animation->interpolate(from, to, dispatch::RunLoop::main().now());
}

void View::animate(double duration, const std::function<void()>& animations,
                   std::function<void(bool finished)> completion) {
    ViewAnimation::run(duration, animations, std::move(completion));
}

void View::setHidden(bool hidden) {
    m_hidden = hidden;
}

void View::setContentMode(ContentMode mode) {
    if (mode != m_contentMode)
        setNeedsLayout();
    m_contentMode = mode;
}

// Adding an ancestor would close a loop of strong references and make the walks up the tree
// endless.
void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view || view.get() == this || isDescendantOfView(view.get()))
        return;
    view->detachFromSuperview();
    view->m_superview = std::static_pointer_cast<View>(self());
    m_subviews.push_back(view);
    setNeedsLayout();
}

void View::removeFromSuperview() {
    detachFromSuperview();
}

// The superview is locked before the link is reset, because its child list still has to be edited.
// The erase may drop the last strong reference to this view, so only the local superview is used
// after it.
void View::detachFromSuperview() {
    auto superview = m_superview.lock();
    m_superview.reset();
    if (!superview)
        return;
    auto& siblings = superview->m_subviews;
    siblings.erase(
        std::remove_if(siblings.begin(), siblings.end(),
                       [this](const std::shared_ptr<View>& sibling) { return sibling.get() == this; }),
        siblings.end());
    superview->setNeedsLayout();
}

bool View::isDescendantOfView(const View* view) const {
    if (!view)
        return false;
    if (view == this)
        return true;
    for (auto ancestor = superview(); ancestor; ancestor = ancestor->superview()) {
        if (ancestor.get() == view)
            return true;
    }
    return false;
}

// The walk starts from a shared pointer to this view, so a view that no shared pointer owns
// answers nil.
std::shared_ptr<Window> View::window() const {
    std::shared_ptr<const View> view = std::static_pointer_cast<const View>(weak_from_this().lock());
    while (view) {
        if (auto window = std::dynamic_pointer_cast<const Window>(view))
            return std::const_pointer_cast<Window>(window);
        view = view->superview();
    }
    return nullptr;
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer)
        return;
    // This also covers a recogniser already on this view: it is removed and appended again, so the
    // list holds no duplicate.
    if (auto previous = recognizer->view())
        previous->removeGestureRecognizer(recognizer);
    recognizer->m_view = std::static_pointer_cast<View>(self());
    m_gestureRecognizers.push_back(recognizer);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), recognizer);
    if (it == m_gestureRecognizers.end())
        return;
    (*it)->m_view.reset();
    m_gestureRecognizers.erase(it);
}

void View::layoutIfNeeded() {
    if (m_needsLayout) {
        // Cleared before the call, so a mark set during layoutSubviews, for instance by
        // addSubview, lasts until the next pass. Subviews are visited even when this view is
        // unmarked, because a mark is not passed up to the parents.
        m_needsLayout = false;
        layoutSubviews();
    }
    // A copy: a layout pass may add or remove subviews.
    auto subviews = m_subviews;
    for (const auto& subview : subviews)
        subview->layoutIfNeeded();
}

} // namespace ui
