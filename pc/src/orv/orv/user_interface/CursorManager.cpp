/*
 * Keeps one pointer on show at a time: set_cursor takes down the shown image control, then either
 * adds a registered control to the root or sets a system handle. Handles loaded from files are
 * cached by name and destroyed with the manager. m_current_cursor holds the handle chosen for a
 * file name, which cursor message handling applies again; it is null while an image control shows.
 * Files are loaded once set_custom_cursors(true) has preceded the set_cursor call.
 */
#include "orv/user_interface/CursorManager.h"

#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "platform/kernel/Kernel.h"

namespace orv::user_interface {

namespace cursors = platform::cursors;

const low_level_logic::NamedId& rt_cursor_id() {
    static const low_level_logic::NamedId id("rt_cursor");
    return id;
}

namespace {

std::string resource_path(const std::string& name) {
    resource_manager::ResourceContextManager* manager = resource_manager::resource_context_manager_if_set();
    if (!manager)
        return {};
    return platform::kernel::utf8_from_wide(
        manager->local_path(resource_manager::ResourceID(rt_cursor_id(), name, 0)));
}

}  // namespace

CursorManager::CursorManager() = default;

CursorManager::~CursorManager() {
    // Stock cursors from load_cursor never enter this map, so the loop destroys just the handles
    // read from files; null entries mark failed loads.
    for (const auto& [name, handle] : m_loaded_cursors)
        if (handle)
            cursors::destroy_cursor(handle);
    m_image_cursor.reset();
    m_image_cursors.clear();
    m_loaded_cursors.clear();
}

void CursorManager::set_cursor(const std::string& name) {
    m_current_cursor = nullptr;
    if (m_image_cursor) {
        // The move empties m_image_cursor at once, while the local pointer keeps the control alive
        // until the root has let go of it.
        const std::shared_ptr<BaseControl> shown = std::move(m_image_cursor);
        UserInterfaceContext* context = shown->context();
        if (context && context->root())
            context->root()->remove_child(shown.get());
    }

    // The match is anywhere in the name, not just at its end: "busy.cur.bak" counts as a file too.
    const bool is_file = name.find(".ani") != std::string::npos || name.find(".cur") != std::string::npos;
    if (!is_file) {
        const auto found = m_image_cursors.find(name);
        if (found != m_image_cursors.end() && found->second) {
            m_image_cursor = found->second;
            cursors::show_cursor(false);
            UserInterfaceContext* context = m_image_cursor->context();
            if (context && context->root())
                context->root()->add_child(m_image_cursor);
            return;
        }
        cursors::set_cursor(cursors::load_cursor(cursors::idc_arrow));
        cursors::show_cursor(true);
        return;
    }

    if (m_system_cursors)
        m_current_cursor = cursors::load_cursor(name.find("wait") != std::string::npos ? cursors::idc_wait
                                                                                       : cursors::idc_arrow);
    else
        m_current_cursor = load_file_cursor(name);
    // A file that failed to load would hide the pointer altogether; the arrow stands in for it.
    if (!m_current_cursor)
        m_current_cursor = cursors::load_cursor(cursors::idc_arrow);
    cursors::set_cursor(m_current_cursor);
    cursors::show_cursor(true);
}

cursors::CursorHandle CursorManager::load_file_cursor(const std::string& name) {
    const auto found = m_loaded_cursors.find(name);
    if (found != m_loaded_cursors.end())
        return found->second;
    const std::string path = m_path_resolver ? m_path_resolver(name) : resource_path(name);
    cursors::CursorHandle handle = path.empty() ? nullptr : cursors::load_cursor_from_file(path);
    // Once cached, a name keeps its handle even if set_path_resolver later installs another
    // resolver.
    m_loaded_cursors.emplace(name, handle);
    return handle;
}

void CursorManager::set_custom_cursors(bool on) {
    m_system_cursors = !on;
    // This applies the handle already chosen; the new flag affects which handle is picked at the
    // next set_cursor.
    if (m_current_cursor)
        cursors::set_cursor(m_current_cursor);
    if (!m_image_cursor) {
        cursors::show_cursor(true);
    } else {
        cursors::show_cursor(false);
        m_image_cursor->m_visible = true;
    }
}

void CursorManager::set_cursor_position(const mathematics::Vector2<float>& point) {
    // Half the size is taken off to centre the image: a 32 x 32 control at point (100, 50) is
    // placed at (84, 34).
    if (m_image_cursor)
        m_image_cursor->set_position(point.x - m_image_cursor->width() / 2,
                                     point.y - m_image_cursor->height() / 2);
}

void CursorManager::register_image_cursor(const std::string& name, std::shared_ptr<BaseControl> control) {
    // The control sits on top of the tree, under the cursor: it must not take the clicks meant
    // for what lies beneath it.
    if (control)
        control->m_pass_through = true;
    m_image_cursors[name] = std::move(control);
}

}  // namespace orv::user_interface
