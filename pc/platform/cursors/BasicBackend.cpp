#include "platform/cursors/BasicBackend.h"

#include "platform/cursors/CursorFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace platform::cursors {

namespace {

// Cursor files are small; anything this large is not one and is not read into memory.
constexpr std::streamoff k_max_file_size = 4 * 1024 * 1024;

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

BasicBackend::~BasicBackend() = default;

void BasicBackend::release_all() {
    apply(nullptr, false);
    for (auto& [id, cursor] : m_system)
        destroy_native(cursor->native);
    for (auto& [handle, cursor] : m_loaded)
        destroy_native(cursor->native);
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
    auto& slot = m_system[id];
    if (!slot) {
        slot = std::make_unique<Cursor>();
        slot->source = name;
        slot->system = true;
        slot->native = create_native(id);
    }
    return slot.get();
}

CursorHandle BasicBackend::load_cursor_from_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    std::optional<CursorImage> image;
    if (read_file(path, bytes, error))
        image = decode_cursor_file(bytes, error);
    if (!image) {
        std::fprintf(stderr, "cursor file \"%s\": %s\n", path.c_str(), error.c_str());
        return nullptr;
    }
    auto cursor = std::make_unique<Cursor>();
    cursor->source = path;
    cursor->image = std::move(*image);
    cursor->native = create_native(cursor->image);
    CursorHandle handle = cursor.get();
    m_loaded.emplace(handle, std::move(cursor));
    return handle;
}

void BasicBackend::destroy_cursor(CursorHandle cursor) {
    const auto found = m_loaded.find(cursor);
    if (found == m_loaded.end())
        return;  // stock cursors and unknown handles are left alone
    if (m_current == cursor) {
        m_current = nullptr;
        apply(nullptr, m_visible);
    }
    destroy_native(cursor->native);
    m_loaded.erase(found);
}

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
    apply(m_current, m_visible);
    return previous;
}

void BasicBackend::show_cursor(bool show) {
    adopt_arrow_until_set();
    m_visible = show;
    apply(m_current, m_visible);
}

}  // namespace platform::cursors
