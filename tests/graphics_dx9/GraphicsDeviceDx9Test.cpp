// Creation, loss, reset and presentation of the Direct3D 9 device, on the recording backend.
#include "orv/graphics_dx9/Conversions.h"
#include "orv/low_level_logic/Exception.h"

#include "platform/window/WindowPlacement.h"

#include "Dx9TestSupport.h"

namespace dx9_test {
namespace {

using namespace platform::direct3d9;
using orv::graphics::ScreenSize;

using GraphicsDeviceDx9Test = RecordingDeviceTest;

// One device object goes through all the failures in turn. Each case scripts a single cause,
// expects exactly one box, and then proves that the object can still be released and created
// again, so nothing may carry over from one case to the next.
TEST_F(GraphicsDeviceDx9Test, EachCreationFailureShowsOneDebugBoxReturnsFalseAndLeavesNothingAlive) {
    struct Case {
        const char* what;
        // The script gets the parameters by reference because some failures come from the request
        // itself and others from the recorder. It captures nothing, so a plain function pointer is
        // enough.
        void (*script)(orv::graphics::GraphicsDeviceParameters&);
        const char* box;
    };
    const Case cases[] = {
        {"no Direct3D", [](auto&) { recorder().fail_direct3d_create = true; }, "Debug: !m_d3d"},
        {"no depth-stencil format", [](auto&) { recorder().adapters[0].depth_formats.clear(); },
         "Debug: !validate_presentation_parameters"},
        {"full screen without an exact mode",
         [](auto& parameters) {
             parameters.fullscreen = true;
             parameters.width = 1000;
         },
         "Debug: !validate_presentation_parameters"},
        {"device creation fails", [](auto&) { recorder().create_device_result = D3DERR_NOTAVAILABLE; },
         "Debug: CPWidth = 800; CPHeight = 600; Width = 0; Height = 0; Format = 22; Windowed = 1; "
         "DepthStencilFormat = 75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the reset wipes the previous case's script, and only then may the new
        // script change the recorder and the parameters.
        recorder().reset_script();
        m_boxes.clear();
        auto parameters = windowed(800, 600);
        c.script(parameters);
        EXPECT_FALSE(m_device.create(parameters));
        // In the last case CPWidth and CPHeight are the requested size, while Width and Height are
        // 0 because a windowed Direct3D 9 device takes its back buffer size from the window.
        EXPECT_EQ(m_boxes, std::vector<std::string>{c.box});
        EXPECT_EQ(recorder().live().total(), 0);
        // The requested parameters stay stored in the device even when creation fails.
        EXPECT_EQ(m_device.m_parameters.width, parameters.width);
        // After a failure, release and a second create work normally.
        m_device.release();
        // Without this the scripted failure would still be in force and the second create would
        // fail as well.
        recorder().reset_script();
        EXPECT_TRUE(m_device.create(windowed(800, 600)));
        m_device.release();
    }
}

// 0x54 is hardware vertex processing (0x40), pure device (0x10) and multithreaded (0x04); 0x24 is
// software processing (0x20) and multithreaded. Hardware needs both the transform-and-lighting
// capability and vertex shader 1.1 or later: version 1.0 falls just short, and version 3.0 does
// not make up for the missing capability.
TEST_F(GraphicsDeviceDx9Test, CreatesAWindowedMultithreadedDeviceAndClearsItToOpaqueBlack) {
    struct Case {
        DWORD device_caps;
        DWORD vertex_shader_version;
        const char* flags;
    };
    const Case cases[] = {
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT, d3d_vs_version(2, 0),
         "0x00000054"},  // hardware, pure, multithreaded
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT, d3d_vs_version(1, 1), "0x00000054"},
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT, d3d_vs_version(1, 0), "0x00000024"},  // software, multithreaded
        {0, d3d_vs_version(3, 0), "0x00000024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        recorder().reset_script();
        // The capabilities are set after the script reset, which would undo them, and before
        // create, which chooses the flags from them.
        recorder().adapters[0].caps.DevCaps = c.device_caps;
        recorder().adapters[0].caps.VertexShaderVersion = c.vertex_shader_version;
        auto parameters = windowed(800, 600);
        parameters.reserved = 7;
        ASSERT_TRUE(m_device.create(parameters));
        EXPECT_EQ(calls_starting("CreateDevice("),
                  std::vector<std::string>{std::string("CreateDevice(0, 1, pointer, ") + c.flags +
                                           ", 0, 0, 22, 1, 75)"});
        // Flags 7 clear target (1), depth (2) and stencil (4) in one call.
        EXPECT_EQ(recorder().count("Clear(0, 0x00000007, 0xFF000000, 0, 0)"), 1u);
        // The 7 given above does not survive: create leaves this field at 0 in the stored
        // parameters.
        EXPECT_EQ(m_device.m_parameters.reserved, 0);
        EXPECT_TRUE(m_boxes.empty());
        m_device.release();
        m_device.release();  // twice is harmless
    }
}

// A back buffer format of 0 is replaced at creation by the desktop's, and the stored result then
// decides which full-screen modes are acceptable. That is why 1024 x 768 is accepted here and 800
// x 600, listed under another format, is refused.
TEST_F(GraphicsDeviceDx9Test, FormatZeroBecomesTheDesktopFormatAndStays) {
    recorder().adapters[0].desktop.Format = D3DFMT_A8R8G8B8;
    recorder().adapters[0].modes[D3DFMT_A8R8G8B8] = {{1024, 768, 60, D3DFMT_A8R8G8B8}};
    create_windowed();
    EXPECT_EQ(m_device.m_parameters.back_buffer_format, D3DFMT_A8R8G8B8);
    // Full screen at a size listed only among the A8R8G8B8 modes: found in the second list.
    m_device.set_back_buffer_size(ScreenSize{1024, 768});
    EXPECT_TRUE(m_device.set_windowed(false));
    EXPECT_EQ(m_device.m_parameters.back_buffer_format, D3DFMT_A8R8G8B8);
    m_device.set_back_buffer_size(ScreenSize{800, 600});  // listed only in X8R8G8B8
    EXPECT_FALSE(m_device.set_windowed(false));
    EXPECT_FALSE(m_device.is_ready());  // the reset is pending whatever the validation said
}

// The adapter is chosen by its description, so the second one (index 1) is taken over the default.
// Its device type is 2, the reference device, and the flags are 0x40 alone: hardware processing,
// without the pure and multithreaded flags of an ordinary device.
TEST_F(GraphicsDeviceDx9Test, AnAdapterNamedPerfHudWinsWithTheReferenceDevice) {
    ScriptedAdapter perfhud;
    perfhud.description = "NVIDIA PerfHUD";
    recorder().adapters.push_back(perfhud);
    ASSERT_TRUE(m_device.create(windowed(640, 480)));
    EXPECT_EQ(calls_starting("CreateDevice("),
              std::vector<std::string>{"CreateDevice(1, 2, pointer, 0x00000040, 0, 0, 22, 1, 75)"});
}

// A mode must be at least as wide and as high as requested and have the desktop's aspect; the
// aspect of the request does not count, so 1024 x 768 gets a wide mode. The comparison is strict
// enough to turn down 1366 x 768, whose ratio is 1.7786 against 1.7778 for 1920 x 1080.
TEST_F(GraphicsDeviceDx9Test, FindDisplayModeTakesTheSmallestModeWithTheDesktopAspect) {
    ScriptedAdapter& adapter = recorder().adapters[0];
    adapter.desktop = {1920, 1080, 60, D3DFMT_X8R8G8B8};
    adapter.modes[D3DFMT_X8R8G8B8] = {{1280, 720, 60, D3DFMT_X8R8G8B8},
                                      {1366, 768, 60, D3DFMT_X8R8G8B8},
                                      {1600, 900, 60, D3DFMT_X8R8G8B8},
                                      {1920, 1080, 60, D3DFMT_X8R8G8B8}};
    create_windowed();
    struct Case {
        ScreenSize requested;
        ScreenSize expected;
    };
    const Case cases[] = {
        {{1024, 768}, {1600, 900}},  // 1280x720 too low, 1366x768 off the aspect
        {{640, 480}, {1280, 720}},
        {{1700, 900}, {1920, 1080}},   // only the desktop qualifies
        {{2560, 1440}, {1920, 1080}},  // nothing qualifies: the desktop
    };
    for (const Case& c : cases) {
        const ScreenSize found = m_device.find_display_mode(c.requested);
        EXPECT_EQ(found.x, c.expected.x) << c.requested.x << "x" << c.requested.y;
        EXPECT_EQ(found.y, c.expected.y) << c.requested.x << "x" << c.requested.y;
    }
}

TEST_F(GraphicsDeviceDx9Test, AWindowedResizeResetsTwiceAndCentresTheWindowInTheWorkArea) {
    platform::window::placement_test_hooks().work_area = RECT{0, 40, 1920, 1080};
    create_windowed(640, 480);
    EXPECT_TRUE(m_device.is_ready());
    // Setting the size only stores it and marks a reset as pending; no Reset happens until
    // restore, and until then the device is not ready.
    m_device.set_back_buffer_size(ScreenSize{800, 600});
    EXPECT_FALSE(m_device.is_ready());
    EXPECT_EQ(m_device.restore(), D3D_OK);
    // The first Reset names the new size, the second passes 0 x 0, which in windowed mode tells
    // Direct3D to use the window's client area.
    EXPECT_EQ(calls_starting("Reset("),
              (std::vector<std::string>{"Reset(800, 600, 22, 1, 1)", "Reset(0, 0, 22, 1, 1)"}));
    // (1920 - 800) / 2 and 40 + (1040 - 600) / 2
    EXPECT_EQ(platform::window::placement_test_hooks().placements,
              std::vector<std::string>{"SetWindowPos(560, 260, 800, 600, 64)"});
    // The new back buffer becomes render target 0 again, last.
    EXPECT_EQ(recorder().calls().back().rfind("SetRenderTarget(0, back_buffer#", 0), 0u);
    EXPECT_TRUE(m_device.is_ready());
    // The stored size is still the requested one, although the last Reset carried zeros.
    EXPECT_EQ(m_device.m_parameters.width, 800u);
}

// Direct3D reports a loss in two stages. While the answer is D3DERR_DEVICELOST a Reset cannot
// succeed, so restore passes that result on and the caller tries again later; only
// D3DERR_DEVICENOTRESET allows the Reset.
TEST_F(GraphicsDeviceDx9Test, RestoreWaitsForALostDeviceAndResetsOnceItCanBeReset) {
    create_windowed();
    EXPECT_EQ(m_device.restore(), D3D_OK);  // healthy, nothing pending: nothing happens
    EXPECT_TRUE(calls_starting("Reset(").empty());

    recorder().cooperative_level = D3DERR_DEVICELOST;
    // No reset was requested here, so readiness also depends on the device's current cooperative
    // level.
    EXPECT_FALSE(m_device.is_ready());
    EXPECT_EQ(m_device.restore(), D3DERR_DEVICELOST);
    EXPECT_TRUE(calls_starting("Reset(").empty());

    recorder().cooperative_level = D3DERR_DEVICENOTRESET;
    EXPECT_EQ(m_device.restore(), D3D_OK);
    EXPECT_EQ(calls_starting("Reset("), std::vector<std::string>{"Reset(0, 0, 22, 1, 1)"});
    EXPECT_TRUE(m_device.is_ready());
    EXPECT_TRUE(platform::window::placement_test_hooks().placements.empty());  // no new size, no move
}

// The cache compares the program's value ids, not the Direct3D values they stand for. This may
// send a redundant call but never drops a needed one.
TEST_F(GraphicsDeviceDx9Test, RenderStatesReachDirect3DOnlyWhenTheirValueIdChanges) {
    create_windowed();
    m_device.set_render_state(5, 1);  // alpha_blend_enable true
    m_device.set_render_state(5, 1);
    EXPECT_EQ(recorder().count("SetRenderState(27, 1)"), 1u);
    // "false" and "zero" are the same Direct3D value but different ids: each change is sent.
    m_device.set_render_state(0, 0);
    m_device.set_render_state(0, 23);
    m_device.set_render_state(0, 0);
    // The first call counts too: a fresh cache matches no id, so id 0 is not taken for a value
    // already set.
    EXPECT_EQ(recorder().count("SetRenderState(7, 0)"), 3u);
    m_device.set_render_state(19, 1);  // scissor_test_enable
    EXPECT_EQ(recorder().count("SetRenderState(174, 1)"), 1u);
    m_device.set_render_state(24, 35);  // diffuse material source: the material
    EXPECT_EQ(recorder().count("SetRenderState(145, 0)"), 1u);
    m_device.set_render_state(23, 34);  // white ambient
    // 16777215 is 0x00FFFFFF: white with an alpha of 0.
    EXPECT_EQ(recorder().count("SetRenderState(139, 16777215)"), 1u);

    // After a reset the caches are unknown again.
    recorder().cooperative_level = D3DERR_DEVICENOTRESET;
    // A Reset puts Direct3D's states back to their defaults. If the cache kept its old ids, the
    // next identical call would be held back and blending would stay off.
    m_device.restore();
    m_device.set_render_state(5, 1);
    EXPECT_EQ(recorder().count("SetRenderState(27, 1)"), 2u);
}

// Ids 0 to 6 go to SetSamplerState and ids from 7 on to SetTextureStageState. Six calls are made
// and five recorded, as the repeat on stage 0 is held back by that stage's cache.
TEST_F(GraphicsDeviceDx9Test, SamplerIdsBelowSevenAreSamplerStatesTheRestTextureStageStates) {
    create_windowed();
    m_device.set_sampler_state(0, 3, 7);  // mag_filter linear
    m_device.set_sampler_state(0, 3, 7);
    m_device.set_sampler_state(1, 3, 7);    // another stage has its own cache
    m_device.set_sampler_state(2, 0, 2);    // adderss_u clamp
    m_device.set_sampler_state(0, 13, 15);  // color_operation multiply
    m_device.set_sampler_state(1, 8, 12);   // color_argument_1 texture factor
    EXPECT_EQ(recorder().calls(),
              (std::vector<std::string>{"SetSamplerState(0, 5, 2)", "SetSamplerState(1, 5, 2)",
                                        "SetSamplerState(2, 1, 3)", "SetTextureStageState(0, 1, 4)",
                                        "SetTextureStageState(1, 2, 3)"}));
}

// These numbers come from files, so state id, value id and stage each need their own range check
// before they index a table. An entry out of range is dropped silently and the rest of the effect
// still applies.
TEST_F(GraphicsDeviceDx9Test, IdsAndStagesFromEffectFilesOutsideTheTablesAreIgnored) {
    create_windowed();
    m_device.set_render_state(25, 1);  // inside the table, no Direct3D state: nothing sent
    m_device.set_render_state(256, 1);
    // Read as a signed number this is -2, which would pass a signed check against the upper bound
    // alone.
    m_device.set_render_state(0xFFFFFFFEu, 1);
    m_device.set_render_state(5, 256);
    // Direct3D 9 has sixteen pixel samplers, 0 to 15, so 16 is the first stage out of range.
    m_device.set_sampler_state(16, 3, 7);
    m_device.set_sampler_state(255, 3, 7);
    m_device.set_sampler_state(0, 300, 7);
    m_device.set_sampler_state(0, 3, 4000);
    EXPECT_TRUE(recorder().calls().empty());
    m_device.set_render_state(5, 1);  // the cache of a valid id was not disturbed
    EXPECT_EQ(recorder().calls(), std::vector<std::string>{"SetRenderState(27, 1)"});
}

// Each channel is multiplied by 255 and cut off, not rounded or clamped, then packed as alpha,
// red, green, blue. An alpha of 1.5 therefore wraps to 0x7E instead of stopping at 0xFF.
TEST_F(GraphicsDeviceDx9Test, ClearSendsTheClearColourAsPackedBytesAndOnlyTheKnownFlags) {
    create_windowed();
    m_device.m_clear_color = orv::image::Color4<float>(0.5f, 0.25f, 1.0f, 1.5f);  // r, g, b, a
    m_device.clear(7, 1.0f, 3);
    m_device.m_clear_color = orv::image::Color4<float>(0, 0, 0, 0);
    // Flag 8 is masked away, but the call is still sent, with no flags left.
    m_device.clear(8, 1.0f, 0);
    // 0.5 -> 127, 0.25 -> 63, 1.0 -> 255; alpha 1.5 -> 382, whose low byte is 126.
    EXPECT_EQ(recorder().calls(), (std::vector<std::string>{"Clear(0, 0x00000007, 0x7E7F3FFF, 1, 3)",
                                                            "Clear(0, 0x00000000, 0x00000000, 1, 0)"}));
}

TEST_F(GraphicsDeviceDx9Test, TheFrameBeginsEndsOnlyInSceneAndPresents) {
    create_windowed();
    m_device.end_scene();  // not in a scene: nothing
    EXPECT_EQ(m_device.begin_scene(), D3D_OK);
    // The test sets the flag itself, as the caller of begin_scene; end_scene goes by it and sends
    // nothing while it is false.
    m_device.m_in_scene = true;
    m_device.end_scene();
    m_device.m_in_scene = false;
    EXPECT_EQ(m_device.present(), D3D_OK);
    // Unlike the Direct3D 8 device, a windowed present here neither waits for the vertical blank
    // nor asks for the cooperative level.
    EXPECT_EQ(recorder().calls(), (std::vector<std::string>{"BeginScene()", "EndScene()", "Present()"}));
}

// Before create there is no native device to call. Functions with a result answer
// D3DERR_INVALIDCALL, and set_render_state simply returns.
TEST_F(GraphicsDeviceDx9Test, AnUncreatedDeviceRefusesFrameCallsWithoutTouchingAnything) {
    EXPECT_FALSE(m_device.is_ready());
    EXPECT_EQ(m_device.restore(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device.clear(7, 1.0f, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device.present(), D3DERR_INVALIDCALL);
    m_device.set_render_state(5, 1);
    // 256 is too small for 300, so the next power of two is 512.
    EXPECT_EQ(m_device.texture_size(300), 512u);  // no capabilities yet: powers of two
}

// The conversions are free functions and need neither a device nor the recorder, so this is a
// plain test without the fixture.
TEST(Dx9ConversionsTest, ValuesOutsideTheEnumerationsRaiseTheUnreachablePoint) {
    using namespace orv::graphics;
    EXPECT_EQ(orv::graphics_dx9::to_dx9(tf_r32f), D3DFMT_R32F);
    EXPECT_EQ(orv::graphics_dx9::to_dx9(tf_g16r16f), D3DFMT_G16R16F);
    EXPECT_EQ(orv::graphics_dx9::to_dx9(tf_a8r8g8b8), D3DFMT_A8R8G8B8);
    EXPECT_EQ(orv::graphics_dx9::to_dx9(pt_line_list), D3DPT_LINELIST);
    EXPECT_EQ(orv::graphics_dx9::to_dx9(da_secondary), 1u);
    // Returns the exception's text, or a fixed phrase if nothing was thrown, so a missing
    // exception shows up as a text mismatch.
    auto text_of = [](auto call) -> std::string {
        try {
            call();
        } catch (const orv::Exception& e) {
            return e.what();
        }
        return "no exception";
    };
    // The messages are compared whole, including the number in brackets, so changing their wording
    // in the conversion code means changing it here too.
    EXPECT_EQ(text_of([] { orv::graphics_dx9::to_dx9(TextureFormat(3)); }),
              "UNRECHABLE POINT REACHED AT texture_format_to_dx9(19) : D3DFORMAT to_dx9(const "
              "graphics::TextureFormat format)");
    EXPECT_EQ(text_of([] { orv::graphics_dx9::to_dx9(PrimitiveType(2)); }),
              "UNRECHABLE POINT REACHED AT GraphicsDeviceDx9(177) : to_dx9(const graphics::PrimitiveType "
              "primitive_type)");
    EXPECT_EQ(text_of([] { orv::graphics_dx9::to_dx9(DisplayAdapter(-1)); }),
              "UNRECHABLE POINT REACHED AT GraphicsDeviceDx9(190) : to_dx9(const graphics::DisplayAdapter "
              "adapter)");
}

}  // namespace
}  // namespace dx9_test
