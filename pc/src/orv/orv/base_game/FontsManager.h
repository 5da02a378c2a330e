#pragma once
#include "orv/file_system/Url.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/TrueTypeFontBuilder.h"

#include "platform/window/NativeWindow.h"

namespace orv::base_game {

// The game's fonts manager: serves fonts from their ".ttfd" files and, when a font has none,
// builds it from the glyph list with the platform's glyphs, stores it, and serves that.
class FontsManager : public render_system::BaseFontsManager {
public:
    // `window` is the application window, lent to the glyph drawing. `glyph_list` is where the
    // characters of built fonts are read; the program's "data/fonts/base_ttf_glyphs.txt" unless a
    // test points elsewhere.
    explicit FontsManager(platform::window::HWND window,
                          file_system::Url glyph_list = render_system::glyph_list_url());

    // The font from its file, else built once (raising Exception when the glyph list cannot be
    // read) and then served from the font context's cache.
    std::shared_ptr<render_system::TrueTypeFont> get_true_type_font(const std::string& name, int32_t size,
                                                                    uint32_t flags) override;
    std::shared_ptr<graphics::BaseTexture> get_font_texture(const std::string& name, int32_t size,
                                                            uint32_t flags, uint8_t device_index) override;

private:
    platform::window::HWND m_window;
    file_system::Url m_glyph_list;
};

}  // namespace orv::base_game
