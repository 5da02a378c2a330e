// Pixels drawn through the Direct3D 9 stand-in on OpenGL (Mesa's software rasteriser, headless),
// compared with pictures computed here: exact where the arithmetic is exact.
#include <algorithm>

#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "D3DTestSupport.h"

namespace d3d_test {
namespace {

constexpr UINT k_width = 16;
constexpr UINT k_height = 8;

class OpenGlPixelTest : public DeviceFixture {
protected:
    void SetUp() override { open(Backend::opengl, k_width, k_height); }

    std::vector<uint32_t> filled(uint32_t color) const {
        return std::vector<uint32_t>(k_width * k_height, color);
    }
    void fill_box(std::vector<uint32_t>& picture, int left, int top, int right, int bottom,
                  uint32_t color) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                picture[y * k_width + x] = color;
    }

    // What the program's material semantic sets: the lit colour is the ambient colour, and a pixel
    // is texel x colour + texture factor (stage 0 modulates, stage 1 adds the factor).
    void use_material(D3DCOLORVALUE color, D3DCOLOR texture_factor) {
        m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
        m_device->SetRenderState(D3DRS_AMBIENT, 0x00FFFFFF);
        m_device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
        D3DMATERIAL9 material;
        material.Diffuse = {1, 1, 1, color.a};
        material.Ambient = {color.r, color.g, color.b, 1};
        m_device->SetMaterial(&material);
        m_device->SetRenderState(D3DRS_TEXTUREFACTOR, texture_factor);
        for (DWORD type : {D3DTSS_COLOROP, D3DTSS_ALPHAOP})
            m_device->SetTextureStageState(0, type, D3DTOP_MODULATE);
        for (DWORD type : {D3DTSS_COLORARG1, D3DTSS_ALPHAARG1})
            m_device->SetTextureStageState(0, type, D3DTA_TEXTURE);
        for (DWORD type : {D3DTSS_COLORARG2, D3DTSS_ALPHAARG2})
            m_device->SetTextureStageState(0, type, D3DTA_DIFFUSE);
        for (DWORD type : {D3DTSS_COLOROP, D3DTSS_ALPHAOP})
            m_device->SetTextureStageState(1, type, D3DTOP_ADD);
        for (DWORD type : {D3DTSS_COLORARG1, D3DTSS_ALPHAARG1})
            m_device->SetTextureStageState(1, type, D3DTA_CURRENT);
        for (DWORD type : {D3DTSS_COLORARG2, D3DTSS_ALPHAARG2})
            m_device->SetTextureStageState(1, type, D3DTA_TFACTOR);
    }

    Image frame() { return read_back_buffer(m_device); }
};

TEST_F(OpenGlPixelTest, ClearFillsTheTargetAndHonoursTheScissorWithExclusiveEdges) {
    ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x80402010, 1.0f, 0), D3D_OK);
    // The colour write mask does not limit a clear.
    m_device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    m_device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
    RECT scissor{3, 2, 7, 5};  // pixels 3..6 x 2..4
    m_device->SetScissorRect(&scissor);
    ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    auto expected = filled(0x80402010);
    fill_box(expected, 3, 2, 7, 5, 0xFF00FF00);
    expect_image(frame(), expected);
}

TEST_F(OpenGlPixelTest, ScissorRectangleCutsDrawsAtItsExclusiveRightAndBottom) {
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    use_vertex_colours();
    m_device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
    RECT scissor{2, 1, 10, 6};
    m_device->SetScissorRect(&scissor);
    m_device->BeginScene();
    draw_quad(-0.5f, -0.5f, k_width - 0.5f, k_height - 0.5f, 0xFFFF8000);
    m_device->EndScene();
    auto expected = filled(0xFF000000);
    fill_box(expected, 2, 1, 10, 6, 0xFFFF8000);
    expect_image(frame(), expected);
}

