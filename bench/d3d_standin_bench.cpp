// A 1024x768 frame of one full-screen textured background and 200 alpha-blended 128x128 textured
// quads, drawn through the Direct3D 9 stand-in and by a plain OpenGL program in the same run.
// Counters: ratio = stand-in frame time / plain OpenGL frame time (goal: at most 1.3), and the
// stand-in's CPU time per draw call (from the first state call to the end of the scene). The setup
// checks that both draw the same picture before anything is timed.
#include "platform/direct3d9/Backend.h"
#include "platform/direct3d9/Direct3D9.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "plain_gl_frame.h"

namespace {

using namespace platform::direct3d9;
using Clock = std::chrono::steady_clock;
using namespace bench_frame;

// The frame as the program draws it through the renderer plug-in: lit material colour, stage 0
// modulating the texture, stage 1 adding the texture factor, one indexed user-pointer draw per quad.
class StandInFrame {
public:
    StandInFrame() {
        m_d3d = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = k_width;
        parameters.BackBufferHeight = k_height;
        // The program's windowed back buffer has the desktop's format: its alpha reads as 1.
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = TRUE;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        if (!m_d3d || m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MULTITHREADED, &parameters,
                                          &m_device) != D3D_OK)
            std::abort();
        m_background = texture(k_width, k_height, false);
        m_sprite = texture(k_quad_size, k_quad_size, true);
    }
    ~StandInFrame() {
        m_sprite->Release();
        m_background->Release();
        m_device->Release();
        m_d3d->Release();
    }

    // Returns the seconds spent issuing calls (before the GPU work is waited for).
    double draw(const std::vector<Quad>& quads) {
        const double issued = issue(quads);
        present();
        return issued;
    }

    // The frame into the back buffer, not yet presented; returns the seconds it took.
    double issue(const std::vector<Quad>& quads) {
        auto start = Clock::now();
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        m_device->BeginScene();
        set_pass_state(FALSE);
        m_device->SetTexture(0, m_background);
        quad(-0.5f, -0.5f, k_width, k_height);
        set_pass_state(TRUE);
        for (const Quad& q : quads) {
            m_device->SetTexture(0, m_sprite);  // the program sets it per draw; the device skips repeats
            quad(q.left - 0.5f, q.top - 0.5f, k_quad_size, k_quad_size);
        }
        m_device->EndScene();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    void present() {
        m_device->Present(nullptr, nullptr, nullptr, nullptr);
        glFinish();
    }

private:
    IDirect3DTexture9* texture(int width, int height, bool with_alpha) {
        IDirect3DTexture9* texture = nullptr;
        m_device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
        D3DLOCKED_RECT locked;
        texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD);
        auto argb = pixels(width, height, with_alpha);
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, &argb[y * width], width * 4);
        texture->UnlockRect(0);
        return texture;
    }

    void set_pass_state(BOOL blend) {
        m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
        m_device->SetRenderState(D3DRS_AMBIENT, 0x00FFFFFF);
        m_device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
        D3DMATERIAL9 material;
        material.Diffuse = {1, 1, 1, 1};
        material.Ambient = {1, 1, 1, 1};
        m_device->SetMaterial(&material);
        m_device->SetRenderState(D3DRS_TEXTUREFACTOR, 0);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        m_device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
        m_device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
        m_device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        m_device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_ADD);
        m_device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
        m_device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, blend);
        m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        m_device->SetRenderState(D3DRS_ZENABLE, FALSE);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        D3DMATRIX view;
        view.m[0][0] = 2.0f / k_width;
        view.m[1][1] = -2.0f / k_height;
        view.m[2][2] = 1.0f;
        view.m[3][0] = -1.0f;
        view.m[3][1] = 1.0f;
        view.m[3][3] = 1.0f;
        m_device->SetTransform(D3DTS_VIEW, &view);
    }

    void quad(float left, float top, float width, float height) {
        const Vertex vertices[] = {{left, top, 0, 0xFFFFFFFF, 0, 0},
                                   {left + width, top, 0, 0xFFFFFFFF, 1, 0},
                                   {left + width, top + height, 0, 0xFFFFFFFF, 1, 1},
                                   {left, top + height, 0, 0xFFFFFFFF, 0, 1}};
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        m_device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, indices, D3DFMT_INDEX16, vertices,
                                         sizeof(Vertex));
    }

    IDirect3D9* m_d3d = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    IDirect3DTexture9* m_background = nullptr;
    IDirect3DTexture9* m_sprite = nullptr;
};

void measure(benchmark::State& state, StandInFrame& stand_in, PlainGlFrame& plain,
             const std::vector<Quad>& quads) {
    double stand_in_seconds = 0, plain_seconds = 0, issuing_seconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        issuing_seconds += stand_in.draw(quads);
        auto middle = Clock::now();
        plain.draw(quads);
        auto end = Clock::now();
        stand_in_seconds += std::chrono::duration<double>(middle - start).count();
        plain_seconds += std::chrono::duration<double>(end - middle).count();
    }
    double frames = double(state.iterations());
    state.counters["ratio"] = stand_in_seconds / plain_seconds;
    state.counters["stand_in_ms_per_frame"] = 1000 * stand_in_seconds / frames;
    state.counters["plain_gl_ms_per_frame"] = 1000 * plain_seconds / frames;
    state.counters["stand_in_cpu_us_per_draw"] = 1e6 * issuing_seconds / frames / (k_quads + 1);
}

void BM_StandInFrameAgainstPlainOpenGl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    select_backend(Backend::opengl);
    auto quads = quad_positions();
    {
        StandInFrame stand_in;
        PlainGlFrame plain;
        if (same_first_frame(
                state, "d3d_standin_bench", [&] { stand_in.issue(quads); }, [&] { stand_in.present(); },
                plain, quads))
            measure(state, stand_in, plain, quads);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_StandInFrameAgainstPlainOpenGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
