#pragma once
#include "orv/graphics/Enumerations.h"
#include "orv/graphics/GraphicsDeviceParameters.h"
#include "orv/image/Color4.h"
#include "orv/mathematics/Dimensions2.h"
#include "orv/mathematics/Matrix4x4.h"
#include "orv/resource_manager/ResourceID.h"

#include <cstdint>
#include <memory>

namespace orv::graphics {

class BaseTexture;
class GraphicsDeviceContext;
class IndexBuffer;
class PixelShader;
class RenderTargetSet;
class StaticPrimitive;
class VertexBuffer;
class VertexShader;

using ScreenSize = mathematics::Dimensions2<uint32_t>;  // x = width, y = height

// The device the program draws through. The program and both renderer plug-ins are built from
// this one declaration, so the order of the virtual operations (the slot numbers in the comments)
// and the base fields must not change: a plug-in built against another order would call the
// wrong code. Results named "result" are the native (Direct3D) result codes, 0 for success.
//
// Ownership: the plug-in factory returns a raw pointer made by the plug-in; the program wraps it
// in its own shared pointer, whose deleter runs the virtual destructor (the plug-in's code), so a
// device must die while its plug-in is loaded. Every creator returns a shared pointer whose count
// block the plug-in made, so the plug-in's code frees the object whoever drops the last reference.
class GraphicsDevice {
public:
    // `context` is the program's device list; kept, never read by the plug-ins.
    explicit GraphicsDevice(GraphicsDeviceContext* context);
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // 0. Frees the device; releases no native object (that is `release`).
    virtual ~GraphicsDevice();

    // 1. Releases whatever the device held, copies `parameters` into m_parameters and makes the
    // native device for the parameters' window. False on failure, after the plug-in's own report.
    virtual bool create(const GraphicsDeviceParameters& parameters) = 0;
    // 2. Resets the state caches and releases back buffer, device and native interface.
    virtual void release() = 0;
    // 3. Stores the back-buffer size and marks a reset pending.
    virtual void set_back_buffer_size(const ScreenSize& size) = 0;
    // 4. fullscreen = !windowed, re-validates (the result) and marks a reset pending.
    virtual bool set_windowed(bool windowed) = 0;

    // 5-13. Creators; each object keeps this device as its owner.
    virtual std::shared_ptr<PixelShader> create_pixel_shader() = 0;
    virtual std::shared_ptr<VertexShader> create_vertex_shader() = 0;
    // Empty on failure.
    virtual std::shared_ptr<VertexBuffer> create_vertex_buffer(uint32_t vertex_count,
                                                               uint32_t vertex_format) = 0;
    // Empty on failure.
    virtual std::shared_ptr<IndexBuffer> create_index_buffer(uint32_t index_count) = 0;
    // Without buffers; filled by its `load`.
    virtual std::shared_ptr<StaticPrimitive> create_primitive() = 0;
    virtual std::shared_ptr<StaticPrimitive> create_primitive_with_buffers(uint32_t vertex_count,
                                                                           uint32_t vertex_format,
                                                                           uint32_t index_count) = 0;
    // A 2D texture without storage, sized later by its `create`.
    virtual std::shared_ptr<BaseTexture> create_texture() = 0;
    virtual std::shared_ptr<BaseTexture> create_cube_texture() = 0;
    // Four empty targets.
    virtual std::shared_ptr<RenderTargetSet> create_render_target_set() = 0;

