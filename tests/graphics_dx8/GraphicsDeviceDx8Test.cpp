// The Direct3D 8 device on the recording backend: what it does differently from Direct3D 9.
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/RenderTargetSet.h"
#include "orv/graphics/StaticPrimitive.h"
#include "orv/graphics_dx8/Conversions.h"
#include "orv/graphics_dx8/GraphicsDevice.h"
#include "orv/low_level_logic/Exception.h"

#include "support/RecordingDeviceFixture.h"

namespace {

using namespace platform::direct3d8;
using platform::direct3d9::recorder;

using GraphicsDeviceDx8Test = orv::test::RecordingDeviceFixture<orv::graphics_dx8::GraphicsDevice>;

// The flags 0x54 are hardware vertex processing (0x40), pure device (0x10) and multithreaded
// (0x04). Format 22 is X8R8G8B8 and 75 is D24S8. The log is read straight after create, because
// create_windowed would have cleared it.
TEST_F(GraphicsDeviceDx8Test, CreatesThroughDirect3D8WithTheWindowsSizeAndClearsTheTargetOnly) {
    ASSERT_TRUE(m_device.create(windowed(800, 600)));
    EXPECT_EQ(recorder().count("Direct3DCreate8(220)"), 1u);
    // Both modes carry the size, unlike Direct3D 9; hardware vertex processing, multithreaded.
    EXPECT_EQ(calls_starting("CreateDevice("),
              std::vector<std::string>{"CreateDevice(0, 1, pointer, 0x00000054, 800, 600, 22, 1, 75)"});
    EXPECT_EQ(recorder().count("DirectDrawCreateEx(null)"), 1u);
    // Flag 1 is the colour target alone; the Direct3D 9 device sends 7, which adds depth and
    // stencil.
    EXPECT_EQ(recorder().count("Clear(0, 0x00000001, 0xFF000000, 0, 0)"), 1u);
    EXPECT_EQ(m_device.m_parameters.back_buffer_format, D3DFMT_X8R8G8B8);
    EXPECT_TRUE(m_boxes.empty());
    m_device.release();
    EXPECT_EQ(recorder().live().total(), 0) << "back buffer, DirectDraw, device and Direct3D all released";
}

TEST_F(GraphicsDeviceDx8Test, ACreationFailureReportsTheResultInSignedDecimal) {
    recorder().create_device_result = D3DERR_NOTAVAILABLE;
    EXPECT_FALSE(m_device.create(windowed(800, 600)));
    // The result is printed as a signed 32-bit number: D3DERR_NOTAVAILABLE is 0x8876086A, or
    // 2289436778 unsigned, and subtracting 4294967296 gives -2005530518.
    EXPECT_EQ(m_boxes, std::vector<std::string>{
                           "Debug: CPWidth = 800; CPHeight = 600; Width = 800; Height = 600; Format = 22; "
                           "Windowed = 1; DepthStencilFormat = 75; HRESULT = -2005530518"});
    EXPECT_EQ(recorder().live().total(), 0);
    // Takes the scripted failure away, so the same device object can show that a failed create
    // does not block a later one.
    recorder().reset_script();
    EXPECT_TRUE(m_device.create(windowed(800, 600)));
}

TEST_F(GraphicsDeviceDx8Test, ScissorStatesRecordNothingAndSamplerIdsAreTextureStageStates) {
    create_windowed();
    m_device.set_render_state(19, 1);  // scissor_test_enable: no such state in Direct3D 8
    m_device.set_render_state(16, 29);  // color1_write_mask
    // The call reports success although Direct3D 8 has nothing to send, so shared drawing code
    // needs no special case for this device.
    EXPECT_EQ(m_device.set_scissor_rectangle(1, 2, 3, 4), D3D_OK);
    EXPECT_TRUE(recorder().calls().empty());
    m_device.set_render_state(5, 1);
    m_device.set_sampler_state(1, 0, 2);  // adderss_u clamp
    m_device.set_sampler_state(0, 3, 7);  // mag_filter linear
    m_device.set_sampler_state(0, 13, 15);
    // Direct3D 8 has no separate sampler states: addressing (13) and filtering (16) are texture
    // stage states like the colour operation (1). The value ids are translated too, so clamp id 2
    // arrives as 3 and linear id 7 as 2.
    EXPECT_EQ(recorder().calls(),
              (std::vector<std::string>{"SetRenderState(27, 1)", "SetTextureStageState(1, 13, 3)",
                                        "SetTextureStageState(0, 16, 2)", "SetTextureStageState(0, 1, 4)"}));
}

TEST_F(GraphicsDeviceDx8Test, AWindowedPresentWaitsForTheVerticalBlankFirst) {
    create_windowed();
    EXPECT_EQ(m_device.present(), D3D_OK);
    EXPECT_EQ(recorder().calls(),
              (std::vector<std::string>{"WaitForVerticalBlank(4)", "Present()", "TestCooperativeLevel()"}));
    // A lost device is reported as the present's own result.
    recorder().clear_calls();
    // With the device lost, present returns the loss without going on to TestCooperativeLevel. The
    // log was cleared first because the successful present above had recorded that call once.
    recorder().cooperative_level = D3DERR_DEVICELOST;
    EXPECT_EQ(m_device.present(), D3DERR_DEVICELOST);
    EXPECT_EQ(recorder().count("TestCooperativeLevel()"), 0u);
}

TEST_F(GraphicsDeviceDx8Test, RestoreAfterGoingWindowedCentresTheWindowAndKeepsTheDepthStencil) {
    platform::window::placement_test_hooks().work_area = RECT{0, 40, 1920, 1080};
    create_windowed(800, 600);
    // The device is windowed already, yet the call still marks a reset as pending, which is why
    // is_ready turns false and restore has work to do.
    EXPECT_TRUE(m_device.set_windowed(true));
    EXPECT_FALSE(m_device.is_ready());
    recorder().clear_calls();
    EXPECT_EQ(m_device.restore(), D3D_OK);
    // Centred in the work area, whose top edge is 40: x = (1920 - 800) / 2 = 560 and y = 40 +
    // (1040 - 600) / 2 = 260. Flag 64 is SWP_SHOWWINDOW.
    EXPECT_EQ(platform::window::placement_test_hooks().placements,
              std::vector<std::string>{"SetWindowPos(560, 260, 800, 600, 64)"});
    // The interval is not touched: the windowed reset keeps the default; the target is set with
    // the current depth-stencil surface.
    EXPECT_EQ(calls_starting("Reset("),
              (std::vector<std::string>{"Reset(800, 600, 22, 1)", "Reset(0, 0, 22, 1)"}));
    const auto targets = calls_starting("SetRenderTarget(");
    ASSERT_EQ(targets.size(), 1u);
    // SetRenderTarget takes the colour and the depth-stencil surface together in Direct3D 8, and a
    // null second argument would detach depth, so neither may be null here.
    EXPECT_EQ(targets[0].find("null"), std::string::npos) << targets[0];
    EXPECT_TRUE(m_device.is_ready());
}

TEST_F(GraphicsDeviceDx8Test, TexturesPreloadOnUnlockAndReplaceTheirNativeTexture) {
    create_windowed();
    auto texture = m_device.create_texture();
    texture->create(4, 4, orv::graphics::tf_a8r8g8b8);
    texture->create(8, 8, orv::graphics::tf_r32f);  // no float formats: A8R8G8B8
    EXPECT_EQ(recorder().live().textures, 1) << "re-creating leaves one native texture";
    // Format 21 is A8R8G8B8, the substitute for the requested float format, and the last argument
    // checked, 1, is the managed pool.
    EXPECT_EQ(calls_starting("CreateTexture(8, 8, 1, 0x00000000, 21, 1,").size(), 1u);
    texture->lock(0, 0, 8, 8, orv::graphics::lf_discard);
    const uint8_t pixel[4] = {1, 2, 3, 4};
    texture->write(pixel, 0, 0, 4, 0, 0, 1, 1);
    recorder().clear_calls();
    EXPECT_EQ(texture->unlock(), D3D_OK);
    // Unlocking makes exactly two calls, and PreLoad has to be the last: it moves the managed
    // texture to video memory with its new content, before any draw needs it.
    EXPECT_EQ(recorder().calls().size(), 2u);
    EXPECT_EQ(recorder().calls().back().rfind("PreLoad(", 0), 0u);
    EXPECT_THROW(orv::graphics_dx8::to_dx8(orv::graphics::TextureFormat(3)), orv::Exception);
}

TEST_F(GraphicsDeviceDx8Test, ARenderTargetSetBindsOnlyItsFirstSurfaceWithTheDepthStencil) {
    create_windowed();
    auto texture = m_device.create_texture();
    texture->create_render_target(4, 4, orv::graphics::tf_a8r8g8b8);
    auto set = m_device.create_render_target_set();
    set->set_target(0, texture);
    // Direct3D 8 binds a single colour target, so this second entry must not lead to a second
    // SetRenderTarget call.
    set->set_target(1, texture);
    recorder().clear_calls();
    EXPECT_EQ(set->apply(), D3D_OK);
    const auto targets = calls_starting("SetRenderTarget(");
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].find("null"), std::string::npos) << targets[0];
    // Direct3D holds a reference to the bound target, so the back buffer is put back before the
    // set lets go of the texture.
    EXPECT_EQ(m_device.reset_render_targets(), D3D_OK);
    set.reset();
}

