// Draws, textures and fixed-function state of the Direct3D 9 device, on the recording backend.
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/Enumerations.h"

#include "Dx9TestSupport.h"

namespace dx9_test {
namespace {

using namespace platform::direct3d9;
using namespace orv::graphics;
using orv::image::Color4;
using orv::mathematics::Matrix4x4;

using DrawingDx9Test = RecordingDeviceTest;

// The program's vertex: position, colour, one two-float set (format 0x821, 24 bytes).
struct TexturedVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
constexpr uint32_t k_textured_format = vf_position | vf_color | 2u << k_texture_set_shift;

TEST_F(DrawingDx9Test, UserPrimitiveDrawsReachDirect3DWithCountsStrideAndFormat) {
    create_windowed();
    const TexturedVertex vertices[6] = {};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    m_device.begin_scene();  // Direct3D draws only inside a scene
    EXPECT_EQ(m_device.draw_user_primitive(pt_triangle_list, 2, vertices, k_textured_format), D3D_OK);
    EXPECT_EQ(
        m_device.draw_indexed_user_primitive(pt_triangle_list, 2, 4, indices, vertices, k_textured_format),
        D3D_OK);
    // Without a texture set the draw still describes one, but the stride is the format's own.
    m_device.draw_user_primitive(pt_line_list, 1, vertices, vf_position | vf_color);
    EXPECT_EQ(recorder().calls(),
              (std::vector<std::string>{"BeginScene()", "SetFVF(0x00000142)", "DrawPrimitiveUP(4, 2, 24)",
                                        "SetFVF(0x00000142)", "DrawIndexedPrimitiveUP(4, 0, 4, 2, 101, 24)",
                                        "SetFVF(0x00000142)", "DrawPrimitiveUP(2, 1, 16)"}));
}

TEST_F(DrawingDx9Test, TheTextureCacheBindsEachTextureOncePerStage) {
    create_windowed();
    std::shared_ptr<BaseTexture> texture = m_device.create_texture();
    texture->create(2, 2, tf_a8r8g8b8);
    std::shared_ptr<BaseTexture> empty_object = m_device.create_texture();  // no storage: as none
    recorder().clear_calls();
    m_device.set_texture(texture, 3);
    m_device.set_texture(texture, 3);
    m_device.set_texture(texture, 0);
    m_device.set_texture(nullptr, 3);
    m_device.set_texture(nullptr, 3);
    m_device.set_texture(empty_object, 3);
    m_device.set_texture(texture, 16);  // no such stage: ignored
    const auto calls = recorder().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].rfind("SetTexture(3, texture#", 0), 0u);
    EXPECT_EQ(calls[1].rfind("SetTexture(0, texture#", 0), 0u);
    EXPECT_EQ(calls[2], "SetTexture(3, null)");

    // After a reset the cache is empty: the previous frame's texture is bound again.
    m_device.set_texture(texture, 3);
    recorder().cooperative_level = D3DERR_DEVICENOTRESET;
    m_device.restore();
    recorder().clear_calls();
    m_device.set_texture(texture, 3);
    EXPECT_EQ(recorder().count_prefix("SetTexture(3, texture#"), 1u);
    m_device.set_texture(nullptr, 3);
    m_device.set_texture(nullptr, 0);
}

// The cache compares native pointers. Direct3D keeps a texture bound to a stage alive, so a texture
// the program drops while it is bound cannot come back at the same address, look cached, and leave
// the old picture on the stage.
TEST_F(DrawingDx9Test, ATextureStaysAliveWhileItIsBoundToAStage) {
    create_windowed();
    std::shared_ptr<BaseTexture> texture = m_device.create_texture();
    texture->create(2, 2, tf_a8r8g8b8);
    auto* native = static_cast<IDirect3DTexture9*>(texture->native_texture());
    const auto references = [native] {
        native->AddRef();
        return native->Release();
    };
    ASSERT_EQ(references(), 1u);
    m_device.set_texture(texture, 0);
    m_device.set_texture(texture, 1);
    m_device.set_texture(texture, 1);
    ASSERT_EQ(references(), 3u) << "one reference for each stage it is bound to";
    texture.reset();
    EXPECT_EQ(references(), 2u);
    m_device.set_texture(nullptr, 0);
    EXPECT_EQ(references(), 1u);
    native->AddRef();  // outlive the reset, which lets go of what the cache held
    recorder().cooperative_level = D3DERR_DEVICENOTRESET;
    m_device.restore();
    EXPECT_EQ(native->Release(), 0u);
}

TEST_F(DrawingDx9Test, ScissorRectanglesPassAsGivenWithExclusiveEdges) {
    create_windowed();
    m_device.set_scissor_rectangle(1, 2, 30, 40);
    m_device.set_scissor_rectangle(0, 0, 640, 480);
    EXPECT_EQ(recorder().calls(),
              (std::vector<std::string>{"SetScissorRect(1, 2, 30, 40)", "SetScissorRect(0, 0, 640, 480)"}));
    RECT scissor;
    m_device.native_device()->GetScissorRect(&scissor);
    EXPECT_EQ(scissor.right, 640);
}

TEST_F(DrawingDx9Test, MaterialColoursBecomeDiffuseAmbientAndSpecular) {
    create_windowed();
    const Color4<float> ignored(9, 9, 9, 9);
    const Color4<float> colour(0.2f, 0.4f, 0.6f, 0.5f);  // r, g, b, a
    const Color4<float> specular(0.1f, 0.3f, 0.7f, 0.9f);
    EXPECT_EQ(m_device.set_material_colors(ignored, colour, specular), D3D_OK);
    D3DMATERIAL9 material;
    m_device.native_device()->GetMaterial(&material);
    const auto rgba = [](const D3DCOLORVALUE& c) { return std::vector<float>{c.r, c.g, c.b, c.a}; };
    EXPECT_EQ(rgba(material.Diffuse), (std::vector<float>{1, 1, 1, 0.5f}));
    EXPECT_EQ(rgba(material.Ambient), (std::vector<float>{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(rgba(material.Specular), (std::vector<float>{0.1f, 0.3f, 0.7f, 0.9f}));
    EXPECT_EQ(rgba(material.Emissive), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(material.Power, 1.0f);
}

TEST_F(DrawingDx9Test, TheTextureFactorIsPackedLikeTheClearColour) {
    create_windowed();
    m_device.set_texture_factor(Color4<float>(1.0f, 0.5f, 0.25f, 0.999f));
    DWORD factor = 0;
    m_device.native_device()->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    EXPECT_EQ(factor, 0xFEFF7F3Fu);
}

TEST_F(DrawingDx9Test, TheStencilReferenceBypassesTheRenderStateCache) {
    create_windowed();
    m_device.set_render_state(8, 3);  // stencil_value: value id 3 is Direct3D 2
    m_device.set_stencil_reference(5);
    m_device.set_render_state(8, 3);  // the cache still says id 3: not sent
    EXPECT_EQ(recorder().calls(),
              (std::vector<std::string>{"SetRenderState(57, 2)", "SetRenderState(57, 5)"}));
}

TEST_F(DrawingDx9Test, TheViewTransformationTravelsInItsStoredOrder) {
    create_windowed();
    Matrix4x4<float> matrix;
    for (int i = 0; i < 16; ++i)
        matrix.at(i / 4, i % 4) = float(i + 1);
    EXPECT_EQ(m_device.set_view_transformation(matrix), D3D_OK);
    D3DMATRIX view;
    m_device.native_device()->GetTransform(D3DTS_VIEW, &view);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(view.m[i / 4][i % 4], float(i + 1)) << i;
}

}  // namespace
}  // namespace dx9_test
