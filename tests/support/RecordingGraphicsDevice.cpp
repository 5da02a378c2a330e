/*
 * Implements a graphics device that writes calls down as text instead of drawing. Textures keep
 * their texels in memory, shaders keep the bytes they load, and the user-primitive draws copy
 * their vertices and indices, so a test can inspect the data as well as the order of calls.
 * Textures and shaders log through a raw pointer to the device that made them, which puts their
 * calls in the same sequence as the device's own and requires the device to outlive them. One
 * mutex guards the call list, the draw list and the label counter.
 */
#include "support/RecordingGraphicsDevice.h"

#include "orv/graphics/VertexFormat.h"
#include "orv/low_level_logic/Exception.h"

#include <cstdio>
#include <iterator>
#include <sstream>

namespace orv::test {

namespace {

// Six significant digits are kept: 640 gives "640" and 0.5 gives "0.5", but 1234567 gives
// "1.23457e+06", so large values that differ only in late digits log alike. Booleans come out as 1
// or 0.
std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// "name(a, b, c)" with each argument in its log text.
template <class... Arguments>
std::string call_text(const std::string& name, const Arguments&... arguments) {
    // Arguments must already be text, hence the number() and log_text() calls at the callers. For
    // example, "lock" with "0" and "8" gives "lock(0, 8)", and no arguments give "lock()".
    std::string text = name + "(";
    bool first = true;
    // With an empty argument pack the fold below expands to nothing and leaves this lambda unused.
    // With arguments, the comma fold runs left to right, which keeps their order.
    [[maybe_unused]] auto append = [&](const std::string& argument) {
        text += (first ? "" : ", ") + argument;
        first = false;
    };
    (append(arguments), ...);
    return text + ")";
}

std::string texture_text(const graphics::BaseTexture* texture) {
    if (texture == nullptr)
        return "null";
    // Only this recorder's own textures carry a label; the cast fails for any other texture class,
    // which then gets the fixed text below.
    if (const auto* recording = dynamic_cast<const RecordingTexture*>(texture))
        return recording->label();
    return "foreign texture";
}

}  // namespace

std::string log_text(const image::Color4<float>& color) {
    return "(" + number(color.r) + ", " + number(color.g) + ", " + number(color.b) + ", " + number(color.a) +
           ")";
}

std::string log_text(const mathematics::Matrix4x4<float>& matrix) {
    std::string text = "[";
    // Splits a running index into row and column: i = 6 reads at(1, 2).
    for (int i = 0; i < 16; ++i)
        text += (i == 0 ? "" : " ") + number(matrix.at(i / 4, i % 4));
    return text + "]";
}

// RecordingTexture

ORV_TYPE_ID_DEFINE(RecordingTexture)

RecordingTexture::RecordingTexture(RecordingGraphicsDevice* device, std::string label)
    : BaseTexture(device), m_recorder(device), m_label(std::move(label)) {}

int32_t RecordingTexture::type_id() const {
    return static_type_id();
}

// Puts the label in front, so an entry reads like "texture#1.unlock()" and can be matched to the
// creation entry that introduced the label.
void RecordingTexture::log(const std::string& call) {
    m_recorder->log(m_label + "." + call);
}

// The format is only logged; storage is 4 bytes per texel whatever it says. The texels start at
// zero.
void RecordingTexture::create_render_target(uint32_t width, uint32_t height, graphics::TextureFormat format) {
    log(call_text("create_render_target", number(width), number(height), number(format)));
    m_width = width;
    m_height = height;
    m_bits_per_pixel = 32;
    m_texels.assign(std::size_t{width} * height * 4, 0);
}

void RecordingTexture::create(uint32_t width, uint32_t height, graphics::TextureFormat format) {
    log(call_text("create", number(width), number(height), number(format)));
    m_width = width;
    m_height = height;
    m_bits_per_pixel = 32;
    // Replaces any earlier content with zeros; a 2 by 2 texture takes 16 bytes. Widening to size_t
    // first keeps the product out of 32-bit arithmetic.
    m_texels.assign(std::size_t{width} * height * 4, 0);
}

// Copies a rectangle of 4-byte pixels into the texel store. Positions and sizes are in pixels,
// while source_pitch is in bytes. The call is logged before the checks, so a write that throws
// still shows in the log.
void RecordingTexture::write(const uint8_t* source, uint32_t source_x, uint32_t source_y,
                             uint32_t source_pitch, uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    log(call_text("write", number(source_x), number(source_y), number(source_pitch), number(x), number(y),
                  number(width), number(height)));
    // Only the locked state is checked; the rectangle given to lock() is logged but not compared
    // with the one written.
    if (!m_locked)
        throw Exception(MessageFormat("{0} written while {1}", m_label, "not locked"));
    // A write may end exactly at the edge: in a texture 8 wide, x = 6 with width 2 passes and x =
    // 7 throws.
    if (x + width > m_width || y + height > m_height)
        throw Exception(
            MessageFormat("write of {0} rows past the texture {1}", static_cast<double>(height), m_label));
    for (uint32_t row = 0; row < height; ++row) {
        // Source rows are source_pitch bytes apart, while stored rows are packed at m_width * 4.
        // With pitch 64, source_x 1 and source_y 2, the first row is read from byte 132; in a
        // texture 8 wide, x 3 and y 1 store it from byte 44.
        const uint8_t* from = source + std::size_t{source_y + row} * source_pitch + std::size_t{source_x} * 4;
        uint8_t* to = m_texels.data() + (std::size_t{y + row} * m_width + x) * 4;
        for (uint32_t column = 0; column < width; ++column, from += 4, to += 4) {
            // Bytes 0 and 2 trade places while 1 and 3 stay: source bytes 10 20 30 40 are stored
            // as 30 20 10 40.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    }
}

// The state is a flag, not a count, so a single unlock() ends any number of locks.
void RecordingTexture::lock(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t flags) {
    log(call_text("lock", number(x), number(y), number(width), number(height), number(flags)));
    m_locked = true;
}

int32_t RecordingTexture::unlock() {
    log(call_text("unlock"));
    m_locked = false;
    return 0;
}

void RecordingTexture::on_save_texture() {
    log(call_text("on_save_texture"));
}

// Hands out the texel store itself, not a copy. The pointer is good until create() or
// create_render_target() runs again, since both may reallocate the store.
void* RecordingTexture::native_texture() const {
    return const_cast<uint8_t*>(m_texels.data());
}

// Returns the four bytes in stored order, after the swap made by write(). Nothing is range-checked
// here, so x and y must lie inside the texture.
std::vector<uint8_t> RecordingTexture::texel(uint32_t x, uint32_t y) const {
    const auto first = m_texels.begin() + static_cast<std::ptrdiff_t>((std::size_t{y} * m_width + x) * 4);
    return {first, first + 4};
}

// RecordingShader

template <class Shader>
RecordingShader<Shader>::RecordingShader(RecordingGraphicsDevice* device, std::string label)
    : Shader(device), m_recorder(device), m_label(std::move(label)) {}

template <class Shader>
void RecordingShader<Shader>::load(std::istream& in) {
    // Reads from the stream's current position to its end. Stream buffer iterators pass on every
    // byte, including those that formatted reading would skip as whitespace. Only the size goes
    // into the log, as in "pixel_shader#1.load(128 bytes)".
    m_byte_code.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_recorder->log(m_label + "." +
                    call_text("load", number(static_cast<double>(m_byte_code.size())) + " bytes"));
}

template <class Shader>
void RecordingShader<Shader>::bind() {
    m_recorder->log(m_label + "." + call_text("bind"));
}

// The member bodies are defined in this source file, so the two instantiations other sources link
// against have to be generated here. A further shader kind needs its own line.
template class RecordingShader<graphics::PixelShader>;
template class RecordingShader<graphics::VertexShader>;

// RecordingGraphicsDevice

RecordingGraphicsDevice::RecordingGraphicsDevice(graphics::GraphicsDeviceContext* context)
    : GraphicsDevice(context) {}

// Returns a copy made under the lock, so the caller can walk it while other threads go on logging.
std::vector<std::string> RecordingGraphicsDevice::calls() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_calls;
}

std::vector<RecordedDraw> RecordingGraphicsDevice::draws() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_draws;
}

// The label counter is left running, so objects created after a clear never reuse a label.
void RecordingGraphicsDevice::clear_log() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.clear();
    m_draws.clear();
}

