#pragma once
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/VertexShader.h"
#include "orv/low_level_logic/TypeId.h"

#include <cstdint>
#include <istream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orv::test {

class RecordingGraphicsDevice;

// A texture with its texels in memory. `write` swaps red and blue as the plug-ins do, so the
// texels read back in the device's blue, green, red, alpha order.
class RecordingTexture : public graphics::BaseTexture {
    ORV_TYPE_ID_DECLARE()

public:
    RecordingTexture(RecordingGraphicsDevice* device, std::string label);

    int32_t type_id() const override;
    void create_render_target(uint32_t width, uint32_t height, graphics::TextureFormat format) override;
    void create(uint32_t width, uint32_t height, graphics::TextureFormat format) override;
    void write(const uint8_t* source, uint32_t source_x, uint32_t source_y, uint32_t source_pitch, uint32_t x,
               uint32_t y, uint32_t width, uint32_t height) override;
    void lock(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t flags) override;
    int32_t unlock() override;
    void on_save_texture() override;
    void* native_texture() const override;

    const std::string& label() const { return m_label; }
    bool locked() const { return m_locked; }
    // The four bytes of texel (x, y): blue, green, red, alpha after a `write`.
    std::vector<uint8_t> texel(uint32_t x, uint32_t y) const;

private:
    void log(const std::string& call);

    RecordingGraphicsDevice* m_recorder;
    std::string m_label;
    std::vector<uint8_t> m_texels;
    bool m_locked = false;
};

// A shader that keeps the byte code its `load` read and logs `bind`.
template <class Shader>
class RecordingShader : public Shader {
public:
    RecordingShader(RecordingGraphicsDevice* device, std::string label);

    void load(std::istream& in) override;
    void bind() override;

    const std::string& label() const { return m_label; }
    const std::string& byte_code() const { return m_byte_code; }

private:
    RecordingGraphicsDevice* m_recorder;
    std::string m_label;
    std::string m_byte_code;
};

using RecordingPixelShader = RecordingShader<graphics::PixelShader>;
using RecordingVertexShader = RecordingShader<graphics::VertexShader>;

// One user-pointer draw with copies of the data it was given.
struct RecordedDraw {
    graphics::PrimitiveType type = graphics::pt_triangle_list;
    uint32_t primitive_count = 0;
    uint32_t vertex_format = 0;
    std::vector<uint8_t> vertices;  // vertex count x stride bytes
    std::vector<uint16_t> indices;  // empty for draw_user_primitive
};

// A GraphicsDevice for tests of the program's side: logs every call with its arguments as text
// ("set_render_state(20, 1)"), makes recording textures and shaders (labelled "texture#1",
// "pixel_shader#2", ..., logging as "texture#1.create(512, 256, 2)"), and keeps the data of
// every draw. Creators of other objects log and return an empty pointer. Safe to use from the
// loader thread and the main thread at once.
class RecordingGraphicsDevice : public graphics::GraphicsDevice {
public:
    explicit RecordingGraphicsDevice(graphics::GraphicsDeviceContext* context = nullptr);

    // With true, `texture_size` returns n as a device with non-power-of-two textures does.
    bool m_any_texture_size = false;
    // Scripted answers: what `create` and `is_ready` return, and the mode `find_display_mode`
    // offers (none: the requested size).
    bool m_create_result = true;
    bool m_ready = true;
    std::optional<graphics::ScreenSize> m_display_mode;

    std::vector<std::string> calls() const;
    std::vector<RecordedDraw> draws() const;
    void clear_log();
    void log(const std::string& call);

    bool create(const graphics::GraphicsDeviceParameters& parameters) override;
    void release() override;
    void set_back_buffer_size(const graphics::ScreenSize& size) override;
    bool set_windowed(bool windowed) override;
    std::shared_ptr<graphics::PixelShader> create_pixel_shader() override;
    std::shared_ptr<graphics::VertexShader> create_vertex_shader() override;
    std::shared_ptr<graphics::VertexBuffer> create_vertex_buffer(uint32_t vertex_count,
                                                                 uint32_t vertex_format) override;
    std::shared_ptr<graphics::IndexBuffer> create_index_buffer(uint32_t index_count) override;
    std::shared_ptr<graphics::StaticPrimitive> create_primitive() override;
    std::shared_ptr<graphics::StaticPrimitive> create_primitive_with_buffers(uint32_t vertex_count,
                                                                             uint32_t vertex_format,
                                                                             uint32_t index_count) override;
    std::shared_ptr<graphics::BaseTexture> create_texture() override;
    std::shared_ptr<graphics::BaseTexture> create_cube_texture() override;
    std::shared_ptr<graphics::RenderTargetSet> create_render_target_set() override;
    bool is_ready() override;
    int32_t restore() override;
    int32_t begin_scene() override;
    void end_scene() override;
    int32_t clear(uint32_t flags, float z, uint32_t stencil) override;
    int32_t present() override;
    int32_t reset_render_targets() override;
    void set_texture(const std::shared_ptr<graphics::BaseTexture>& texture, uint8_t stage) override;
    int32_t draw_indexed_user_primitive(graphics::PrimitiveType type, uint32_t primitive_count,
                                        uint32_t vertex_count, const uint16_t* indices, const void* vertices,
                                        uint32_t vertex_format) override;
    int32_t draw_user_primitive(graphics::PrimitiveType type, uint32_t primitive_count, const void* vertices,
                                uint32_t vertex_format) override;
    void set_render_state(uint32_t state, uint32_t value) override;
    void set_sampler_state(uint8_t stage, uint32_t state, uint32_t value) override;
    int32_t set_stencil_reference(uint32_t value) override;
    int32_t set_scissor_rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    int32_t set_render_target_set(graphics::RenderTargetSet* set) override;
    graphics::ScreenSize find_display_mode(const graphics::ScreenSize& requested) override;
    int32_t set_view_transformation(const mathematics::Matrix4x4<float>& matrix) override;
    int32_t set_material_colors(const image::Color4<float>& unused, const image::Color4<float>& ambient,
                                const image::Color4<float>& specular) override;
    int32_t set_texture_factor(const image::Color4<float>& color) override;
    uint32_t texture_size(uint32_t n) override;
    // Logged as "begin_loading(<text>)" and "end_loading()"; otherwise the base's nothing.
    void begin_loading(const char* text) override;
    void end_loading() override;

private:
    std::string next_label(const char* kind);

    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
    std::vector<RecordedDraw> m_draws;
    int m_objects = 0;
};

// Text forms used in the log: numbers as %g, colours "(r, g, b, a)", matrices 16 numbers row by
// row in brackets, textures by label or "null".
std::string log_text(const image::Color4<float>& color);
std::string log_text(const mathematics::Matrix4x4<float>& matrix);

}  // namespace orv::test
