// The recording backend: call log, scripted adapters and results, live counts, and the
// backend-neutral rules of the device (defaults, validation, loss and reset) that it exposes.
#include "D3DTestSupport.h"
#include "platform/direct3d8/Direct3D8.h"
#include "platform/direct_draw/DirectDraw.h"

#include <gmock/gmock.h>
#include <cstring>

namespace d3d_test {
namespace {

// Drives the Direct3D 9, Direct3D 8 and DirectDraw entry points against the recording backend and
// checks return codes, read-back state, logged calls and object counts. Tests built on this
// fixture get an open device with a 32 by 16 back buffer, a size that the default scissor and
// pixel checks rely on. The two plain tests at the end have no fixture: they select the backend
// themselves, reset the script before creating anything, and switch back to OpenGL when done.
// Script changes made through recorder() take effect on later API calls, so each is set just
// before the call it should influence.
class RecordingTest : public DeviceFixture {
protected:
    void SetUp() override { open(Backend::recording, 32, 16); }
};

TEST_F(RecordingTest, LogsEveryCallWithItsArguments) {
    // Drops whatever device setup has logged, so the exact counts below see only this test's
    // calls.
    recorder().clear_calls();
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000, 1.0f, 0);
    IDirect3DTexture9* texture = nullptr;
    m_device->CreateTexture(4, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
    m_device->SetTexture(3, texture);
    m_device->SetTexture(3, nullptr);
    auto calls = recorder().calls();
    // The log writes enums as their numeric values: D3DRS_ALPHABLENDENABLE is 27 and TRUE is 1. In
    // the sampler line, 5 is D3DSAMP_MAGFILTER and 2 is D3DTEXF_LINEAR.
    EXPECT_THAT(calls, ::testing::Contains("SetRenderState(27, 1)"));
    EXPECT_THAT(calls, ::testing::Contains("SetSamplerState(0, 5, 2)"));
    EXPECT_THAT(calls, ::testing::Contains("Clear(0, 0x00000001, 0x00000000, 1, 0)"));
    // Matched by prefix because the entry goes on with an object number after texture#, which the
    // test does not want to depend on.
    EXPECT_EQ(recorder().count_prefix("CreateTexture(4, 2, 1, 0x00000000, 21, 1, texture#"), 1u);
    EXPECT_EQ(recorder().count("SetTexture(3, null)"), 1u);
    texture->Release();
}

TEST_F(RecordingTest, StartsFromDirect3DDefaults) {
    struct Expected {
        DWORD state, value;
    };
    // Only the first entry has to name its type; the loop deduces the list's element type from it,
    // and the remaining braces convert to that.
    for (auto [state, value] : {Expected{D3DRS_ZENABLE, D3DZB_TRUE}, {D3DRS_ZWRITEENABLE, TRUE},
                                {D3DRS_ZFUNC, D3DCMP_LESSEQUAL}, {D3DRS_CULLMODE, D3DCULL_CCW},
                                {D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_SRCBLEND, D3DBLEND_ONE},
                                {D3DRS_DESTBLEND, D3DBLEND_ZERO}, {D3DRS_LIGHTING, TRUE}, {D3DRS_AMBIENT, 0},
                                {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF}, {D3DRS_COLORWRITEENABLE, 0xF},
                                {D3DRS_SCISSORTESTENABLE, FALSE}, {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1}}) {
        // No expected value equals 12345, so a getter that returned D3D_OK without writing its
        // output would still fail the comparison.
        DWORD got = 12345;
        EXPECT_EQ(m_device->GetRenderState(state, &got), D3D_OK);
        EXPECT_EQ(got, value) << "render state " << state;
    }
    DWORD value = 0;
    m_device->GetTextureStageState(0, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, D3DTOP_MODULATE);
    // Stage 0 starts with MODULATE while stage 1 starts disabled, so one default for the whole
    // stage table would be wrong.
    m_device->GetTextureStageState(1, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, D3DTOP_DISABLE);
    m_device->GetSamplerState(5, D3DSAMP_ADDRESSU, &value);
    EXPECT_EQ(value, D3DTADDRESS_WRAP);
    m_device->GetSamplerState(5, D3DSAMP_MINFILTER, &value);
    EXPECT_EQ(value, D3DTEXF_POINT);
    // The default scissor covers the whole back buffer, hence the fixture's 32 and 16.
    RECT scissor;
    m_device->GetScissorRect(&scissor);
    EXPECT_EQ(scissor.right, 32);
    EXPECT_EQ(scissor.bottom, 16);
}

TEST_F(RecordingTest, RefusesOutOfRangeIdsAndBadCallsWithoutTouchingMemory) {
    EXPECT_EQ(m_device->SetRenderState(256, 1), D3DERR_INVALIDCALL);
    // Sixteen samplers are numbered 0 to 15 and eight stages 0 to 7, so 16 and 8 are the first ids
    // out of range. SetTexture must refuse stage 16 even when the texture is null.
    EXPECT_EQ(m_device->SetSamplerState(16, D3DSAMP_ADDRESSU, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->SetTextureStageState(8, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->SetTexture(16, nullptr), D3DERR_INVALIDCALL);
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_D24S8, D3DPOOL_MANAGED, &texture, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    const Vertex vertices[3] = {};
    EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, sizeof(Vertex)), D3DERR_INVALIDCALL)
        << "drawing outside a scene";
    m_device->BeginScene();
    // The draw declares three vertices, so valid indices are 0 to 2 and the 3 would read beyond
    // the array.
    const uint16_t past_the_end[] = {0, 1, 3};
    EXPECT_EQ(m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, past_the_end, D3DFMT_INDEX16, vertices,
                                               sizeof(Vertex)),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, 8), D3DERR_INVALIDCALL) << "stride too small";
    // Repeats the draw refused before BeginScene, with the same arguments. Its success shows that
    // the missing scene caused that refusal, not the vertices or the stride.
    EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, sizeof(Vertex)), D3D_OK);
    m_device->EndScene();
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(48, D3DUSAGE_WRITEONLY, k_vertex_fvf, D3DPOOL_DEFAULT, &buffer, nullptr),
              D3D_OK);
    void* data = nullptr;
    // Offset 0 with size 0 locks the whole buffer. The lock stays held until Unlock, which is why
    // a second one is refused.
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL) << "second lock";
    EXPECT_EQ(buffer->Unlock(), D3D_OK);
    // Offset 40 plus 16 bytes ends at 56, past the 48 byte buffer. The buffer is unlocked by now,
    // so the range alone causes the refusal.
    EXPECT_EQ(buffer->Lock(40, 16, &data, 0), D3DERR_INVALIDCALL) << "past the end";
    m_device->SetStreamSource(0, buffer, 0, sizeof(Vertex));
    m_device->BeginScene();
    // One triangle needs three vertices, but 48 bytes hold two.
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL) << "two vertices only";
    m_device->EndScene();
    buffer->Release();
}

