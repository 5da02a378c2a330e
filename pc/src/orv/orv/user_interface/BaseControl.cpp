/*
 * Keeps the tree of user-interface controls and passes changes and messages through it. A
 * transform change only marks the subtree stale, and `world_transform` recomputes on the next
 * read; colours are instead combined at once, from parent to child. Cursor messages go down
 * through `dispatch_cursor_message`, which picks the target and keeps the hover and press states.
 * Updates, cursor messages and commands walk a copy of the child list, so handlers may add or
 * remove children.
 */
#include "orv/user_interface/BaseControl.h"

#include "orv/user_interface/BaseControlRenderable.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <algorithm>

#include <cmath>
#include <limits>

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(BaseControl)

namespace {

using Row = BaseControl::Matrix::Row;

// Cursor coordinates below the root: the point rounded half up, cut toward zero. A control with a
// degenerate transform maps points far outside the integers; they are held at the range's ends.
int32_t to_message_coordinate(float value) {
    // 2.4 gives 2 and -0.3 gives 0, but -2.7 becomes -2.2 and is cut to -2, not -3.
    const float shifted = value + 0.5f;
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so these cases
    // are answered before the cast.
    if (std::isnan(shifted))
        return 0;
    if (shifted >= 2147483520.0f)  // the largest float below 2^31
        return std::numeric_limits<int32_t>::max();
    if (shifted <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(shifted);
}

}  // namespace

BaseControl::BaseControl(std::string name, UserInterfaceContext* context)
    : m_name(std::move(name)), m_context(context) {}

// `m_parent`, `m_hovered` and `m_pressed` are left out, so the copy does not take over the
// original's place in the tree or a hover or press in progress.
BaseControl::BaseControl(const BaseControl& other)
    : m_name(other.m_name),
      m_visible(other.m_visible),
      m_enabled(other.m_enabled),
      m_pass_through(other.m_pass_through),
      m_order_key(other.m_order_key),
      m_alignment(other.m_alignment),
      m_clip_children(other.m_clip_children),
      m_always_receive(other.m_always_receive),
      m_colour(other.m_colour),
      m_additive_colour(other.m_additive_colour),
      m_hit_margin(other.m_hit_margin),
      m_width(other.m_width),
      m_height(other.m_height),
      m_context(other.m_context),
      m_local_transform(other.m_local_transform),
      m_world_transform(other.m_world_transform),
      m_inverse_transform(other.m_inverse_transform),
      m_world_dirty(other.m_world_dirty),
      m_combined_colour(other.m_combined_colour),
      m_combined_additive_colour(other.m_combined_additive_colour) {
    // Children are cloned, not shared. `add_child` sorts them by order key again, so an order made
    // by `bring_to_front` can change in the copy.
    for (const ControlPtr& child : other.m_children)
        add_child(child->clone());
    // While this constructor runs, virtual calls on the copy reach only the versions of
    // `BaseControl`, so a derived `on_renderable_changed` does not hear of this renderable.
    if (other.m_renderable)
        set_renderable(clone_control_renderable(other.m_renderable.get()));
}

BaseControl::~BaseControl() {
    // The renderable is shared and may outlive this control, so its owner pointer has to be
    // cleared.
    if (m_renderable) {
        m_renderable->on_detach();
        m_renderable->set_owner(nullptr);
    }
    // The derived parts are gone by now, so only the base's empty `on_focus_lost` could run:
    // dropping the focus is all that is left to do.
    if (m_context)
        m_context->forget_focus(this);
    // Children held elsewhere must not keep pointing at a destroyed parent.
    for (const ControlPtr& child : m_children)
        if (child->m_parent == this)
            child->m_parent = nullptr;
}

// `p` is in this control's own space. The left and top edges count, the right and bottom do not: a
// centred control 100 wide without margin is hit from -50 up to, but not including, 50.
bool BaseControl::contains_point(const Point& p) const {
    const Point box = alignment_offset();
    const float margin = static_cast<float>(m_hit_margin);
    return box.x - margin <= p.x && p.x < box.x + m_width + margin && box.y - margin <= p.y &&
           p.y < box.y + m_height + margin;
}

BaseControl::ControlPtr BaseControl::on_clone() const {
    return ControlPtr(new BaseControl(*this));
}

void BaseControl::on_update(float) {}
void BaseControl::on_cursor_message(const Message&, int32_t) {}
void BaseControl::on_command(const Message&) {}
void BaseControl::on_symbol(const Message&) {}
void BaseControl::on_renderable_changed() {}
void BaseControl::on_transform_changed() {}
void BaseControl::on_size_changed() {}
void BaseControl::on_added() {}
void BaseControl::on_removed() {}
void BaseControl::on_focus_gained() {}
void BaseControl::on_focus_lost() {}
void BaseControl::on_parent_size_changed() {}
void BaseControl::on_child_size_changed() {}
void BaseControl::on_colour_changed() {}
void BaseControl::on_press() {}
void BaseControl::on_release() {}
void BaseControl::on_cursor_enter() {}
void BaseControl::on_cursor_leave() {}

// A former parent is not told, so the child must be taken out of its list first. The parent link
// is set before the colours are combined, since they read it.
void BaseControl::add_child(ControlPtr child, BaseControl* before) {
    if (!child)
        return;
    child->m_parent = this;
    // A null `before`, or one that is not a child, puts the new child at the end.
    const auto at = std::find_if(m_children.begin(), m_children.end(),
                                 [before](const ControlPtr& c) { return before && c.get() == before; });
    // Appending key 2 to keys 1, 3 and 5 then moves it left past 5 and 3, giving 1, 2, 3, 5.
    m_children.insert(at, child);
    // One insertion step from the end, whatever the new child's place: lists built only through
    // `add_child` stay sorted, and equal keys keep their order of insertion.
    for (std::size_t i = m_children.size() - 1;
         i >= 1 && m_children[i]->m_order_key < m_children[i - 1]->m_order_key; --i)
        std::swap(m_children[i], m_children[i - 1]);
    child->update_world_colours();
    child->mark_world_dirty();
    // Runs last, so the hook sees the colours and world transform that follow from the new parent.
    child->on_added();
}

// Callers pass their own shared pointer: the erase may drop the list's last reference, and a
// reference into the list itself would end up at another element.
void BaseControl::detach_child(const ControlPtr& child, bool erase_first) {
    if (m_context)
        m_context->release_focus(child.get());
    const auto erase = [&] {
        // Looked up at the moment of erasing, because the handlers run before it may have changed
        // the list.
        const auto at = std::find(m_children.begin(), m_children.end(), child);
        if (at != m_children.end())
            m_children.erase(at);
    };
    if (erase_first)
        erase();
    child->m_parent = nullptr;
    // With the parent link cleared, the combined colours fall back to the child's own.
    child->update_world_colours();
    child->on_removed();
    if (!erase_first)
        erase();
}

// A null pointer or a control that is not a direct child is ignored.
void BaseControl::remove_child(BaseControl* child) {
    const auto at = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const ControlPtr& c) { return child && c.get() == child; });
    if (at == m_children.end())
        return;
    const ControlPtr keep = *at;  // released only after `on_removed`
    detach_child(keep, true);
}