// 4x4 texture, quad at (10,2)-(14,6) shifted by -0.5: every texel lands on exactly one pixel, with
// point and with linear filtering alike.
TEST_F(OpenGlPixelTest, TexelAlignedQuadShowsEveryTexelOnce) {
    std::vector<uint32_t> texels(16);
    for (int i = 0; i < 16; ++i)
        texels[i] = 0xFF000000u | uint32_t(i * 16) << 16 | uint32_t(255 - i * 16) << 8 | uint32_t(i * 7);
    IDirect3DTexture9* texture = make_texture(4, 4, texels);
    for (DWORD filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
        SCOPED_TRACE(filter);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF101010, 1.0f, 0);
        use_material({1, 1, 1, 1}, 0x00000000);
        m_device->SetTexture(0, texture);
        m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        m_device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        m_device->BeginScene();
        draw_quad(9.5f, 1.5f, 13.5f, 5.5f);
        m_device->EndScene();
        auto expected = filled(0xFF101010);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                expected[(2 + y) * k_width + 10 + x] = texels[y * 4 + x];
        expect_image(frame(), expected);
    }
    texture->Release();
}

// The 4x4 texture of the test above drawn one texel to one pixel, but moved off the texel grid
// by a quarter or half pixel across, down or both:
//   quad (9.5 + dx, 1.5 + dy)-(13.5 + dx, 5.5 + dy), pixels 10..13 x 2..5 covered
//   pixel (10 + i, 2 + j) samples texel position (i + 0.5 - dx, j + 0.5 - dy)
// Linear filtering then blends neighbouring texels (clamped at the edges), which point sampling
// would not: the point-sampling shortcut must stay off for these draws.
TEST_F(OpenGlPixelTest, UnalignedOneToOneQuadKeepsLinearFiltering) {
    std::vector<uint32_t> texels(16);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            texels[y * 4 + x] = 0xFF000000u | x * 85 << 16 | y * 85 << 8 | ((x + y) % 2) * 255;
    // Bilinear filtering at texel position (s, t), texel centres at halves, clamped to the edge.
    const auto linear = [&](double s, double t) {
        const auto at = [&](int x, int y, int shift) {
            return double(texels[std::clamp(y, 0, 3) * 4 + std::clamp(x, 0, 3)] >> shift & 0xFF);
        };
        const int x0 = int(std::floor(s - 0.5)), y0 = int(std::floor(t - 0.5));
        const double fx = s - 0.5 - x0, fy = t - 0.5 - y0;
        uint32_t color = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const double top = at(x0, y0, shift) * (1 - fx) + at(x0 + 1, y0, shift) * fx;
            const double bottom = at(x0, y0 + 1, shift) * (1 - fx) + at(x0 + 1, y0 + 1, shift) * fx;
            color |= uint32_t(std::lround(top * (1 - fy) + bottom * fy)) << shift;
        }
        return color;
    };
    IDirect3DTexture9* texture = make_texture(4, 4, texels);
    const struct { float dx, dy; } shifts[] = {{0.25f, 0.25f}, {0.25f, 0}, {0, 0.25f}, {0.5f, 0.5f}};
    for (const auto& shift : shifts) {
        SCOPED_TRACE(::testing::Message() << "moved by (" << shift.dx << ", " << shift.dy << ")");
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF101010, 1.0f, 0);
        use_material({1, 1, 1, 1}, 0x00000000);
        m_device->SetTexture(0, texture);
        for (DWORD type : {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV})
            m_device->SetSamplerState(0, type, D3DTADDRESS_CLAMP);
        for (DWORD type : {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER})
            m_device->SetSamplerState(0, type, D3DTEXF_LINEAR);
        m_device->BeginScene();
        draw_quad(9.5f + shift.dx, 1.5f + shift.dy, 13.5f + shift.dx, 5.5f + shift.dy);
        m_device->EndScene();
        auto expected = filled(0xFF101010);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                expected[(2 + j) * k_width + 10 + i] = linear(i + 0.5 - shift.dx, j + 0.5 - shift.dy);
        expect_image(frame(), expected, 1);
    }
    texture->Release();
}

