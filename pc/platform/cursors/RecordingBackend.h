#pragma once
#include "platform/cursors/BasicBackend.h"

#include <string>
#include <vector>

namespace platform::cursors {

// For tests: keeps the shown state like the real backend, makes no native cursors, and logs each
// call as a line ("load arrow", "load file <path>", "destroy <source>", "set <source>|none",
// "show 1|0"), and each frame an animation moves to as "frame <n>". Its clock is scripted: it
// stands still at `set_time` milliseconds (0 at first).
class RecordingBackend final : public BasicBackend {
public:
    RecordingBackend();
    ~RecordingBackend() override;

    CursorHandle load_cursor(SystemCursor id) override;
    CursorHandle load_cursor_from_file(const std::string& path) override;
    void destroy_cursor(CursorHandle cursor) override;
    CursorHandle set_cursor(CursorHandle cursor) override;
    void show_cursor(bool show) override;
    void animate() override;

    void set_time(int64_t milliseconds) { m_time = milliseconds; }

    const std::vector<std::string>& calls() const { return m_calls; }
    void clear_calls() { m_calls.clear(); }
    // How many times a file was opened for loading.
    int file_loads() const { return m_file_loads; }

protected:
    void* create_native(SystemCursor) override { return nullptr; }
    void* create_native(const CursorImage&) override { return nullptr; }
    void destroy_native(void*) override {}
    void apply(const Cursor*, bool) override {}

private:
    std::vector<std::string> m_calls;
    int m_file_loads = 0;
    int64_t m_time = 0;
};

}  // namespace platform::cursors
