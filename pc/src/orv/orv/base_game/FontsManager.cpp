/*
 * Looks a font up by the file name made from its name, size and flags, and builds it when that
 * lookup comes back empty. Textures have a file name of their own and are only looked up here.
 */
#include "orv/base_game/FontsManager.h"

#include "orv/render_system/TrueTypeFont.h"
#include "orv/render_system/TrueTypeFontBuilder.h"
#include "orv/render_system/TrueTypeFontResourceContext.h"

namespace orv::base_game {

FontsManager::FontsManager(platform::window::HWND window, file_system::Url glyph_list)
    : m_window(window), m_glyph_list(std::move(glyph_list)) {}

std::shared_ptr<render_system::TrueTypeFont> FontsManager::get_true_type_font(const std::string& name,
                                                                              int32_t size, uint32_t flags) {
    const std::string file_name = render_system::true_type_font_file_name(name, size, flags);
    if (auto font = render_system::get_true_type_font(file_name))
        return font;
    const std::wstring glyph_list = render_system::read_glyph_list(m_glyph_list);
    render_system::rasterise_true_type_font(glyph_list, name, m_window, size, flags);
    // The build hands nothing back, so the font is fetched by the same file name as before; the
    // result is empty if this second lookup fails too.
    return render_system::get_true_type_font(file_name);
}

std::shared_ptr<graphics::BaseTexture> FontsManager::get_font_texture(const std::string& name, int32_t size,
                                                                      uint32_t flags, uint8_t device_index) {
    return render_system::get_font_texture(render_system::font_texture_file_name(name, size, flags),
                                           device_index);
}

}  // namespace orv::base_game