// Direct3D unbinds stream 0 and the indices after a user-pointer draw, so a static primitive
// drawn next must bind its buffers again.
TEST_F(GraphicsDeviceDx8Test, AStaticPrimitiveRebindsItsBuffersAfterAUserPointerDraw) {
    create_windowed();
    // The value is 0x821: position (12 bytes), colour (4) and one set of two floats (8), 24 bytes
    // a vertex. Three vertices give the 72-byte buffer, and 0x142 is the same layout as a Direct3D
    // vertex format code.
    const uint32_t format = 1 | 32 | 2 << 10;
    auto primitive = m_device.create_primitive_with_buffers(3, format, 3);
    EXPECT_EQ(calls_starting("CreateVertexBuffer(72, 0x00000008, 0x00000142, 0,").size(), 1u);
    ASSERT_EQ(m_device.begin_scene(), D3D_OK);
    primitive->draw();
    primitive->draw();
    // The second draw finds its buffers still bound and sends no new SetStreamSource.
    EXPECT_EQ(calls_starting("SetStreamSource(").size(), 1u);
    const float vertices[18] = {};
    const uint16_t indices[3] = {0, 1, 2};
    m_device.draw_indexed_user_primitive(orv::graphics::pt_triangle_list, 1, 3, indices, vertices, format);
    EXPECT_EQ(recorder().count("SetVertexShader(0x00000142)"), 2u);  // the buffer's bind and the draw
    primitive->draw();
    // The log is not cleared between the draws, so these counts are totals: one bind before the
    // user-pointer draw and one after it. The three indexed draws are the primitive's own, as the
    // user-pointer call has another name.
    EXPECT_EQ(calls_starting("SetStreamSource(").size(), 2u);
    EXPECT_EQ(calls_starting("SetIndices(").size(), 2u);
    EXPECT_EQ(calls_starting("DrawIndexedPrimitive(4, 0, 3, 0, 1)").size(), 3u);
    m_device.m_in_scene = true;
    m_device.end_scene();
}

}  // namespace