// Shapes whose edges lie on pixel centres, as the interface places its pictures (whole-pixel
// corners, texture coordinates moved by half a texel): a centre on a top or left edge is inside,
// one on a bottom or right edge outside. A full-window picture covers the top row and first column.
TEST_F(OpenGlPixelTest, EdgesOnPixelCentresKeepTheTopAndLeftRowsAsDirect3DDoes) {
    std::vector<uint32_t> texels(k_width * k_height);
    for (UINT i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | uint32_t(i * 2) << 16 | uint32_t(255 - i) << 8 | 0x40;
    IDirect3DTexture9* texture = make_texture(k_width, k_height, texels);
    use_material({1, 1, 1, 1}, 0x00000000);
    m_device->SetTexture(0, texture);
    const float du = 0.5f / k_width, dv = 0.5f / k_height;
    const auto draw = [&](float left, float top, float right, float bottom) {
        const Vertex vertices[] = {{left, top, 0, 0xFFFFFFFF, left / k_width + du, top / k_height + dv},
                                   {right, top, 0, 0xFFFFFFFF, right / k_width + du, top / k_height + dv},
                                   {right, bottom, 0, 0xFFFFFFFF, right / k_width + du, bottom / k_height + dv},
                                   {left, bottom, 0, 0xFFFFFFFF, left / k_width + du, bottom / k_height + dv}};
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        m_device->BeginScene();
        m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, indices, D3DFMT_INDEX16, vertices,
                                         sizeof(Vertex));
        m_device->EndScene();
    };
    for (DWORD filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
        SCOPED_TRACE(filter);
        m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        m_device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        draw(0, 0, float(k_width), float(k_height));
        expect_image(frame(), texels);

        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        draw(3, 2, 7, 5);  // columns 3-6, rows 2-4
        auto expected = filled(0xFF000000);
        for (int y = 2; y < 5; ++y)
            for (int x = 3; x < 7; ++x)
                expected[y * k_width + x] = texels[y * k_width + x];
        expect_image(frame(), expected);
    }
    texture->Release();
}

TEST_F(OpenGlPixelTest, MaterialColourModulatesAndTextureFactorAdds) {
    struct Case {
        const char* what;
        D3DCOLORVALUE color;
        D3DCOLOR factor;
        uint32_t expected;
    };
    const uint32_t texel = 0x80A0C0E0;
    const Case cases[] = {
        {"white keeps the texel", {1, 1, 1, 1}, 0x00000000, texel},
        {"black keeps only the alpha", {0, 0, 0, 1}, 0x00000000, 0x80000000},
        {"transparent colour clears the alpha", {1, 1, 1, 0}, 0x00000000, 0x00A0C0E0},
        {"whole bytes add", {1, 1, 1, 1}, 0x10100A05, 0x90B0CAE5},
        {"sums saturate", {1, 1, 1, 1}, 0x00808080, 0x80FFFFFF},
        {"black plus factor is the factor", {0, 0, 0, 0}, 0x40506070, 0x40506070},
    };
    IDirect3DTexture9* texture = make_texture(1, 1, {texel});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        use_material(c.color, c.factor);
        m_device->SetTexture(0, texture);
        m_device->BeginScene();
        draw_quad(1.5f, 1.5f, 5.5f, 4.5f);
        m_device->EndScene();
        auto expected = filled(0xFF000000);
        fill_box(expected, 2, 2, 6, 5, c.expected);
        expect_image(frame(), expected);
    }
    texture->Release();
}

TEST_F(OpenGlPixelTest, SourceAlphaBlendingWithAlphaZeroAndFull) {
    IDirect3DTexture9* texture = make_texture(2, 1, {0x00FF0000, 0xFF00FF00});
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF204060, 1.0f, 0);
    use_material({1, 1, 1, 1}, 0);
    m_device->SetTexture(0, texture);
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    m_device->BeginScene();
    draw_quad(3.5f, 2.5f, 5.5f, 3.5f);  // pixel 4 shows texel 0 (alpha 0), pixel 5 texel 1 (alpha 255)
    m_device->EndScene();
    auto expected = filled(0xFF204060);
    expected[3 * k_width + 5] = 0xFF00FF00;
    expect_image(frame(), expected);
    texture->Release();
}

