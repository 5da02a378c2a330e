#pragma once
#include "platform/direct3d9/RenderBackend.h"
#include "platform/direct3d9/StateTracker.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

struct SDL_Window;

namespace platform::direct3d9 {

class DeletionQueue;
class TextureResource;

// How a pixel program gets the diffuse colour: interpolated, one value for the whole draw, or
// white. Most draws of the program's user interface are the last two (lit by the material alone).
enum class DiffuseSource : uint8_t { varying, uniform, white };

// What a program may take as known for a draw, beside its texture stages.
struct ProgramVariant {
    DiffuseSource diffuse = DiffuseSource::varying;
    bool zero_factor = false;  // the texture factor is 0 in every channel
    int index() const { return int(diffuse) * 2 + int(zero_factor); }
};

// Draws through an OpenGL 2.1 compatibility context made by SDL2 on the device window (or on a
// hidden window of its own), with small GLSL 1.20 programs per texture-stage setup. OpenGL runs
// only on the thread that created the device; other threads only touch textures' CPU copies.
class OpenGlBackend : public RenderBackend {
public:
    OpenGlBackend();
    ~OpenGlBackend() override;

    HRESULT open(HWND focus_window, const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) override;
    HRESULT resize(const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) override;
    bool draws_pixels() const override { return m_drawing_to_back_buffer; }
    HRESULT clear(StateTracker& state, const std::vector<RECT>& boxes, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override;
    HRESULT draw(StateTracker& state, const DrawBatch& batch) override;
    HRESULT present(UINT interval) override;
    HRESULT set_render_target(const SurfaceResource& target) override;
    Image read_back() override;

private:
    struct Program {
        uint32_t id = 0;
        int tfactor = -1;
        int matrix = -1;
        int diffuse = -1;
        std::array<float, 4> diffuse_value{-1, -1, -1, -1};  // what u_diffuse holds; -1 = not set
    };
    // The programs of one texture-stage setup, one per variant, compiled when first drawn with.
    struct ProgramFamily {
        bool reads_diffuse = false;
        bool reads_factor = false;
        std::array<Program, 6> variants;
    };
    // What GL was last told, starting from GL's own defaults; -1 = unknown.
    struct Cache {
        int blend = 0, blend_source = -1, blend_destination = -1, blend_equation = -1;
        int depth_test = 0, depth_mask = 1, depth_function = -1;
        int stencil_test = 0;
        int cull = 0, cull_face = -1, polygon_mode = -1, dither = 1;
        int scissor_test = 0;
        std::array<int, 4> scissor_box{-1, -1, -1, -1};
        std::array<int, 4> viewport{-1, -1, -1, -1};
        std::array<int, 4> color_mask{1, 1, 1, 1};
        uint32_t program = 0;
        std::array<uint32_t, 8> textures{};
        int active_unit = 0;
    };

    bool on_render_thread() const;
    bool make_current();
    HRESULT apply_size(const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size);
    // Gives the window back the client area the program last asked for (see k_client_area_key).
    void restore_client_area();
    void delete_released_textures();
    void apply_state(StateTracker& state);
    void apply_scissor_box(const RECT& box);
    void bind_textures(StateTracker& state, const CombinerSetup& combiner, const DrawBatch& batch);
    void apply_sampler(StateTracker& state, DWORD sampler, TextureResource& texture, bool texel_centres);
    bool samples_texel_centres(const D3DVIEWPORT9& viewport, const DrawBatch& batch, int set,
                               const TextureResource& texture) const;
    bool source_alpha_is_one(const StateTracker& state, const DrawBatch& batch, ProgramVariant variant) const;
    void apply_blend_enable(const StateTracker& state, const DrawBatch& batch, ProgramVariant variant);
    ProgramFamily& family_for(const CombinerSetup& combiner);
    ProgramVariant variant_for(const StateTracker& state, const DrawBatch& batch) const;
    Program& program_for(ProgramVariant variant);
    void set_active_unit(int unit);

    SDL_Window* m_window = nullptr;
    bool m_own_window = false;
    void* m_context = nullptr;
    bool m_video_initialised = false;
    std::thread::id m_render_thread;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int m_swap_interval = -2;
    bool m_drawing_to_back_buffer = true;
    // The back buffer has no alpha of its own (X8R8G8B8): alpha is never written and reads as 1.
    bool m_opaque_back_buffer = true;
    Cache m_cache;
    std::unordered_map<std::string, ProgramFamily> m_programs;
    CombinerSetup m_current_combiner;
    ProgramFamily* m_current_family = nullptr;
    Program* m_current_program = nullptr;
    D3DMATRIX m_world_view_projection;  // Direct3D's own, to find where vertices land in pixels
    D3DMATRIX m_matrix;    // world x view x projection x pixel-centre fix-up
    bool m_affine = true;  // m_matrix keeps w = 1: no perspective division
    std::shared_ptr<DeletionQueue> m_deletion_queue;
};

}  // namespace platform::direct3d9