TEST_F(RecordingTest, ClearFillsTheRecordedBackBufferInsideTheScissor) {
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x11223344, 1.0f, 0);
    m_device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
    // Right and bottom are exclusive, so this rectangle covers just the pixels (4, 2) and (5, 2).
    // The reads below check both, plus the first pixel outside to the right and the first one
    // below.
    RECT scissor{4, 2, 6, 3};
    m_device->SetScissorRect(&scissor);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    // Target, depth and stencil use the flags 1, 2 and 4, so 8 names nothing to clear. The white
    // pixels read afterwards also show that the refused call painted no black.
    EXPECT_EQ(m_device->Clear(0, nullptr, 8, 0xFF000000, 1.0f, 0), D3DERR_INVALIDCALL) << "no known flag";
    Image image = read_back_buffer(m_device);
    ASSERT_EQ(image.width, 32u);
    EXPECT_EQ(image.pixel(4, 2), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(5, 2), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(6, 2), 0xFF223344u);  // an X8R8G8B8 back buffer keeps no alpha
    EXPECT_EQ(image.pixel(4, 3), 0xFF223344u);
}

TEST_F(RecordingTest, ScriptedLossNeedsAResetAndResetRestoresDefaults) {
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Scripts the first phase of a loss: while the level is DEVICELOST, Present reports it and
    // Reset is refused with the same code.
    recorder().cooperative_level = D3DERR_DEVICELOST;
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS parameters;
    parameters.Windowed = TRUE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.BackBufferWidth = 40;
    parameters.BackBufferHeight = 20;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    EXPECT_EQ(m_device->Reset(&parameters), D3DERR_DEVICELOST);
    // DEVICENOTRESET is the phase in which Reset may be tried. The scripted result makes this
    // attempt fail, and a failed reset must leave the level as it was.
    recorder().cooperative_level = D3DERR_DEVICENOTRESET;
    recorder().reset_result = D3DERR_INVALIDCALL;
    EXPECT_EQ(m_device->Reset(&parameters), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    recorder().reset_result = D3D_OK;
    // A successful Reset puts the cooperative level back to D3D_OK by itself; the test does not
    // set it.
    EXPECT_EQ(m_device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3D_OK);
    // Culling was set to NONE before the loss, so reading CCW proves that the reset restored the
    // default.
    DWORD cull = 0;
    m_device->GetRenderState(D3DRS_CULLMODE, &cull);
    EXPECT_EQ(cull, D3DCULL_CCW);
    IDirect3DSurface9* back_buffer = nullptr;
    ASSERT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back_buffer), D3D_OK);
    D3DSURFACE_DESC desc;
    back_buffer->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 40u);
    EXPECT_EQ(desc.Height, 20u);
    back_buffer->Release();
}