// Blending is left off only for draws whose alpha is 1 at every pixel: over an opaque texture, a
// transparent material colour, or the texture filled again with transparent texels, still lets
// the back buffer show through.
TEST_F(OpenGlPixelTest, OnlyOpaqueDrawsCoverTheBackBufferUnderSourceAlphaBlending) {
    IDirect3DTexture9* texture = make_texture(1, 1, {0xFFC08040});
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    auto draw = [&](float colour_alpha) {
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF204060, 1.0f, 0);
        use_material({1, 1, 1, colour_alpha}, 0);
        m_device->SetTexture(0, texture);
        m_device->BeginScene();
        draw_quad(1.5f, 1.5f, 3.5f, 2.5f);
        m_device->EndScene();
        return frame();
    };
    auto covered = filled(0xFF204060);
    fill_box(covered, 2, 2, 4, 3, 0xFFC08040);
    {
        SCOPED_TRACE("opaque texture and colour");
        expect_image(draw(1), covered);
    }
    {
        SCOPED_TRACE("transparent colour");
        expect_image(draw(0), filled(0xFF204060));
    }
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    *static_cast<uint32_t*>(locked.pBits) = 0x00C08040;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    {
        SCOPED_TRACE("texture filled again with a transparent texel");
        expect_image(draw(1), filled(0xFF204060));
    }
    texture->Release();
}

// Under the default culling (counter-clockwise), a triangle wound counter-clockwise on screen
// (y down) is dropped and a clockwise one drawn.
TEST_F(OpenGlPixelTest, DefaultCullingDropsCounterClockwiseTriangles) {
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    use_vertex_colours();
    // a (0,0) --- b (8,0)
    // |         /
    // c (0,8)
    const Vertex counter_clockwise[] = {{-0.5f, -0.5f, 0, 0xFFFF0000, 0, 0},
                                        {-0.5f, 7.5f, 0, 0xFFFF0000, 0, 0},
                                        {7.5f, -0.5f, 0, 0xFFFF0000, 0, 0}};
    const Vertex clockwise[] = {{7.5f, -0.5f, 0, 0xFF00FF00, 0, 0},
                                {15.5f, -0.5f, 0, 0xFF00FF00, 0, 0},
                                {7.5f, 7.5f, 0, 0xFF00FF00, 0, 0}};
    m_device->BeginScene();
    ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter_clockwise, sizeof(Vertex)), D3D_OK);
    ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(Vertex)), D3D_OK);
    m_device->EndScene();
    Image image = frame();
    EXPECT_EQ(image.pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(image.pixel(9, 1), 0xFF00FF00u);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    m_device->BeginScene();
    m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter_clockwise, sizeof(Vertex));
    m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(Vertex));
    m_device->EndScene();
    image = frame();
    EXPECT_EQ(image.pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(9, 1), 0xFF000000u);
}

// Stage 0 modulates texture by current by default; with no texture bound it passes the diffuse.
TEST_F(OpenGlPixelTest, StageWithoutTexturePassesTheDiffuseColour) {
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    use_vertex_colours();
    m_device->BeginScene();
    draw_quad(-0.5f, -0.5f, 3.5f, 1.5f, 0xC0336699);
    m_device->EndScene();
    auto expected = filled(0xFF000000);
    fill_box(expected, 0, 0, 4, 2, 0xC0336699);
    expect_image(frame(), expected);
}

// The backend passes a colour shared by every vertex of a draw as one value, and a white one not
// at all; a draw whose vertices differ keeps its colours per vertex. Draws of each kind, in turns
// within one frame, each show their own colours.
TEST_F(OpenGlPixelTest, DrawsWithSharedAndPerVertexColoursInOneFrame) {
    // Two quads of different colours in one draw: rows top..top+1, pixels 0..3 and 8..11.
    auto two_colours = [&](float top, uint32_t left_color, uint32_t right_color) {
        std::vector<Vertex> vertices;
        for (auto [left, color] : {std::pair{-0.5f, left_color}, {7.5f, right_color}}) {
            const float right = left + 4, bottom = top + 2;
            for (auto [x, y] : {std::pair{left, top},
                                {right, top},
                                {right, bottom},
                                {left, top},
                                {right, bottom},
                                {left, bottom}})
                vertices.push_back({x, y, 0, color, 0, 0});
        }
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 4, vertices.data(), sizeof(Vertex)), D3D_OK);
    };
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    use_vertex_colours();
    m_device->BeginScene();
    two_colours(-0.5f, 0xFFFF0000, 0x8000FF00);
    draw_quad(-0.5f, 2.5f, 3.5f, 4.5f, 0xFF0000FF);
    draw_quad(7.5f, 2.5f, 11.5f, 4.5f, 0xFFFFFFFF);
    draw_quad(11.5f, 2.5f, 15.5f, 4.5f, 0x40102030);
    two_colours(5.5f, 0xFFFFFF00, 0xFF00FFFF);
    m_device->EndScene();
    auto expected = filled(0xFF000000);
    fill_box(expected, 0, 0, 4, 2, 0xFFFF0000);
    fill_box(expected, 8, 0, 12, 2, 0x8000FF00);
    fill_box(expected, 0, 3, 4, 5, 0xFF0000FF);
    fill_box(expected, 8, 3, 12, 5, 0xFFFFFFFF);
    fill_box(expected, 12, 3, 16, 5, 0x40102030);
    fill_box(expected, 0, 6, 4, 8, 0xFFFFFF00);
    fill_box(expected, 8, 6, 12, 8, 0xFF00FFFF);
    expect_image(frame(), expected);
}