    // 14. Usable and no reset pending. The program calls `restore` every frame this is false.
    virtual bool is_ready();
    // 15. Recovers a lost device or performs a pending reset; the program ignores the result.
    virtual int32_t restore();
    // 16. The program sets m_in_scene right after this returns.
    virtual int32_t begin_scene();
    // 17. Ends the scene only while m_in_scene is set; the program clears it right after.
    virtual void end_scene();
    // 18. Clears the targets named by `flags` (ClearFlags) with m_clear_color.
    virtual int32_t clear(uint32_t flags, float z, uint32_t stencil) = 0;
    // 19.
    virtual int32_t present() = 0;
    // 20. The back buffer as target 0, targets 1 to 3 none.
    virtual int32_t reset_render_targets() = 0;
    // 21. Binds the texture on `stage` (0-15) unless its native texture is bound there already;
    // an empty pointer unbinds the stage.
    virtual void set_texture(const std::shared_ptr<BaseTexture>& texture, uint8_t stage) = 0;
    // 22. Draws from main memory; the stride follows from `vertex_format`.
    virtual int32_t draw_indexed_user_primitive(PrimitiveType type, uint32_t primitive_count,
                                                uint32_t vertex_count, const uint16_t* indices,
                                                const void* vertices, uint32_t vertex_format) = 0;
    // 23. As slot 22 without indices.
    virtual int32_t draw_user_primitive(PrimitiveType type, uint32_t primitive_count, const void* vertices,
                                        uint32_t vertex_format) = 0;
    // 24. Engine render-state and value ids (render_state_names); cached, so only changes reach
    // the native device.
    virtual void set_render_state(uint32_t state, uint32_t value) = 0;
    // 25. Engine sampler-state and value ids (sampler_state_names); ids 0-6 are sampler states,
    // 7-14 texture-stage states; cached per stage.
    virtual void set_sampler_state(uint8_t stage, uint32_t state, uint32_t value) = 0;
    // 26. Sets the stencil reference directly, past the render-state cache.
    virtual int32_t set_stencil_reference(uint32_t value) = 0;
    // 27. Window pixels, right and bottom exclusive.
    virtual int32_t set_scissor_rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // 28. Binds the set's four surfaces.
    virtual int32_t set_render_target_set(RenderTargetSet* set) = 0;
    // 29. The best full-screen mode for a requested size.
    virtual ScreenSize find_display_mode(const ScreenSize& requested) = 0;
    // 30. The whole transformation travels as the fixed-function view transformation.
    virtual int32_t set_view_transformation(const mathematics::Matrix4x4<float>& matrix) = 0;
    // 31. Material: diffuse (1, 1, 1, alpha of `ambient`), ambient (rgb of `ambient`, 1),
    // specular `specular`, emissive 0, power 1. `unused` is not read.
    virtual int32_t set_material_colors(const image::Color4<float>& unused,
                                        const image::Color4<float>& ambient,
                                        const image::Color4<float>& specular) = 0;
    // 32. The texture factor colour, each component times 255 truncated to a byte.
    virtual int32_t set_texture_factor(const image::Color4<float>& color) = 0;

    // 33-37. Reserved, and the two loading hooks: empty here and never overridden by the
    // plug-ins. They keep the slot numbers of `texture_size` the same in the program and the
    // plug-ins.
    virtual void reserved_33(uint32_t);
    // 34. The loader thread opens a loading step; `text` is "loading". No effect is relied on.
    virtual void begin_loading(const char* text);
    virtual void reserved_35(uint32_t);
    virtual void reserved_36();
    // 37. The loader thread ends a loading step.
    virtual void end_loading();

    // 38. The texture side the device accepts for n texels. This base always rounds up to a power
    // of two from 2 (0, 1 and 2 give 2); devices that allow any size return n.
    virtual uint32_t texture_size(uint32_t n);

    // Base fields, read and written directly by the program.
    image::Color4<float> m_clear_color{0.0f, 0.0f, 0.0f, 1.0f};  // the program zeroes it after registering
    GraphicsDeviceParameters m_parameters;                       // the parameters in force
    bool m_in_scene = false;       // set by the program between begin_scene and end_scene
    bool m_fixed_function = true;  // nothing clears it: shaders never reach the hardware
    // Position in the program's device list, written only by register_graphics_device;
    // k_no_device until then.
    uint8_t m_index = resource_manager::k_no_device;
    GraphicsDeviceContext* m_context = nullptr;
};

// The plug-in factory's signature, exported by that exact name from each plug-in.
using CreateGraphicsDeviceFunction = GraphicsDevice* (*)(GraphicsDeviceContext* context);
inline constexpr const char* k_create_graphics_device_name = "orv_create_graphics_device";

}  // namespace orv::graphics