TEST_F(RecordingTest, LiveCountsFollowReferencesAndBoundTexturesStayUntilUnbound) {
    // The fixture's device may already own objects, so the checks compare with this baseline
    // instead of zero.
    LiveObjects before = recorder().live();
    IDirect3DTexture9* texture = make_texture(2, 2, {0, 0, 0, 0});
    IDirect3DSurface9* level = nullptr;
    texture->GetSurfaceLevel(0, &level);
    EXPECT_EQ(recorder().live().textures, before.textures + 1);
    EXPECT_EQ(recorder().live().surfaces, before.surfaces + 1);
    // Binding keeps the texture alive by itself: after both releases below, the device's hold on
    // stage 0 is all that remains, and unbinding ends it.
    m_device->SetTexture(0, texture);
    level->Release();
    texture->Release();
    EXPECT_EQ(recorder().live().textures, before.textures + 1) << "still bound to stage 0";
    m_device->SetTexture(0, nullptr);
    // Takes textures out of both sides, so this compares all other kinds of object and shows that
    // the surface level is gone. The next line checks the textures themselves.
    EXPECT_EQ(recorder().live().total(), before.total() - before.textures + recorder().live().textures);
    EXPECT_EQ(recorder().live().textures, before.textures);
}

TEST(RecordingScriptTest, AdaptersModesFormatsAndCreationFailuresAreScripted) {
    select_backend(Backend::recording);
    recorder().reset_script();
    ScriptedAdapter second;
    second.description = "Scripted PerfHUD adapter";
    second.desktop = {1920, 1080, 60, D3DFMT_X8R8G8B8};
    second.modes[D3DFMT_X8R8G8B8] = {{1280, 720, 60, D3DFMT_X8R8G8B8}, {1920, 1080, 60, D3DFMT_X8R8G8B8}};
    second.modes[D3DFMT_A8R8G8B8] = {{800, 600, 60, D3DFMT_A8R8G8B8}};
    second.caps.TextureCaps = D3DPTEXTURECAPS_POW2;
    second.depth_formats = {D3DFMT_D15S1};
    // Added behind the one adapter that the reset script provides, so it is reached as index 1.
    // This happens before Direct3DCreate9 so that the new object sees it.
    recorder().adapters.push_back(second);

    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    EXPECT_EQ(d3d->GetAdapterCount(), 2u);
    D3DADAPTER_IDENTIFIER9 identifier;
    d3d->GetAdapterIdentifier(1, 0, &identifier);
    EXPECT_STREQ(identifier.Description, "Scripted PerfHUD adapter");
    D3DDISPLAYMODE mode;
    UINT count = 0;
    // Mode indices run from 0 until the call fails. Here 0 and 1 succeed and 2 fails, leaving
    // count at 2; the mode listed under A8R8G8B8 is not included.
    while (d3d->EnumAdapterModes(1, D3DFMT_X8R8G8B8, count, &mode) == D3D_OK)
        ++count;
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(d3d->EnumAdapterModes(1, D3DFMT_A8R8G8B8, 0, &mode), D3D_OK);
    EXPECT_EQ(mode.Width, 800u);
    // The scripted list of depth formats holds D15S1 alone, so D24S8 must be reported as
    // unavailable on this adapter.
    for (auto [format, expected] : {std::pair{D3DFMT_D24S8, D3DERR_NOTAVAILABLE}, {D3DFMT_D15S1, D3D_OK}})
        EXPECT_EQ(d3d->CheckDeviceFormat(1, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                         format),
                  expected);
    D3DCAPS9 caps;
    d3d->GetDeviceCaps(1, D3DDEVTYPE_HAL, &caps);
    EXPECT_EQ(caps.TextureCaps, D3DPTEXTURECAPS_POW2);

    recorder().create_device_result = D3DERR_NOTAVAILABLE;
    int devices = recorder().live().devices;
    D3DPRESENT_PARAMETERS parameters;
    parameters.Windowed = TRUE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // Starts as a non-null dummy, never dereferenced, so the null check below proves that a failed
    // CreateDevice clears the output pointer.
    IDirect3DDevice9* device = reinterpret_cast<IDirect3DDevice9*>(1);
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &parameters, &device), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(recorder().live().devices, devices);
    d3d->Release();

    // One switch fails both the Direct3D 9 and the Direct3D 8 entry point.
    recorder().fail_direct3d_create = true;
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION), nullptr);
    EXPECT_EQ(platform::direct3d8::Direct3DCreate8(platform::direct3d8::D3D_SDK_VERSION), nullptr);
    // Clears the scripted failure first; otherwise the null result for version 31 would prove
    // nothing about the version check.
    recorder().reset_script();
    EXPECT_EQ(Direct3DCreate9(31), nullptr) << "wrong SDK version";
    select_backend(Backend::opengl);
}