TEST_F(OpenGlPixelTest, DefaultLightingWithZeroMaterialDrawsBlack) {
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF808080, 1.0f, 0);
    m_device->BeginScene();
    draw_quad(-0.5f, -0.5f, 1.5f, 0.5f, 0xFFFFFFFF);
    m_device->EndScene();
    Image image = frame();
    EXPECT_EQ(image.pixel(0, 0) & 0x00FFFFFF, 0u);
    EXPECT_EQ(image.pixel(2, 0), 0xFF808080u);
}

// 2x1 texture black | white stretched over 4 pixels with linear filtering and clamping: samples at
// texel positions -0.25, 0.25, 0.75, 1.25 give 0, 1/4, 3/4, 1 of white.
TEST_F(OpenGlPixelTest, LinearFilteringIsWithinOnePerChannel) {
    IDirect3DTexture9* texture = make_texture(2, 1, {0xFF000000, 0xFFFFFFFF});
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    use_material({1, 1, 1, 1}, 0);
    m_device->SetTexture(0, texture);
    for (DWORD type : {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV})
        m_device->SetSamplerState(0, type, D3DTADDRESS_CLAMP);
    for (DWORD type : {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER})
        m_device->SetSamplerState(0, type, D3DTEXF_LINEAR);
    m_device->BeginScene();
    draw_quad(-0.5f, -0.5f, 3.5f, 0.5f);
    m_device->EndScene();
    auto expected = filled(0xFF000000);
    expected[1] = 0xFF404040;
    expected[2] = 0xFFBFBFBF;
    expected[3] = 0xFFFFFFFF;
    expect_image(frame(), expected, 1);
    texture->Release();
}

TEST_F(OpenGlPixelTest, TextureFilledOnAnotherThreadDrawsCorrectly) {
    IDirect3DTexture9* texture = nullptr;
    std::thread loader([&] {
        texture = make_texture(2, 2, {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC});
    });
    loader.join();
    ASSERT_NE(texture, nullptr);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    use_material({1, 1, 1, 1}, 0);
    m_device->SetTexture(0, texture);
    m_device->BeginScene();
    draw_quad(-0.5f, -0.5f, 1.5f, 1.5f);
    m_device->EndScene();
    auto expected = filled(0xFF000000);
    expected[0] = 0xFF112233;
    expected[1] = 0xFF445566;
    expected[k_width] = 0xFF778899;
    expected[k_width + 1] = 0xFFAABBCC;
    expect_image(frame(), expected);
    // Refilled on the other thread after its first upload, it draws the new texels.
    std::thread refill([&] {
        D3DLOCKED_RECT locked;
        texture->LockRect(0, &locked, nullptr, 0);
        static_cast<uint32_t*>(locked.pBits)[0] = 0xFFFEDCBA;
        texture->UnlockRect(0);
    });
    refill.join();
    m_device->BeginScene();
    draw_quad(-0.5f, -0.5f, 1.5f, 1.5f);
    m_device->EndScene();
    EXPECT_EQ(frame().pixel(0, 0), 0xFFFEDCBAu);
    texture->Release();
}

}  // namespace
}  // namespace d3d_test
