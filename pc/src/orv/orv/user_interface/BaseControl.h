#pragma once
#include "orv/image/Color4.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Matrix4x4.h"
#include "orv/mathematics/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface {

class BaseControlRenderable;
class UserInterfaceContext;
struct Message;

// The node of every user-interface tree: a named rectangle with its own 2D transform, size,
// alignment, colours and flags, the children it owns, and an optional renderable.
//
// Children are kept in drawing order (first drawn first); cursor messages test them from the
// last to the first. Every control belongs to one `UserInterfaceContext` for its whole life.
class BaseControl {
    ORV_TYPE_ID_DECLARE()

public:
    using ControlPtr = std::shared_ptr<BaseControl>;
    using Colour = image::Color4<float>;
    using Point = mathematics::Vector2<float>;
    using Matrix = mathematics::Matrix4x4<float>;

    // Where the box lies relative to the control's origin. Only centre and right/bottom move it.
    enum Alignment : uint8_t {
        align_left = 0x01,
        align_centre_x = 0x02,
        align_right = 0x04,
        align_top = 0x08,
        align_centre_y = 0x10,
        align_bottom = 0x20,
    };

    // The cursor-message states of `on_cursor_message`.
    enum CursorState : int32_t {
        cs_target = 0,            // the control took the message
        cs_not_target = 1,        // the cursor is elsewhere, or a control in front took it
        cs_descendant_target = 2  // the control was hit but one of its descendants took it
    };

    BaseControl(std::string name, UserInterfaceContext* context);
    BaseControl& operator=(const BaseControl&) = delete;

    // Detaches the renderable, drops the focus when this control holds it, and leaves every child
    // without a parent (children may outlive this control through other references).
    virtual ~BaseControl();

    // Box test in control space, `hit_margin` pixels added on every side.
    virtual bool contains_point(const Point& point) const;
    virtual int32_t type_id() const { return static_type_id(); }
    // A new object of the same class, copy-constructed from this one. Overridden by every class
    // that can be cloned; `clone` is the operation to call.
    virtual ControlPtr on_clone() const;

    // Hooks. The defaults do nothing; overrides need not call them.
    virtual void on_update(float dt);
    // `state` is a CursorState. Runs after the hover and press bookkeeping for this message and
    // before the leave and release bookkeeping.
    virtual void on_cursor_message(const Message& message, int32_t state);
    virtual void on_command(const Message& message);
    virtual void on_symbol(const Message& message);
    virtual void on_renderable_changed();
    virtual void on_transform_changed();
    virtual void on_size_changed();
    virtual void on_added();
    virtual void on_removed();
    virtual void on_focus_gained();
    virtual void on_focus_lost();
    virtual void on_parent_size_changed();
    virtual void on_child_size_changed();
    virtual void on_colour_changed();
    virtual void on_press();
    virtual void on_release();
    virtual void on_cursor_enter();
    virtual void on_cursor_leave();

    // Tree. `add_child` takes `child` into this control's list before `before` (at the end when
    // `before` is null or not a child), then moves the last child forward past larger order
    // keys. It does not take the child out of an earlier parent.
    void add_child(ControlPtr child, BaseControl* before = nullptr);
    void remove_child(BaseControl* child);
    void remove_all_children();
    ControlPtr previous_child(const BaseControl* child) const;
    // Moves `child` directly after `sibling` (to the front when `sibling` is null). Nothing
    // happens when either is not a child of this control.
    void move_child_after(const BaseControl* sibling, BaseControl* child);
    void remove_from_parent();
    void bring_to_front();

    // Transforms and size.
    Point alignment_offset() const;
    void set_transform(const Matrix& m);
    void set_position(float x, float y);
    void set_position_rounded(float x, float y);
    // The upper-left 2x2 block, given column by column.
    void set_rotation_scale(float a, float b, float c, float d);
    const Matrix& local_transform() const { return m_local_transform; }
    const Matrix& inverse_transform() const { return m_inverse_transform; }
    // Local times the parent's world transform; recomputed when marked stale.
    const Matrix& world_transform() const;
    // Rounds both to whole pixels and always notifies, also when nothing changed.
    void set_size(float w, float h);
    void notify_size_changed();
    float width() const { return m_width; }
    float height() const { return m_height; }