void BaseControl::remove_all_children() {
    // Runs until the list is empty, so children added by an `on_removed` handler are removed as
    // well.
    while (!m_children.empty()) {
        // Each child is still first in the list while its `on_removed` runs.
        const ControlPtr keep = m_children.front();
        detach_child(keep, false);
    }
}

BaseControl::ControlPtr BaseControl::previous_child(const BaseControl* child) const {
    // Starts at 1 because the first child has none before it; that child and an unknown one both
    // give null.
    for (std::size_t i = 1; i < m_children.size(); ++i)
        if (m_children[i].get() == child)
            return m_children[i - 1];
    return nullptr;
}

// A null `sibling` moves the child to the front. Order keys are not consulted.
void BaseControl::move_child_after(const BaseControl* sibling, BaseControl* child) {
    const auto is = [](const BaseControl* which) {
        return [which](const ControlPtr& c) { return c.get() == which; };
    };
    const auto from = std::find_if(m_children.begin(), m_children.end(), is(child));
    if (from == m_children.end() || sibling == child)
        return;
    if (sibling && std::find_if(m_children.begin(), m_children.end(), is(sibling)) == m_children.end())
        return;  // no insertion point: the child stays where it is
    // Keeps the child alive across the erase. The sibling is searched for again afterwards because
    // erasing invalidates iterators.
    const ControlPtr moving = *from;
    m_children.erase(from);
    const auto after =
        sibling ? std::find_if(m_children.begin(), m_children.end(), is(sibling)) + 1 : m_children.begin();
    m_children.insert(after, moving);
}

void BaseControl::remove_from_parent() {
    // The parent's list may hold the last reference, so this control can be gone when the call
    // returns and no member may be used after it.
    if (m_parent)
        m_parent->remove_child(this);
}

// Moves the control to the end of the list, where the cursor walk begins; the siblings keep their
// relative order.
void BaseControl::bring_to_front() {
    if (!m_parent || m_parent->m_children.size() < 2 || m_parent->m_children.back().get() == this)
        return;
    auto& siblings = m_parent->m_children;
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const ControlPtr& c) { return c.get() == this; });
    if (at != siblings.end())
        std::rotate(at, at + 1, siblings.end());
}

