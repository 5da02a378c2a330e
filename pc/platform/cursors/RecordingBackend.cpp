/*
 * Logs cursor calls and passes them to BasicBackend, which keeps the real state. Time comes from a
 * member the test sets, so animations move only when the test moves it.
 */
#include "platform/cursors/RecordingBackend.h"

namespace platform::cursors {

RecordingBackend::RecordingBackend() {
    set_clock([this] { return m_time; });
}

RecordingBackend::~RecordingBackend() {
    release_all();
}

CursorHandle RecordingBackend::load_cursor(SystemCursor id) {
    CursorHandle cursor = BasicBackend::load_cursor(id);
    // Logged after loading, because the name comes from the result; a null result logs the numeric
    // id.
    m_calls.push_back("load " + (cursor ? cursor->source : std::to_string(id)));
    return cursor;
}

CursorHandle RecordingBackend::load_cursor_from_file(const std::string& path) {
    ++m_file_loads;
    m_calls.push_back("load file " + path);
    return BasicBackend::load_cursor_from_file(path);
}

void RecordingBackend::destroy_cursor(CursorHandle cursor) {
    // Logged first, since the source may not be readable once the cursor is destroyed.
    m_calls.push_back("destroy " + (cursor ? cursor->source : std::string("none")));
    BasicBackend::destroy_cursor(cursor);
}

CursorHandle RecordingBackend::set_cursor(CursorHandle cursor) {
    m_calls.push_back("set " + (cursor ? cursor->source : std::string("none")));
    return BasicBackend::set_cursor(cursor);
}

void RecordingBackend::animate() {
    const int32_t before = shown_frame();
    BasicBackend::animate();
    // Consecutive steps that show the same frame add no line.
    if (shown_frame() != before)
        m_calls.push_back("frame " + std::to_string(shown_frame()));
}

void RecordingBackend::show_cursor(bool show) {
    m_calls.push_back(show ? "show 1" : "show 0");
    BasicBackend::show_cursor(show);
}

}  // namespace platform::cursors