// The text goes in as it is, without quotes, and must not be null.
void RecordingGraphicsDevice::begin_loading(const char* text) {
    log(std::string("begin_loading(") + text + ")");
}

void RecordingGraphicsDevice::end_loading() {
    log("end_loading()");
}

// Takes m_lock, which is not recursive: calling this with the lock already held would deadlock.
void RecordingGraphicsDevice::log(const std::string& call) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.push_back(call);
}

// All kinds share one counter, so the shader made right after texture#1 is pixel_shader#2.
std::string RecordingGraphicsDevice::next_label(const char* kind) {
    std::lock_guard<std::mutex> guard(m_lock);
    return std::string(kind) + "#" + std::to_string(++m_objects);
}

bool RecordingGraphicsDevice::create(const graphics::GraphicsDeviceParameters& parameters) {
    log(call_text("create", number(parameters.width), number(parameters.height),
                  number(parameters.fullscreen)));
    // The parameters are stored even when m_create_result makes the creation report failure.
    m_parameters = parameters;
    return m_create_result;
}

void RecordingGraphicsDevice::release() {
    log(call_text("release"));
}

void RecordingGraphicsDevice::set_back_buffer_size(const graphics::ScreenSize& size) {
    log(call_text("set_back_buffer_size", number(size.x), number(size.y)));
    m_parameters.width = size.x;
    m_parameters.height = size.y;
}

