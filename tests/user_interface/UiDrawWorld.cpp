/*
 * Builds the small archive and the fake font that the stock controls draw with, and lets tests
 * read back what reached the recording device. The helpers at the top turn effects, materials and
 * a picture made in memory into file contents, and the UiDrawWorld constructor packs these into
 * the world, installs the fonts manager globally and creates the render and interface contexts
 * over the world's device. Set-up ends by clearing the device log, so calls() and drawn_vertices()
 * report what the test itself causes. The global fonts manager is taken out again in the
 * destructor.
 */
#include "UiDrawWorld.h"

#include "orv/image/Image.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/Material.h"
#include "orv/user_interface/BaseControl.h"

#include <cstring>
#include <sstream>

#include "demo_data/DataSet.h"

namespace orv::user_interface::test {

namespace {

using demo_data::DataSet;
using resource_manager::ResourceID;

std::string effect_file(int32_t marker, render_system::RenderPassId id) {
    render_system::EffectPass pass;
    pass.m_id = id;
    render_system::Sampler sampler;
    pass.m_samplers = {sampler};
    pass.m_shader_states = {{8, marker}};
    render_system::Effect effect;
    effect.m_passes = {pass};
    return DataSet::saved(effect);
}

std::string material_file(const std::string& effect_name) {
    auto effect = std::make_shared<render_system::Effect>();
    // This effect carries an id and no passes: the passes are in the separate file that
    // effect_file() makes for the same name.
    effect->set_id(ResourceID(render_system::rt_effect(), effect_name, 0));
    render_system::Material material;
    material.m_effects["default"] = effect;
    return DataSet::saved(material);
}

std::string atlas_png() {
    image::Image picture({256, 256});
    std::ostringstream out;
    image::Image::save(out, picture);
    return out.str();
}

// The advance is separate from the drawn size, and the texture rectangle spans a quarter of the
// atlas each way: 'c' starts at u 0.75 and ends exactly at the edge, 1.0.
render_system::TrueTypeGlyph glyph(float advance, float w, float h, float u0, float v0) {
    render_system::TrueTypeGlyph g;
    g.m_original_width = advance;
    g.m_size_on_texture = {w, h};
    g.m_texture_top_left = {u0, v0};
    g.m_texture_bottom_right = {u0 + 0.25f, v0 + 0.25f};
    return g;
}

}  // namespace

std::shared_ptr<render_system::TrueTypeFont> FakeFontsManager::make_font() {
    auto font = std::make_shared<render_system::TrueTypeFont>();
    font->m_height = 20;
    font->m_space_width = 4;
    font->m_glyphs[L'a'] = glyph(10, 8, 12, 0.25f, 0.5f);
    font->m_glyphs[L'b'] = glyph(15, 12, 14, 0.5f, 0.5f);
    font->m_glyphs[L'c'] = glyph(20, 16, 16, 0.75f, 0.5f);
    return font;
}

std::shared_ptr<render_system::TrueTypeFont> FakeFontsManager::get_true_type_font(const std::string& name,
                                                                                  int32_t size,
                                                                                  uint32_t flags) {
    // The arguments are logged and play no part in the answer: every caller shares one font
    // object, so a change to it shows everywhere.
    requests.push_back("font " + name + " " + std::to_string(size) + " " + std::to_string(flags));
    return font;
}

std::shared_ptr<graphics::BaseTexture> FakeFontsManager::get_font_texture(const std::string& name,
                                                                          int32_t size, uint32_t flags,
                                                                          uint8_t device_index) {
    requests.push_back("texture " + name + " " + std::to_string(size) + " " + std::to_string(flags) + " " +
                       std::to_string(device_index));
    // Null until a test assigns the member.
    return texture;
}

UiDrawWorld::UiDrawWorld()
    : world(orv::test::ResourceWorld::archive_folder({
          {"materials/ui_textured_2d.rm", material_file("ui.fx")},
          {"materials/default_font.rm", material_file("text.fx")},
          {"effects/ui.fx", effect_file(1, render_system::ui)},
          {"effects/text.fx", effect_file(2, render_system::transparency)},
          {"en/textures/user_interface.png", atlas_png()},
      })) {
    render_system::set_fonts_manager(fonts);
    // The world owns the device, so this pointer gets a deleter that does nothing; the default one
    // would delete the device a second time.
    render_context = std::make_shared<render_system::RenderContext>(
        std::shared_ptr<graphics::GraphicsDevice>(world.device.get(), [](auto*) {}));
    context = std::make_unique<UserInterfaceContext>(render_context);
    context->root()->set_size(640, 480);
    world.device->clear_log();
}

UiDrawWorld::~UiDrawWorld() {
    // Members are destroyed only after this body has run, so without the reset the context would
    // go after the fonts manager had been uninstalled.
    context.reset();
    render_system::set_fonts_manager(nullptr);
}

std::vector<std::string> UiDrawWorld::calls(const std::string& prefix) const {
    std::vector<std::string> out;
    // An empty prefix matches every call, and a call shorter than the prefix matches none.
    for (const std::string& call : world.device->calls())
        if (call.compare(0, prefix.size(), prefix) == 0)
            out.push_back(call);
    return out;
}

std::vector<std::vector<TexturedVertex>> UiDrawWorld::drawn_vertices() const {
    std::vector<std::vector<TexturedVertex>> out;
    for (const orv::test::RecordedDraw& draw : world.device->draws()) {
        std::vector<TexturedVertex> vertices(draw.vertices.size() / sizeof(TexturedVertex));
        // data() of an empty vector may be null, which memcpy must not be given even for zero
        // bytes. The empty entry is still added below, so index n stays the nth draw.
        if (!vertices.empty())
            std::memcpy(vertices.data(), draw.vertices.data(), vertices.size() * sizeof(TexturedVertex));
        out.push_back(std::move(vertices));
    }
    return out;
}

}  // namespace orv::user_interface::test