TEST(RecordingDirect3D8Test, TranslatesOnlyWhatDiffersFromDirect3D9) {
    namespace d8 = platform::direct3d8;
    select_backend(Backend::recording);
    recorder().reset_script();
    // GetAdapterModeCount takes no format in Direct3D 8, so this one mode is counted together with
    // three from the default script, giving 4.
    recorder().adapters[0].modes[D3DFMT_A8R8G8B8] = {{1600, 900, 60, D3DFMT_A8R8G8B8}};
    d8::IDirect3D8* d3d = d8::Direct3DCreate8(d8::D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    EXPECT_EQ(d3d->GetAdapterModeCount(0), 4u) << "every format in one list";
    d8::D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 32;
    parameters.Windowed = TRUE;
    parameters.SwapEffect = D3DSWAPEFFECT_FLIP;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    d8::IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MULTITHREADED, &parameters, &device), D3D_OK);

    // Direct3D 8 sets texture addressing through stage states, whereas Direct3D 9 has separate
    // sampler states. The value must read back through the Direct3D 8 call and leave the stage's
    // COLOROP at its default.
    EXPECT_EQ(device->SetTextureStageState(1, d8::D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP), D3D_OK);
    DWORD value = 0;
    device->GetTextureStageState(1, d8::D3DTSS_ADDRESSU, &value);
    EXPECT_EQ(value, D3DTADDRESS_CLAMP);
    device->GetTextureStageState(1, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, D3DTOP_DISABLE) << "the sampling state did not land on a stage state";
    // The call reports success, yet the value is dropped and reads back as FALSE.
    EXPECT_EQ(device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE), D3D_OK);
    device->GetRenderState(D3DRS_SCISSORTESTENABLE, &value);
    EXPECT_EQ(value, FALSE) << "Direct3D 8 has no scissor test";

    d8::IDirect3DSurface8* depth = nullptr;
    ASSERT_EQ(device->GetDepthStencilSurface(&depth), D3D_OK);
    d8::IDirect3DSurface8* back_buffer = nullptr;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back_buffer);
    // Direct3D 8 sets colour target and depth surface in one call, so both are fetched first. The
    // depth surface exists because the parameters asked for an automatic one.
    EXPECT_EQ(device->SetRenderTarget(back_buffer, depth), D3D_OK);

    // Indexed draws from buffers add the base vertex index given with the indices.
    d8::IDirect3DVertexBuffer8* vertices = nullptr;
    d8::IDirect3DIndexBuffer8* indices = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(4 * sizeof(Vertex), D3DUSAGE_WRITEONLY, k_vertex_fvf, D3DPOOL_DEFAULT,
                                         &vertices),
              D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(6, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices), D3D_OK);
    BYTE* data = nullptr;
    indices->Lock(0, 0, &data, 0);
    const uint16_t triangle[] = {0, 1, 2};
    std::memcpy(data, triangle, sizeof triangle);
    indices->Unlock();
    // In Direct3D 8 a vertex format code is passed through SetVertexShader.
    device->SetVertexShader(k_vertex_fvf);
    device->SetStreamSource(0, vertices, sizeof(Vertex));
    device->BeginScene();
    // With base 1 the indices 0, 1, 2 become vertices 1, 2, 3, which fit in the buffer of four.
    // Base 2 gives 2, 3, 4, and vertex 4 does not exist.
    device->SetIndices(indices, 1);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3D_OK);
    device->SetIndices(indices, 2);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3DERR_INVALIDCALL) << "vertex 4 of 4";
    device->EndScene();

    void* direct_draw = nullptr;
    namespace dd = platform::direct_draw;
    ASSERT_EQ(dd::DirectDrawCreateEx(nullptr, &direct_draw, dd::IID_IDirectDraw7, nullptr), dd::DD_OK);
    auto* draw7 = static_cast<dd::IDirectDraw7*>(direct_draw);
    EXPECT_EQ(draw7->WaitForVerticalBlank(dd::DDWAITVB_BLOCKEND, nullptr), dd::DD_OK);
    // DDWAITVB_BLOCKEND is 4, so the DirectDraw wait shows up in the same call log as the Direct3D
    // calls.
    EXPECT_EQ(recorder().count("WaitForVerticalBlank(4)"), 1u);
    EXPECT_EQ(recorder().live().direct_draw, 1);
    draw7->Release();

    // The list type is spelled out because the pointers have different types and share only
    // IUnknown. Buffers and surfaces go first, then the device, then the Direct3D object that
    // created it.
    for (IUnknown* object : std::initializer_list<IUnknown*>{vertices, indices, depth, back_buffer, device, d3d})
        object->Release();
    // Zero is reached only if every reference was returned, including the surfaces handed out by
    // the getters and the DirectDraw object released above.
    EXPECT_EQ(recorder().live().total(), 0);
    select_backend(Backend::opengl);
}

}  // namespace
}  // namespace d3d_test
