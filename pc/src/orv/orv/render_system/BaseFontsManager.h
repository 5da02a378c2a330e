#pragma once
#include "orv/low_level_logic/NamedId.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orv::graphics {
class BaseTexture;
}

namespace orv::render_system {

class TrueTypeFont;

// The resource type of font atlases, "rt_font_texture"; the application has the texture context
// serve it.
const low_level_logic::NamedId& rt_font_texture();

// Hands out TrueType fonts by face name, pixel size and style flags (FontStyleFlags), and their
// atlas textures. One exists per process (see fonts_manager()).
class BaseFontsManager {
public:
    virtual ~BaseFontsManager() = default;

    // The font (name, size, flags); implementations may build it when no file holds it.
    virtual std::shared_ptr<TrueTypeFont> get_true_type_font(const std::string& name, int32_t size,
                                                             uint32_t flags) = 0;
    // The atlas of the font (name, size, flags) on the device `device_index`; empty when none.
    virtual std::shared_ptr<graphics::BaseTexture> get_font_texture(const std::string& name, int32_t size,
                                                                    uint32_t flags, uint8_t device_index) = 0;
};

// The rt_font_texture resource `name` (a ".png" atlas name) on device `device_index`, through the
// global resource context manager; empty when there is none.
std::shared_ptr<graphics::BaseTexture> get_font_texture(const std::string& name, uint8_t device_index);

// The process-wide fonts manager, published by the application at start-up. Raises the
// unreachable-point Exception when none has been set.
BaseFontsManager& fonts_manager();
// Sets (or, with an empty pointer, clears) the process-wide fonts manager.
void set_fonts_manager(std::shared_ptr<BaseFontsManager> manager);

// What the text controls call: the process-wide manager's font and atlas.
std::shared_ptr<TrueTypeFont> get_true_type_font(const std::string& name, int32_t size, uint32_t flags);
std::shared_ptr<graphics::BaseTexture> get_font_texture(const std::string& name, int32_t size, uint32_t flags,
                                                        uint8_t device_index);

}  // namespace orv::render_system