bool RecordingGraphicsDevice::set_windowed(bool windowed) {
    log(call_text("set_windowed", number(windowed)));
    // The stored flag has the opposite sense: set_windowed(true) clears fullscreen.
    m_parameters.fullscreen = !windowed;
    return true;
}

std::shared_ptr<graphics::PixelShader> RecordingGraphicsDevice::create_pixel_shader() {
    // The label is drawn first because the log entry ends with it; next_label() and log() each
    // take and release the lock in turn.
    auto shader = std::make_shared<RecordingPixelShader>(this, next_label("pixel_shader"));
    log(call_text("create_pixel_shader") + " -> " + shader->label());
    return shader;
}

std::shared_ptr<graphics::VertexShader> RecordingGraphicsDevice::create_vertex_shader() {
    auto shader = std::make_shared<RecordingVertexShader>(this, next_label("vertex_shader"));
    log(call_text("create_vertex_shader") + " -> " + shader->label());
    return shader;
}

std::shared_ptr<graphics::VertexBuffer> RecordingGraphicsDevice::create_vertex_buffer(
    uint32_t vertex_count, uint32_t vertex_format) {
    log(call_text("create_vertex_buffer", number(vertex_count), number(vertex_format)));
    // No buffer object is made, so callers get an empty pointer. The index buffer, primitive, cube
    // texture and render target set factories do the same.
    return {};
}

std::shared_ptr<graphics::IndexBuffer> RecordingGraphicsDevice::create_index_buffer(uint32_t index_count) {
    log(call_text("create_index_buffer", number(index_count)));
    return {};
}

std::shared_ptr<graphics::StaticPrimitive> RecordingGraphicsDevice::create_primitive() {
    log(call_text("create_primitive"));
    return {};
}

std::shared_ptr<graphics::StaticPrimitive> RecordingGraphicsDevice::create_primitive_with_buffers(
    uint32_t vertex_count, uint32_t vertex_format, uint32_t index_count) {
    log(call_text("create_primitive_with_buffers", number(vertex_count), number(vertex_format),
                  number(index_count)));
    return {};
}

std::shared_ptr<graphics::BaseTexture> RecordingGraphicsDevice::create_texture() {
    // The texture has no texels yet; its own create() or create_render_target() allocates them.
    auto texture = std::make_shared<RecordingTexture>(this, next_label("texture"));
    log(call_text("create_texture") + " -> " + texture->label());
    return texture;
}

std::shared_ptr<graphics::BaseTexture> RecordingGraphicsDevice::create_cube_texture() {
    log(call_text("create_cube_texture"));
    return {};
}

std::shared_ptr<graphics::RenderTargetSet> RecordingGraphicsDevice::create_render_target_set() {
    log(call_text("create_render_target_set"));
    return {};
}

bool RecordingGraphicsDevice::is_ready() {
    log(call_text("is_ready"));
    return m_ready;
}

int32_t RecordingGraphicsDevice::restore() {
    log(call_text("restore"));
    return 0;
}

int32_t RecordingGraphicsDevice::begin_scene() {
    log(call_text("begin_scene"));
    return 0;
}

void RecordingGraphicsDevice::end_scene() {
    // The suffix makes an end_scene() that arrives while m_in_scene is false visible in the log.
    log(call_text("end_scene") + (m_in_scene ? "" : " outside a scene"));
}

int32_t RecordingGraphicsDevice::clear(uint32_t flags, float z, uint32_t stencil) {
    // The clear color is device state rather than an argument, so it is added to show what this
    // call would have used.
    log(call_text("clear", number(flags), number(z), number(stencil)) + " with " + log_text(m_clear_color));
    return 0;
}

int32_t RecordingGraphicsDevice::present() {
    log(call_text("present"));
    return 0;
}

int32_t RecordingGraphicsDevice::reset_render_targets() {
    log(call_text("reset_render_targets"));
    return 0;
}

void RecordingGraphicsDevice::set_texture(const std::shared_ptr<graphics::BaseTexture>& texture,
                                          uint8_t stage) {
    // Logs the texture by label, or "null" when the stage is being emptied; the texture is not
    // retained here.
    log(call_text("set_texture", texture_text(texture.get()), number(stage)));
}

