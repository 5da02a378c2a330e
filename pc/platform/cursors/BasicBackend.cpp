/*
 * Owns the cursors a program loads and decides which one is shown, and which frame of it. Stock
 * cursors live in m_system and file cursors in m_loaded; the handles given out point into these
 * maps. set_cursor makes a handle current and notes the time, and animate, which has to be called
 * repeatedly, works out from that time which step is due. create_native, destroy_native and apply
 * do the platform's share, and a native is taken off display through apply before it is destroyed.
 */
#include "platform/cursors/BasicBackend.h"

#include "platform/cursors/CursorFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace platform::cursors {

namespace {

// Cursor files are small; anything this large is not one and is not read into memory.
constexpr std::streamoff k_max_file_size = 4 * 1024 * 1024;

// Opens at the end of the file, so the size is known and checked before memory is reserved. On
// failure `error` holds a phrase that the caller prints after the file name.
bool read_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot be opened";
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > k_max_file_size) {
        error = "is too large for a cursor";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace

BasicBackend::BasicBackend()
    : m_clock([] {
          // A steady clock, so changing the system time neither stalls nor skips an animation.
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

BasicBackend::~BasicBackend() = default;

// m_animation_start is not converted: an animation already running is measured against the new
// clock from the old start.
void BasicBackend::set_clock(Clock clock) {
    m_clock = std::move(clock);
}

// The `native` of an animated cursor is only an alias of one of its frames' natives, so destroying
// it as well would free that one twice.
void BasicBackend::destroy_natives(Cursor& cursor) {
    if (cursor.frames.empty()) {
        destroy_native(cursor.native);
        return;
    }
    for (CursorFrame& frame : cursor.frames)
        destroy_native(frame.native);
}

void BasicBackend::release_all() {
    apply(nullptr, false);
    for (auto& [id, cursor] : m_system)
        destroy_native(cursor->native);
    for (auto& [handle, cursor] : m_loaded)
        destroy_natives(*cursor);
    // The cursors go with their maps, so m_current has to be cleared too or it would dangle.
    m_system.clear();
    m_loaded.clear();
    m_current = nullptr;
}

const char* system_cursor_name(SystemCursor id) {
    switch (id) {
    case idc_arrow:
        return "arrow";
    case idc_wait:
        return "wait";
    case idc_size_nwse:
        return "size_nwse";
    case idc_size_nesw:
        return "size_nesw";
    case idc_size_we:
        return "size_we";
    case idc_size_ns:
        return "size_ns";
    }
    return "";
}

CursorHandle BasicBackend::load_cursor(SystemCursor id) {
    const std::string name = system_cursor_name(id);
    if (name.empty())
        return nullptr;
    // Reached only for known ids. An unknown one would otherwise leave an empty entry that
    // release_all dereferences. Repeated calls for an id return the same handle.
    auto& slot = m_system[id];
    if (!slot) {
        slot = std::make_unique<Cursor>();
        slot->source = name;
        slot->system = true;
        slot->native = create_native(id);
    }
    return slot.get();
}

// Every call creates a new cursor, even for the same path; it lives until destroy_cursor or
// release_all.
CursorHandle BasicBackend::load_cursor_from_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    std::optional<CursorAnimation> animation;
    if (read_file(path, bytes, error))
        animation = decode_cursor_animation(bytes, error);
    if (!animation) {
        std::fprintf(stderr, "cursor file \"%s\": %s\n", path.c_str(), error.c_str());
        return nullptr;
    }
    auto cursor = std::make_unique<Cursor>();
    cursor->source = path;
    // No steps means a still cursor, for which only the first frame is kept.
    if (animation->steps.empty()) {
        cursor->image = std::move(animation->frames.front());
        cursor->native = create_native(cursor->image);
    } else {
        // Copied before the loop below moves the images out of the animation.
        cursor->image = animation->frames[static_cast<std::size_t>(animation->steps.front().frame)];
        for (CursorImage& image : animation->frames) {
            void* native = create_native(image);
            cursor->frames.push_back({std::move(image), native});
        }
        cursor->steps = std::move(animation->steps);
        cursor->native = cursor->frames[static_cast<std::size_t>(cursor->steps.front().frame)].native;
    }
    // Taken before the move, which leaves `cursor` empty.
    CursorHandle handle = cursor.get();
    m_loaded.emplace(handle, std::move(cursor));
    return handle;
}

void BasicBackend::destroy_cursor(CursorHandle cursor) {
    // Looks the handle up by address alone, so an unknown one is never dereferenced.
    const auto found = m_loaded.find(cursor);
    if (found == m_loaded.end())
        return;  // stock cursors and unknown handles are left alone
    if (m_current == cursor) {
        m_current = nullptr;
        apply(nullptr, m_visible);
    }
    destroy_natives(*cursor);
    m_loaded.erase(found);
}

// Until a cursor has been set, the arrow counts as current. The first set_cursor therefore returns
// the arrow as the previous cursor. This happens once: a null set later stays null.
void BasicBackend::adopt_arrow_until_set() {
    if (m_cursor_set)
        return;
    m_cursor_set = true;
    m_current = BasicBackend::load_cursor(idc_arrow);
}

CursorHandle BasicBackend::set_cursor(CursorHandle cursor) {
    adopt_arrow_until_set();
    CursorHandle previous = m_current;
    m_current = cursor;
    // Setting the cursor already shown (the program does so on every cursor move) keeps its
    // animation running; another cursor starts from its first step.
    if (cursor != previous) {
        // m_current is already the new cursor here, which show_step depends on.
        m_animation_start = m_clock();
        if (cursor && !cursor->steps.empty())
            show_step(0);
    }
    apply(m_current, m_visible);
    return previous;
}

void BasicBackend::show_step(std::size_t step) {
    m_step = step;
    // Steps refer to frames by index, so several steps may share one frame and its native.
    m_current->native = m_current->frames[static_cast<std::size_t>(m_current->steps[step].frame)].native;
}

int32_t BasicBackend::shown_frame() const {
    if (!m_current || m_current->steps.empty())
        return -1;
    return m_current->steps[m_step].frame;
}

// Derives the step from the total time since the start, so late or uneven calls skip steps but
// never add up to a drift. It goes on while the cursor is hidden.
void BasicBackend::animate() {
    if (!m_current || m_current->steps.empty())
        return;
    uint64_t cycle = 0;
    for (const AnimationStep& step : m_current->steps)
        cycle += step.jiffies;
    // Whole jiffies since the cursor was set, into the loop of steps.
    const int64_t elapsed_ms = std::max<int64_t>(0, m_clock() - m_animation_start);
    // With steps of 10 and 20 jiffies the cycle is 30. At 700 ms, 42 jiffies have passed, 42 % 30
    // = 12, and the loop takes off 10 and stops in step 1. The remainder is below the sum of all
    // steps, so the loop ends within the list. The sum must not be 0.
    uint64_t at = static_cast<uint64_t>(elapsed_ms) * 60 / 1000 % cycle;
    std::size_t step = 0;
    while (at >= m_current->steps[step].jiffies) {
        at -= m_current->steps[step].jiffies;
        ++step;
    }
    if (step == m_step)
        return;
    show_step(step);
    apply(m_current, m_visible);
}

void BasicBackend::show_cursor(bool show) {
    adopt_arrow_until_set();
    // A plain flag, not a counter: one show undoes any number of hides.
    m_visible = show;
    apply(m_current, m_visible);
}

}  // namespace platform::cursors
