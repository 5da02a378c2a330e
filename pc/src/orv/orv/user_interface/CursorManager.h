#pragma once
#include "orv/low_level_logic/NamedId.h"
#include "orv/mathematics/Vector2.h"

#include "platform/cursors/Cursors.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orv::user_interface {

class BaseControl;

// The resource type of cursor files ("rt_cursor"); its resource path names the cursors folder.
const low_level_logic::NamedId& rt_cursor_id();

// Decides what the mouse cursor looks like: a stock system cursor, a cursor loaded from a file,
// or an image drawn by a control that follows the cursor.
//
// The system cursor's visibility is set, never counted: after any sequence of `set_cursor` calls
// exactly one cursor shows, the image control or the system's.
class CursorManager {
public:
    // Gives the disk path of a cursor file from its name ("default.cur").
    using PathResolver = std::function<std::string(const std::string& name)>;

    CursorManager();
    ~CursorManager();
    CursorManager(const CursorManager&) = delete;
    CursorManager& operator=(const CursorManager&) = delete;

    // A name containing ".cur" or ".ani" selects a cursor file (with system cursors on: the
    // hourglass when the name contains "wait", else the arrow). Any other name selects the
    // registered image cursor of that name, or the arrow when there is none. A file that cannot
    // be loaded shows the arrow.
    void set_cursor(const std::string& name);
    // Custom cursors on or off. Re-applies the current cursor, and shows either the image cursor
    // control (hiding the system cursor) or the system cursor.
    void set_custom_cursors(bool on);
    // Centres the shown image cursor on `point` (window client pixels).
    void set_cursor_position(const mathematics::Vector2<float>& point);

    // Makes `control` available as the image cursor `name` (replacing an earlier one). The
    // control becomes pass-through.
    void register_image_cursor(const std::string& name, std::shared_ptr<BaseControl> control);
    // Where cursor files are found. By default the local path of the "rt_cursor" resource of that
    // name (empty, so the arrow, while no resource manager is set).
    void set_path_resolver(PathResolver resolver) { m_path_resolver = std::move(resolver); }

    platform::cursors::CursorHandle current_cursor() const { return m_current_cursor; }
    const std::shared_ptr<BaseControl>& image_cursor() const { return m_image_cursor; }
    bool system_cursors() const { return m_system_cursors; }

private:
    platform::cursors::CursorHandle load_file_cursor(const std::string& name);

    std::map<std::string, std::shared_ptr<BaseControl>> m_image_cursors;
    // By file name; null for a file that could not be loaded, so it is not tried again.
    std::map<std::string, platform::cursors::CursorHandle> m_loaded_cursors;
    // Set last; re-applied on every cursor message over the root. Never null while a file or
    // system cursor shows.
    platform::cursors::CursorHandle m_current_cursor = nullptr;
    std::shared_ptr<BaseControl> m_image_cursor;  // a child of the root while shown
    bool m_system_cursors = true;
    PathResolver m_path_resolver;
};

}  // namespace orv::user_interface