// Gives the box's top-left corner relative to the control's origin: for a width of 100, x is 0
// without flags, -50 when centred and -100 when right-aligned.
BaseControl::Point BaseControl::alignment_offset() const {
    Point offset{0, 0};
    if (m_alignment & align_centre_x)
        offset.x = -m_width / 2;
    if (m_alignment & align_right)
        offset.x -= m_width;
    if (m_alignment & align_centre_y)
        offset.y = -m_height / 2;
    if (m_alignment & align_bottom)
        offset.y -= m_height;
    return offset;
}

void BaseControl::set_transform(const Matrix& m) {
    m_local_transform = m;
    after_transform_change();
}

void BaseControl::set_position(float x, float y) {
    // The translation sits in the fourth row, so rotation and scale stay as they are.
    m_local_transform.e41 = x;
    m_local_transform.e42 = y;
    after_transform_change();
}

void BaseControl::set_position_rounded(float x, float y) {
    // Halves round up: 2.5 becomes 3 and -2.5 becomes -2.
    set_position(std::floor(x + 0.5f), std::floor(y + 0.5f));
}

void BaseControl::set_rotation_scale(float a, float b, float c, float d) {
    Matrix& m = m_local_transform;
    // The arguments fill the matrix by columns, with `b` in `e21` and `c` in `e12`; swapping the
    // two would turn a rotation the other way. The translation is kept.
    m.e11 = a;
    m.e21 = b;
    m.e12 = c;
    m.e22 = d;
    m.e13 = m.e14 = m.e23 = m.e24 = 0;
    after_transform_change();
}

void BaseControl::after_transform_change() {
    // Only the local matrix is inverted, because the cursor walk takes a point down one level at a
    // time.
    m_inverse_transform = Matrix::inverse(m_local_transform);
    mark_world_dirty();
    on_transform_changed();
}

void BaseControl::mark_world_dirty() {
    m_world_dirty |= 1;
    // Descendants cache products that contain this transform, so they go stale with it.
    for (const ControlPtr& child : m_children)
        child->mark_world_dirty();
}

const BaseControl::Matrix& BaseControl::world_transform() const {
    if (m_world_dirty & 1) {
        // The recursion refreshes stale ancestors first. Points are row vectors, so the local
        // matrix stands on the left and applies before the parent's.
        m_world_transform = m_parent ? m_local_transform * m_parent->world_transform() : m_local_transform;
        m_world_dirty &= ~1u;
    }
    return m_world_transform;
}

void BaseControl::set_size(float w, float h) {
    // Sizes are kept whole, with halves rounded up: 10.5 becomes 11.
    m_width = std::floor(w + 0.5f);
    m_height = std::floor(h + 0.5f);
    notify_size_changed();
}

void BaseControl::notify_size_changed() {
    if (m_renderable)
        m_renderable->on_size_changed();
    on_size_changed();
    // This loop runs over the list itself, so `on_parent_size_changed` must not add or remove
    // children of this control.
    for (const ControlPtr& child : m_children)
        child->on_parent_size_changed();
    if (m_parent)
        m_parent->on_child_size_changed();
}

// Reads the parent's combined values as stored, so they must be current; that is why the walk
// updates a control before its children.
void BaseControl::update_world_colours() {
    if (m_parent) {
        m_combined_colour = m_colour * m_parent->m_combined_colour;
        m_combined_additive_colour = m_additive_colour + m_parent->m_combined_additive_colour;
    } else {
        m_combined_colour = m_colour;
        m_combined_additive_colour = m_additive_colour;
    }
    on_colour_changed();
    if (m_renderable)
        m_renderable->on_colour_changed();
    for (const ControlPtr& child : m_children)
        child->update_world_colours();
}

void BaseControl::disable() {
    // The cursor walk skips disabled controls, so no later move or button-up would end a hover or
    // press in this subtree. They are ended here, with their hooks.
    if (m_enabled) {
        reset_hover();
        reset_pressed();
    }
    m_enabled = false;
}

// The renderable hears about hover and press changes before the control itself.
void BaseControl::set_hovered(bool hovered) {
    // The flag changes before the hooks run, so `hovered()` already gives the new value inside
    // them; `set_pressed` works the same way.
    m_hovered = hovered;
    if (hovered) {
        if (m_renderable)
            m_renderable->on_cursor_enter();
        on_cursor_enter();
    } else {
        if (m_renderable)
            m_renderable->on_cursor_leave();
        on_cursor_leave();
    }
}