int32_t RecordingGraphicsDevice::draw_indexed_user_primitive(graphics::PrimitiveType type,
                                                             uint32_t primitive_count, uint32_t vertex_count,
                                                             const uint16_t* indices, const void* vertices,
                                                             uint32_t vertex_format) {
    log(call_text("draw_indexed_user_primitive", number(type), number(primitive_count), number(vertex_count),
                  number(vertex_format)));
    // The data is copied because the caller's arrays need only last for the duration of the call.
    // A null pointer leaves the matching list empty.
    RecordedDraw draw{type, primitive_count, vertex_format, {}, {}};
    const auto* bytes = static_cast<const uint8_t*>(vertices);
    if (bytes != nullptr)
        draw.vertices.assign(bytes,
                             bytes + std::size_t{vertex_count} * graphics::vertex_stride(vertex_format));
    // A line list uses 2 indices per primitive and other types are counted with 3: 4 lines copy 8
    // indices, 4 triangles copy 12.
    if (indices != nullptr)
        draw.indices.assign(
            indices, indices + std::size_t{primitive_count} * (type == graphics::pt_line_list ? 2 : 3));
    // Locked only now, since log() above takes the same mutex. The call and its draw are therefore
    // added separately, and draws from several threads may be ordered differently in the two
    // lists.
    std::lock_guard<std::mutex> guard(m_lock);
    m_draws.push_back(std::move(draw));
    return 0;
}

int32_t RecordingGraphicsDevice::draw_user_primitive(graphics::PrimitiveType type, uint32_t primitive_count,
                                                     const void* vertices, uint32_t vertex_format) {
    log(call_text("draw_user_primitive", number(type), number(primitive_count), number(vertex_format)));
    RecordedDraw draw{type, primitive_count, vertex_format, {}, {}};
    // No vertex count is passed in, so it is derived from the primitives: 2 triangles read 6
    // vertices, 2 lines read 4.
    const std::size_t vertex_count = std::size_t{primitive_count} * (type == graphics::pt_line_list ? 2 : 3);
    const auto* bytes = static_cast<const uint8_t*>(vertices);
    if (bytes != nullptr)
        draw.vertices.assign(bytes, bytes + vertex_count * graphics::vertex_stride(vertex_format));
    std::lock_guard<std::mutex> guard(m_lock);
    m_draws.push_back(std::move(draw));
    return 0;
}

void RecordingGraphicsDevice::set_render_state(uint32_t state, uint32_t value) {
    log(call_text("set_render_state", number(state), number(value)));
}

void RecordingGraphicsDevice::set_sampler_state(uint8_t stage, uint32_t state, uint32_t value) {
    log(call_text("set_sampler_state", number(stage), number(state), number(value)));
}

int32_t RecordingGraphicsDevice::set_stencil_reference(uint32_t value) {
    log(call_text("set_stencil_reference", number(value)));
    return 0;
}

int32_t RecordingGraphicsDevice::set_scissor_rectangle(int32_t left, int32_t top, int32_t right,
                                                       int32_t bottom) {
    log(call_text("set_scissor_rectangle", number(left), number(top), number(right), number(bottom)));
    return 0;
}

int32_t RecordingGraphicsDevice::set_render_target_set(graphics::RenderTargetSet* set) {
    // Records only whether a set was given, not which one.
    log(call_text("set_render_target_set", set == nullptr ? std::string("null") : std::string("set")));
    return 0;
}

graphics::ScreenSize RecordingGraphicsDevice::find_display_mode(const graphics::ScreenSize& requested) {
    log(call_text("find_display_mode", number(requested.x), number(requested.y)));
    // Without a scripted display mode, the requested size is returned unchanged.
    return m_display_mode.value_or(requested);
}

int32_t RecordingGraphicsDevice::set_view_transformation(const mathematics::Matrix4x4<float>& matrix) {
    log(call_text("set_view_transformation", log_text(matrix)));
    return 0;
}

int32_t RecordingGraphicsDevice::set_material_colors(const image::Color4<float>& unused,
                                                     const image::Color4<float>& ambient,
                                                     const image::Color4<float>& specular) {
    // The first color is logged as well, despite its parameter name.
    log(call_text("set_material_colors", log_text(unused), log_text(ambient), log_text(specular)));
    return 0;
}

int32_t RecordingGraphicsDevice::set_texture_factor(const image::Color4<float>& color) {
    log(call_text("set_texture_factor", log_text(color)));
    return 0;
}

uint32_t RecordingGraphicsDevice::texture_size(uint32_t n) {
    // Either accepts n as it is or applies the base class's rule. The qualified name calls the
    // base version directly; a plain call would come back to this method.
    const uint32_t size = m_any_texture_size ? n : GraphicsDevice::texture_size(n);
    log(call_text("texture_size", number(n)) + " -> " + number(size));
    return size;
}

}  // namespace orv::test
