#pragma once
#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/RenderContext.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/TexturedVertex.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "support/ResourceWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface::test {

// A fonts manager that hands out one font built in code and logs each request as
// "font <name> <size> <flags>" or "texture <name> <size> <flags> <device>".
class FakeFontsManager : public render_system::BaseFontsManager {
public:
    std::shared_ptr<render_system::TrueTypeFont> get_true_type_font(const std::string& name, int32_t size,
                                                                    uint32_t flags) override;
    std::shared_ptr<graphics::BaseTexture> get_font_texture(const std::string& name, int32_t size,
                                                            uint32_t flags, uint8_t device_index) override;

    // Height 20, space width 4; 'a' 10 wide (a 8 x 12 glyph at texture (0.25, 0.5)-(0.5, 0.75)),
    // 'b' 15 wide (a 12 x 14 glyph), 'c' 20 wide.
    std::shared_ptr<render_system::TrueTypeFont> font = make_font();
    std::shared_ptr<graphics::BaseTexture> texture;  // the atlas every request gets
    std::vector<std::string> requests;

    static std::shared_ptr<render_system::TrueTypeFont> make_font();
};

// Everything the stock controls draw through, over a recording device: the materials
// "ui_textured_2d.rm" and "default_font.rm" (one pass each: the channel-0 texture on stage 0,
// then render state 8 set to 1 for the interface and 2 for text, so the log tells them apart;
// the interface pass has the id `ui`, the text pass `transparency`),
// the atlas "user_interface.png" (256 x 256), the fake fonts manager, and a user-interface
// context over the device, whose back buffer is 640 x 480.
class UiDrawWorld {
public:
    UiDrawWorld();
    ~UiDrawWorld();

    // The calls logged since the last `clear_log` that start with `prefix`.
    std::vector<std::string> calls(const std::string& prefix = "") const;
    // The vertices of every draw since the last `clear_log`.
    std::vector<std::vector<TexturedVertex>> drawn_vertices() const;

    orv::test::ResourceWorld world;
    std::shared_ptr<FakeFontsManager> fonts = std::make_shared<FakeFontsManager>();
    std::shared_ptr<render_system::RenderContext> render_context;
    std::unique_ptr<UserInterfaceContext> context;
};

}  // namespace orv::user_interface::test