void BaseControl::set_pressed(bool pressed) {
    m_pressed = pressed;
    if (pressed) {
        if (m_renderable)
            m_renderable->on_press();
        on_press();
    } else {
        if (m_renderable)
            m_renderable->on_release();
        on_release();
    }
}

void BaseControl::reset_hover() {
    if (m_hovered)
        set_hovered(false);
    for (const ControlPtr& child : m_children)
        child->reset_hover();
}

void BaseControl::reset_pressed() {
    if (m_pressed)
        set_pressed(false);
    for (const ControlPtr& child : m_children)
        child->reset_pressed();
}

void BaseControl::update(float dt) {
    // The copy holds shared pointers: a child removed during the walk stays alive and is still
    // updated, and one added waits for the next update.
    const std::vector<ControlPtr> walk = m_children;
    for (const ControlPtr& child : walk)
        child->update(dt);
    on_update(dt);
}

BaseControl::ControlPtr BaseControl::clone() const {
    ControlPtr copy = on_clone();
    // The copy is fully constructed by now, so the renderable can ask its owner for the size.
    // Child controls had the same call in their own `clone`.
    if (copy && copy->m_renderable)
        copy->m_renderable->on_size_changed();
    return copy;
}

void BaseControl::set_renderable(std::shared_ptr<BaseControlRenderable> renderable) {
    // The old renderable still has its owner during `on_detach`, and the new one gets it before
    // `on_attach`, so both hooks can reach the control. A null argument just removes the old one.
    if (m_renderable) {
        m_renderable->on_detach();
        m_renderable->set_owner(nullptr);
    }
    m_renderable = std::move(renderable);
    if (m_renderable) {
        m_renderable->set_owner(this);
        m_renderable->on_attach();
    }
    on_renderable_changed();
}

// Returns whether a child took the point, not whether this control did; the caller adds its own
// hit test for that.
bool BaseControl::dispatch_cursor_message(const Message& message, int32_t state) {
    const Point p{static_cast<float>(message.x), static_cast<float>(message.y)};
    bool consumed = false;
    const std::vector<ControlPtr> walk = m_children;
    // Goes from the last child to the first, so where children overlap the later one becomes the
    // target. Hidden and disabled children neither receive nor block the message.
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        BaseControl& child = **it;
        if (!child.m_enabled || !child.m_visible)
            continue;
        // The hit test uses the unrounded point; only the message passed down carries whole
        // coordinates.
        const Row q = Matrix::transform({p.x, p.y, 0, 1}, child.m_inverse_transform);
        const bool hit = child.contains_point({q.x, q.y});
        int32_t child_state = state;
        // Under a control that is not the target the state passes down unchanged, so even
        // `m_always_receive` cannot make a target there.
        if (state == cs_target) {
            child_state = hit && !consumed ? cs_target : cs_not_target;
            if (child.m_always_receive)
                child_state = cs_target;
        }
        // Follows the choice of `child_state`, or a child's own hit would rule it out as target. A
        // pass-through child leaves the point to siblings behind it, unless one of its own
        // children takes it.
        if (!child.m_pass_through)
            consumed = consumed || hit;
        Message local;
        local.code = message.code;
        local.x = to_message_coordinate(q.x);
        local.y = to_message_coordinate(q.y);
        // The dispatch stands first in the condition so that children that are not the target get
        // the message too; they need it to end their hover or press.
        if (child.dispatch_cursor_message(local, child_state) && child_state == cs_target)
            consumed = true;
    }
    if (consumed && state == cs_target)
        state = cs_descendant_target;
    // A button-down without an earlier move sets the hover first, so enter comes before press.
    if (!consumed && state == cs_target) {
        if (!m_hovered && (message.code == mt_left_button_down || message.code == mt_cursor_move))
            set_hovered(true);
        if (!m_pressed && message.code == mt_left_button_down)
            set_pressed(true);
    }
    // Runs after hover and press are set and before they are cleared, so a button-up handler still
    // finds the control pressed.
    on_cursor_message(message, state);
    // Hover ends only on a move, while a press ends at the button-up wherever the cursor is.
    if (m_hovered && state != cs_target && message.code == mt_cursor_move)
        set_hovered(false);
    if (m_pressed && message.code == mt_left_button_up)
        set_pressed(false);
    return consumed;
}

// Children hear the command before this control, last child first. A hidden or disabled control
// keeps it from its children but still handles it itself.
void BaseControl::broadcast_command(const Message& message) {
    const std::vector<ControlPtr> walk = m_children;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it)
        if (m_visible && m_enabled)  // tested again before each child: a command may change them
            (*it)->broadcast_command(message);
    on_command(message);
}

}  // namespace orv::user_interface
