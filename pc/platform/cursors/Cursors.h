#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::cursors {

// The stock cursors, numbered as the system's own resource ids.
enum SystemCursor : int32_t {
    idc_arrow = 32512,
    idc_wait = 32514,
    idc_size_nwse = 32642,  // diagonal, top-left to bottom-right
    idc_size_nesw = 32643,  // diagonal, top-right to bottom-left
    idc_size_we = 32644,    // horizontal
    idc_size_ns = 32645,    // vertical
};

// "arrow", "wait", "size_nwse", "size_nesw", "size_we", "size_ns"; empty for any other id.
const char* system_cursor_name(SystemCursor id);

// One cursor picture: rows top-down, four bytes a pixel in the order red, green, blue, alpha.
struct CursorImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t hotspot_x = 0;
    int32_t hotspot_y = 0;
    std::vector<uint8_t> rgba;
};

// One step of an animated cursor: the frame shown and for how long, in jiffies (1/60 s).
struct AnimationStep {
    int32_t frame = 0;
    uint32_t jiffies = 1;
};

// One picture of an animated cursor and the backend's cursor made of it.
struct CursorFrame {
    CursorImage image;
    void* native = nullptr;
};

// A cursor the platform can show. Stock cursors are shared and never destroyed; cursors loaded
// from files belong to the caller until `destroy_cursor`.
struct Cursor {
    std::string source;  // "arrow", "wait", or the file it was loaded from
    bool system = false;
    CursorImage image;       // empty for stock cursors; an animation's first shown picture
    void* native = nullptr;  // the backend's own object; may stay null (headless). For an
                             // animation, the native of the frame shown now (owned by `frames`)
    // Animated cursors only: every frame, and the steps that show them over and over.
    std::vector<CursorFrame> frames;
    std::vector<AnimationStep> steps;
};
using CursorHandle = Cursor*;

// Where cursors are shown. The program uses SDL; tests install a recorder. Every operation runs
// on the main thread.
class Backend {
public:
    virtual ~Backend() = default;

    virtual CursorHandle load_cursor(SystemCursor id) = 0;
    // Null when the file is missing or is not a cursor this stand-in reads.
    virtual CursorHandle load_cursor_from_file(const std::string& path) = 0;
    virtual void destroy_cursor(CursorHandle cursor) = 0;
    // Makes `cursor` the one shown over the window and returns the previous one; null hides it.
    virtual CursorHandle set_cursor(CursorHandle cursor) = 0;
    // Shows or hides the cursor. Visibility is a state, not a display counter: one call with
    // true shows it however many calls with false came before.
    virtual void show_cursor(bool show) = 0;
    // Moves an animated cursor on to the frame its clock has reached. The system animates
    // cursors by itself; here the window's message pump calls this each time it runs.
    virtual void animate() = 0;
};

// The backend in use; the SDL one until `set_backend` installs another.
Backend& backend();
// Installs `backend` (null restores SDL) and returns the one it replaces.
std::shared_ptr<Backend> set_backend(std::shared_ptr<Backend> backend);

inline CursorHandle load_cursor(SystemCursor id) {
    return backend().load_cursor(id);
}
inline CursorHandle load_cursor_from_file(const std::string& path) {
    return backend().load_cursor_from_file(path);
}
inline void destroy_cursor(CursorHandle cursor) {
    backend().destroy_cursor(cursor);
}
inline CursorHandle set_cursor(CursorHandle cursor) {
    return backend().set_cursor(cursor);
}
inline void show_cursor(bool show) {
    backend().show_cursor(show);
}
inline void animate() {
    backend().animate();
}

}  // namespace platform::cursors