    // Recomputes the combined colours of this control and its subtree. A colour is changed by
    // writing `m_colour` or `m_additive_colour` and then calling this.
    void update_world_colours();
    const Colour& combined_colour() const { return m_combined_colour; }
    const Colour& combined_additive_colour() const { return m_combined_additive_colour; }

    // Flags.
    void disable();
    void reset_hover();
    void reset_pressed();
    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_pressed; }

    // Frame: children first (over a copy of the list, hidden and disabled ones too), then own
    // `on_update`.
    void update(float dt);
    // `on_clone`, then the copy's renderable rebuilds for the copy (`on_size_changed`).
    ControlPtr clone() const;

    // Message walks (see MessageDispatcher). Returns whether this control or a descendant took
    // the message as target.
    bool dispatch_cursor_message(const Message& message, int32_t state);
    void broadcast_command(const Message& message);

    const std::vector<ControlPtr>& children() const { return m_children; }
    BaseControl* parent() const { return m_parent; }
    UserInterfaceContext* context() const { return m_context; }
    const std::shared_ptr<BaseControlRenderable>& renderable() const { return m_renderable; }
    // The old renderable (if any) gets `on_detach` and loses its owner; `renderable` (may be
    // empty) becomes this control's, gets this control as owner and `on_attach`; then own
    // `on_renderable_changed`.
    void set_renderable(std::shared_ptr<BaseControlRenderable> renderable);

    // Written directly by users (after a colour, call `update_world_colours`).
    std::string m_name;
    bool m_visible = true;        // hidden: neither drawn nor hit, children get no commands
    bool m_enabled = true;        // disabled: skipped by cursor messages, children get no commands
    bool m_pass_through = false;  // a hit does not hide the controls behind
    int32_t m_order_key = 0;      // sort key used by `add_child`
    uint8_t m_alignment = align_left | align_top;
    bool m_clip_children = false;          // the renderer clips the subtree to this box
    bool m_always_receive = false;         // target whenever the parent is, hit or not
    Colour m_colour{1, 1, 1, 1};           // multiplied down the tree
    Colour m_additive_colour{0, 0, 0, 0};  // added down the tree
    int32_t m_hit_margin = 0;              // pixels added on every side by `contains_point`

protected:
    // Copies everything but the hover and press state and the parent, clones the children, and
    // attaches a clone of the renderable.
    BaseControl(const BaseControl& other);

    float m_width = 0;  // whole pixels
    float m_height = 0;

private:
    void after_transform_change();
    void mark_world_dirty();
    void set_hovered(bool hovered);
    void set_pressed(bool pressed);
    // Takes `child` out of the tree (focus check, parent cleared, colours, `on_removed`); the
    // caller keeps it alive. The child leaves the list before `on_removed` or, without
    // `erase_first`, after it.
    void detach_child(const ControlPtr& child, bool erase_first);

    UserInterfaceContext* m_context;  // not owned
    std::vector<ControlPtr> m_children;
    BaseControl* m_parent = nullptr;  // not owned; null for a root or a detached control
    bool m_hovered = false;
    bool m_pressed = false;
    Matrix m_local_transform = Matrix::identity();
    mutable Matrix m_world_transform = Matrix::identity();
    Matrix m_inverse_transform = Matrix::identity();
    mutable uint32_t m_world_dirty = 0;  // bit 0: the world cache is stale
    std::shared_ptr<BaseControlRenderable> m_renderable;
    Colour m_combined_colour{1, 1, 1, 1};
    Colour m_combined_additive_colour{0, 0, 0, 0};
};

}  // namespace orv::user_interface
