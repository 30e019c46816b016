#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// How a view fits its content into its bounds (UIViewContentMode; the values are UIKit's).
enum class ContentMode { ScaleToFill = 0, ScaleAspectFit = 1, ScaleAspectFill = 2 };

// A rectangle of the screen with subviews (UIView). Subviews are held strongly and the superview
// weakly, so a tree is owned from its root. Views are made with std::make_shared and used on the
// main thread only.
class View : public runtime::Object {
  public:
    static runtime::Class* objcClass();

    explicit View(runtime::Class* cls = objcClass());
    ~View() override;

    // initWithFrame: for a view just made with std::make_shared; answers the view.
    std::shared_ptr<View> initWithFrame(graphics::Rect frame);

    // The frame is derived from center and bounds size; bounds.origin shifts the subviews.
    graphics::Rect frame() const;
    void setFrame(graphics::Rect frame);
    graphics::Rect bounds() const { return m_bounds; }
    void setBounds(graphics::Rect bounds);
    graphics::Point center() const { return m_center; }
    void setCenter(graphics::Point center);

    // The model value, clamped to 0...1 (not a number reads as 0). Inside View::animate the change
    // is animated: presentedAlpha(), what the screen shows, moves linearly from its present value to
    // the model over the duration.
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    double presentedAlpha() const;

    bool isHidden() const { return m_hidden; }
    virtual void setHidden(bool hidden);
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    const std::optional<graphics::Color>& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<graphics::Color> color) { m_backgroundColor = std::move(color); }
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);
    // layer.cornerRadius
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    // layer.masksToBounds
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks) { m_masksToBounds = masks; }

    // Back to front.
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    std::shared_ptr<View> superview() const { return m_superview.lock(); }
    // Adds the view on top of the others; a view already here moves to the top, one elsewhere is
    // taken from its old superview first. Nil, the view itself or one of its ancestors is ignored.
    void addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    bool isDescendantOfView(const View* view) const;
    // The window this view lies in (a window answers itself), or nil.
    std::shared_ptr<Window> window() const;

    // A recogniser belongs to one view at a time; adding it here takes it from its old view.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return m_gestureRecognizers;
    }

    // A change of size, content mode or subviews marks the view; layoutIfNeeded then runs
    // layoutSubviews on the marked views of this subtree, parents before children.
    void setNeedsLayout() { m_needsLayout = true; }
    bool needsLayout() const { return m_needsLayout; }
    void layoutIfNeeded();
    virtual void layoutSubviews() {}

    // animateWithDuration:animations: and animateWithDuration:animations:completion: on the main
    // run loop's virtual clock. Model values change at once. The completion runs on the main run
    // loop once the duration has passed (at the next turn for 0 or less), with `finished` false when
    // a later change to an animated property of the same view came while it was still moving.
    static void animate(double duration, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});

  private:
    struct AlphaAnimation {
        double from;
        double to;
        std::shared_ptr<ViewAnimation> animation;
    };

    void detachFromSuperview();

    graphics::Rect m_bounds;
    graphics::Point m_center;
    double m_alpha = 1;
    bool m_hidden = false;
    bool m_userInteractionEnabled = true;
    std::optional<graphics::Color> m_backgroundColor;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    double m_cornerRadius = 0;
    bool m_masksToBounds = false;
    bool m_needsLayout = true;
    std::vector<std::shared_ptr<View>> m_subviews;
    std::weak_ptr<View> m_superview;
    std::vector<std::shared_ptr<GestureRecognizer>> m_gestureRecognizers;
    std::optional<AlphaAnimation> m_alphaAnimation;
};

} // namespace ui
