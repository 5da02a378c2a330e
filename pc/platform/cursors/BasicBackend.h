#pragma once
#include "platform/cursors/Cursors.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform::cursors {

// What both backends share: the stock cursors, reading and decoding cursor files, ownership of
// the cursor objects, and the shown state (the current cursor and whether it is visible).
// A backend adds only how its native cursors are made and shown.
class BasicBackend : public Backend {
public:
    BasicBackend();
    ~BasicBackend() override;

    CursorHandle load_cursor(SystemCursor id) override;
    CursorHandle load_cursor_from_file(const std::string& path) override;
    void destroy_cursor(CursorHandle cursor) override;
    CursorHandle set_cursor(CursorHandle cursor) override;
    void show_cursor(bool show) override;
    // Shows the step of the current animated cursor that the clock has reached since the cursor
    // was set, counting in whole jiffies and looping over its steps.
    void animate() override;

    // Milliseconds on a clock that never goes back; the steady clock until replaced.
    using Clock = std::function<int64_t()>;
    void set_clock(Clock clock);

    CursorHandle current_cursor() const { return m_current; }
    // The frame of the current animated cursor shown now; -1 without one.
    int32_t shown_frame() const;
    bool cursor_visible() const { return m_visible; }
    // True when the pointer would be seen: visible and a cursor set.
    bool cursor_shown() const { return m_visible && m_current != nullptr; }

protected:
    // Each hook may leave `native` null when the platform cannot make the cursor.
    virtual void* create_native(SystemCursor id) = 0;
    virtual void* create_native(const CursorImage& image) = 0;
    virtual void destroy_native(void* native) = 0;
    // Shows `cursor` (null: nothing) or hides the pointer.
    virtual void apply(const Cursor* cursor, bool visible) = 0;

    // Derived destructors call this while their hooks still exist.
    void release_all();

private:
    // The window has no cursor of its own: until the program sets one, the pointer keeps the
    // system's arrow, and showing the cursor shows that arrow rather than nothing.
    void adopt_arrow_until_set();

    // Shows step `step` of the current animated cursor.
    void show_step(std::size_t step);
    // Destroys the native cursors of `cursor` (of every frame for an animation).
    void destroy_natives(Cursor& cursor);

    std::map<SystemCursor, std::unique_ptr<Cursor>> m_system;
    std::map<Cursor*, std::unique_ptr<Cursor>> m_loaded;
    CursorHandle m_current = nullptr;
    bool m_cursor_set = false;  // set_cursor has been called (or the arrow adopted)
    bool m_visible = true;
    Clock m_clock;
    int64_t m_animation_start = 0;  // clock milliseconds when the current cursor was set
    std::size_t m_step = 0;         // the step of the current animated cursor shown now
};

}  // namespace platform::cursors
