/*
 * Publishes one fonts manager for the whole process and forwards font and atlas requests to it.
 * The manager must be set before the forwarding functions are called. The atlas lookup by file
 * name bypasses the manager and asks the resource context manager directly, so it works without
 * one.
 */
#include "orv/render_system/BaseFontsManager.h"

#include "orv/graphics/BaseTexture.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/resource_manager/ResourceContextManager.h"

#include <mutex>

namespace orv::render_system {

namespace {

std::mutex g_fonts_manager_lock;
std::shared_ptr<BaseFontsManager> g_fonts_manager;

}  // namespace

const low_level_logic::NamedId& rt_font_texture() {
    static const low_level_logic::NamedId type("rt_font_texture");
    return type;
}

std::shared_ptr<graphics::BaseTexture> get_font_texture(const std::string& name, uint8_t device_index) {
    return resource_manager::resource_context_manager().get_resource_as<graphics::BaseTexture>(
        resource_manager::ResourceID(rt_font_texture(), name, device_index));
}

// The lock covers only reading the pointer. The returned reference does not keep the manager
// alive, so it must not be replaced while callers still use it.
BaseFontsManager& fonts_manager() {
    std::lock_guard lock(g_fonts_manager_lock);
    if (!g_fonts_manager)
        ORV_UNREACHABLE("fonts_manager");
    return *g_fonts_manager;
}

void set_fonts_manager(std::shared_ptr<BaseFontsManager> manager) {
    // Declared before the lock so that it is destroyed after the unlock: a manager's destructor
    // can then call fonts_manager() without deadlocking on this mutex.
    std::shared_ptr<BaseFontsManager> previous;
    std::lock_guard lock(g_fonts_manager_lock);
    previous = std::exchange(g_fonts_manager, std::move(manager));
}

std::shared_ptr<TrueTypeFont> get_true_type_font(const std::string& name, int32_t size, uint32_t flags) {
    return fonts_manager().get_true_type_font(name, size, flags);
}

std::shared_ptr<graphics::BaseTexture> get_font_texture(const std::string& name, int32_t size, uint32_t flags,
                                                        uint8_t device_index) {
    return fonts_manager().get_font_texture(name, size, flags, device_index);
}

}  // namespace orv::render_system
