#pragma once
#include "platform/direct3d9/Backend.h"
#include "platform/direct3d9/Direct3D9.h"
#include "platform/direct3d9/Recorder.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>

namespace d3d_test {

using namespace platform::direct3d9;

// The vertex the renderer plug-ins draw: position, D3DCOLOR, one texture set (D3DFVF 0x142).
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
constexpr DWORD k_vertex_fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A device of the selected backend with a back buffer of this size and a depth-stencil buffer;
// the identity transforms are replaced by a pixel projection (x right, y down, 0..width/height).
class DeviceFixture : public ::testing::Test {
protected:
    void open(Backend backend, UINT width, UINT height);
    void TearDown() override;

    // Two triangles covering (left, top)-(right, bottom) in pixels with texture coordinates 0..1.
    void draw_quad(float left, float top, float right, float bottom, uint32_t color = 0xFFFFFFFF);
    IDirect3DTexture9* make_texture(UINT width, UINT height, const std::vector<uint32_t>& argb);
    // Lighting off, so the vertex colour is the diffuse colour.
    void use_vertex_colours();

    // Expects the whole picture to match; on a mismatch writes it as PNG next to the test.
    void expect_image(const Image& image, const std::vector<uint32_t>& expected, int tolerance = 0);

    IDirect3D9* m_d3d = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    UINT m_width = 0;
    UINT m_height = 0;
};

// The picture as PNG (for a person to look at after a failure); returns the path written.
std::string write_png(const Image& image, const std::string& name);

}  // namespace d3d_test
