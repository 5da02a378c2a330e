// Where the stand-in once answered success for work it did not do, or kept what Direct3D drops:
// drawing into render-target textures, the alpha of an X8R8G8B8 back buffer, and the stream and
// indices after a user-pointer draw.
#include "D3DTestSupport.h"

namespace d3d_test {
namespace {

class StandInGapsTest : public DeviceFixture, public ::testing::WithParamInterface<Backend> {};

// A render-target texture can be bound, but neither backend draws into textures: clears and draws
// must fail rather than report work that never reached the texture.
TEST_P(StandInGapsTest, ClearAndDrawIntoARenderTargetTextureAreRefused) {
    open(GetParam(), 8, 8);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture,
                                      nullptr),
              D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &surface), D3D_OK);
    IDirect3DSurface9* back_buffer = nullptr;
    ASSERT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back_buffer), D3D_OK);

    ASSERT_EQ(m_device->SetRenderTarget(0, surface), D3D_OK);
    EXPECT_TRUE(FAILED(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0)));
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    const Vertex vertices[] = {{0, 0, 0, ~0u, 0, 0}, {4, 0, 0, ~0u, 1, 0}, {0, 4, 0, ~0u, 0, 1}};
    EXPECT_TRUE(FAILED(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, sizeof(Vertex))));
    m_device->EndScene();

    // The back buffer still takes the same work.
    ASSERT_EQ(m_device->SetRenderTarget(0, back_buffer), D3D_OK);
    EXPECT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    back_buffer->Release();
    surface->Release();
    texture->Release();
}

// X8R8G8B8 has no alpha to keep: what a blend reads as destination alpha, and what a read-back
// shows, is 1 whatever was cleared or drawn.
TEST_P(StandInGapsTest, AnX8R8G8B8BackBufferReadsAlphaAsOne) {
    open(GetParam(), 4, 4);
    ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00204060, 1.0f, 0), D3D_OK);
    EXPECT_EQ(read_back_buffer(m_device).pixel(1, 1), 0xFF204060u);
    if (GetParam() != Backend::opengl)
        return;  // the recording backend draws nothing

    // White times the destination's alpha: white where Direct3D reads 1, black where 0 was kept.
    m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTALPHA);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    // Shifted by half a pixel, as the program draws: the edges lie between pixel centres.
    draw_quad(-0.5f, -0.5f, 1.5f, 3.5f, 0x00FFFFFF);  // left half, alpha 0 in the source
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    draw_quad(1.5f, -0.5f, 3.5f, 3.5f, 0x00FFFFFF);  // right half, written as is
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    draw_quad(1.5f, -0.5f, 3.5f, 3.5f, 0x00FFFFFF);  // and blended over what that draw left
    m_device->EndScene();
    const Image frame = read_back_buffer(m_device);
    expect_image(frame, std::vector<uint32_t>(16, 0xFFFFFFFFu));
}

// Direct3D unbinds stream 0 after a user-pointer draw, and the indices too after an indexed one:
// a buffer draw that follows has nothing to draw from.
TEST_P(StandInGapsTest, UserPointerDrawsUnbindStreamZeroAndTheIndices) {
    open(GetParam(), 4, 4);
    IDirect3DVertexBuffer9* vertex_buffer = nullptr;
    IDirect3DIndexBuffer9* index_buffer = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(3 * sizeof(Vertex), D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                           &vertex_buffer, nullptr),
              D3D_OK);
    ASSERT_EQ(m_device->CreateIndexBuffer(6, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &index_buffer,
                                          nullptr),
              D3D_OK);
    const Vertex vertices[] = {{0, 0, 0, ~0u, 0, 0}, {4, 0, 0, ~0u, 1, 0}, {0, 4, 0, ~0u, 0, 1}};
    const uint16_t indices[] = {0, 1, 2};
    auto bind = [&] {
        m_device->SetStreamSource(0, vertex_buffer, 0, sizeof(Vertex));
        m_device->SetIndices(index_buffer);
    };
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    bind();
    ASSERT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3D_OK);

    ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, sizeof(Vertex)), D3D_OK);
    EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    m_device->SetStreamSource(0, vertex_buffer, 0, sizeof(Vertex));
    EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3D_OK)
        << "the plain user-pointer draw keeps the indices";

    ASSERT_EQ(m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, indices, D3DFMT_INDEX16, vertices,
                                               sizeof(Vertex)),
              D3D_OK);
    m_device->SetStreamSource(0, vertex_buffer, 0, sizeof(Vertex));
    EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3DERR_INVALIDCALL);
    bind();
    EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3D_OK);
    m_device->EndScene();
    vertex_buffer->Release();
    index_buffer->Release();
}

INSTANTIATE_TEST_SUITE_P(Backends, StandInGapsTest, ::testing::Values(Backend::recording, Backend::opengl),
                         [](const auto& info) { return info.param == Backend::opengl ? "OpenGl" : "Recording"; });

}  // namespace
}  // namespace d3d_test
