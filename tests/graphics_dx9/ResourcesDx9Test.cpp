// Textures, render-target sets, buffers and static primitives of the Direct3D 9 device, on the
// recording backend.
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/IndexBuffer.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/RenderTargetSet.h"
#include "orv/graphics/StaticPrimitive.h"
#include "orv/graphics/VertexBuffer.h"
#include "orv/graphics/VertexFormat.h"
#include "orv/graphics/VertexShader.h"
#include "orv/graphics_dx9/Primitive.h"
#include "orv/low_level_logic/Exception.h"

#include <cstring>
#include <sstream>

#include "Dx9TestSupport.h"

namespace dx9_test {
namespace {

using namespace platform::direct3d9;
using namespace orv::graphics;

using ResourcesDx9Test = RecordingDeviceTest;

// The texels of level 0 as Direct3D holds them (blue, green, red, alpha in memory), as 0xAARRGGBB.
std::vector<uint32_t> texels(const std::shared_ptr<BaseTexture>& texture) {
    // Reads only level 0 and assumes four bytes per texel. A missing native texture or a failed
    // lock gives an empty vector, so a comparison with the expected texels fails instead of
    // reading through a bad pointer.
    auto* native = static_cast<IDirect3DTexture9*>(texture->native_texture());
    D3DLOCKED_RECT locked;
    std::vector<uint32_t> result;
    if (native == nullptr || FAILED(native->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
        return result;
    for (uint32_t y = 0; y < texture->height(); ++y)
        for (uint32_t x = 0; x < texture->width(); ++x) {
            uint32_t texel;
            // Rows are found by the locked pitch, which may be larger than width times 4; texel
            // (2, 1) is at Pitch + 8. The copy avoids reading a uint32_t through a byte pointer.
            std::memcpy(&texel, static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
            result.push_back(texel);
        }
    native->UnlockRect(0);
    return result;
}

// Bytes of a buffer's locked range, read back through the plug-in's own lock.
template <class Buffer>
std::vector<uint8_t> contents(Buffer& buffer, uint32_t count, uint32_t element_size) {
    // The buffer must not be locked when this is called, because a second lock returns null. In
    // that case the result is empty, so callers check the size before they index into it.
    auto* data = static_cast<const uint8_t*>(buffer.lock(0, count, lf_read_only));
    std::vector<uint8_t> bytes;
    if (data != nullptr)
        bytes.assign(data, data + std::size_t(count) * element_size);
    buffer.unlock();
    return bytes;
}

TEST_F(ResourcesDx9Test, RowsWrittenIntoATextureLandAtTheirOffsetWithRedAndBlueSwapped) {
    create_windowed();
    std::shared_ptr<BaseTexture> texture = m_device.create_texture();
    texture->create(4, 2, tf_a8r8g8b8);
    EXPECT_EQ(texture->width(), 4u);
    EXPECT_EQ(texture->bits_per_pixel(), 32);
    // A 3x2 image in red, green, blue, alpha order; its row 1, pixels 1-2, go to texel (2, 1).
    const uint8_t image[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  // row 0
                             13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    texture->lock(0, 0, 4, 2, lf_discard);
    // The arguments are source x and y, source pitch in bytes, destination x and y, then width and
    // height. The pitch is 12 because an image row has 3 pixels of 4 bytes. Source (1, 1) is byte
    // 12 + 4 = 16, where 17, 18, 19, 20 begin, and these become 0x14111213.
    texture->write(image, 1, 1, 12, 2, 1, 2, 1);
    texture->write(image, 0, 0, 12, 0, 0, 1, 1);
    EXPECT_EQ(texture->unlock(), D3D_OK);
    // Both writes went into the memory of one lock, so only a single LockRect is recorded. The
    // calls are collected before texels() adds a lock of its own.
    const auto locks = calls_starting("Texture::LockRect(");
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_NE(locks[0].find(", 0, 0, 0, 4, 2, 0x00002000)"), std::string::npos) << locks[0];  // discard
    // Stored as blue, green, red, alpha: 0xAARRGGBB reads alpha, red, green, blue of the image.
    EXPECT_EQ(texels(texture), (std::vector<uint32_t>{0x04010203, 0, 0, 0,  //
                                                      0, 0, 0x14111213, 0x18151617}));
    // Outside the lock nothing is written.
    texture->write(image, 0, 0, 12, 0, 0, 1, 1);
    texture->lock(0, 0, 2, 2, 0);
    // The lock covers columns 0 and 1, and this two-pixel row starts at column 1, so it would
    // reach column 2. Texel 1 lies inside the lock and still stays 0: a write that fits only in
    // part is dropped whole, not clipped.
    texture->write(image, 0, 0, 12, 1, 0, 2, 1);
    texture->unlock();
    EXPECT_EQ(texels(texture)[1], 0u);
}

TEST_F(ResourcesDx9Test, TextureStorageIsManagedOrARenderTargetAndIsReplacedByTheNextCreate) {
    create_windowed();
    std::shared_ptr<BaseTexture> texture = m_device.create_texture();
    // A render target is created with usage 1 in the default pool (0), while a plain texture has
    // usage 0 in the managed pool (1). Creating again on the same object drops the earlier
    // storage, which is why one live texture remains after two creations.
    texture->create_render_target(8, 4, tf_r32f);
    texture->create(16, 8, tf_g16r16f);
    const auto created = calls_starting("CreateTexture(");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0].rfind("CreateTexture(8, 4, 1, 0x00000001, 114, 0, ", 0), 0u);
    EXPECT_EQ(created[1].rfind("CreateTexture(16, 8, 1, 0x00000000, 112, 1, ", 0), 0u);
    EXPECT_EQ(recorder().live().textures, 1);  // the render target was released
    EXPECT_EQ(texture->width(), 16u);
    EXPECT_THROW(texture->create(1, 1, TextureFormat(3)), orv::Exception);
}

TEST_F(ResourcesDx9Test, TextureSizeRoundsToPowersOfTwoOnlyWhereTheDeviceNeedsThem) {
    struct Case {
        DWORD texture_caps;
        uint32_t n;
        uint32_t expected;
    };
    // Rounding goes up to the next power of two, so 300 becomes 512 while 1024 is kept. Where
    // rounding applies the smallest size is 2, so 1 becomes 2. The conditional capability switches
    // rounding off even with the power-of-two bit set.
    const Case cases[] = {
        {D3DPTEXTURECAPS_POW2, 300, 512},
        {D3DPTEXTURECAPS_POW2, 1, 2},
        {D3DPTEXTURECAPS_POW2, 1024, 1024},
        {D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL, 300, 300},
        {0, 300, 300},
        {0, 1, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset script and sets its capability bits before the device is
        // created. The release at the end lets the next case create the same device object again.
        recorder().reset_script();
        recorder().adapters[0].caps.TextureCaps = c.texture_caps;
        ASSERT_TRUE(m_device.create(windowed(640, 480)));
        EXPECT_EQ(m_device.texture_size(c.n), c.expected) << c.texture_caps << " " << c.n;
        m_device.release();
    }
}

TEST_F(ResourcesDx9Test, RenderTargetSetsHoldLevelZeroOfTwoDimensionalTexturesOnly) {
    create_windowed();
    std::shared_ptr<BaseTexture> texture = m_device.create_texture();
    texture->create_render_target(8, 8, tf_a8r8g8b8);
    std::shared_ptr<RenderTargetSet> set = m_device.create_render_target_set();
    // Counted after the texture and the set exist, so that the difference below shows only what
    // set_target holds: one surface for the 2D texture, none for the cube texture and none for
    // index 7.
    const int surfaces = recorder().live().surfaces;
    set->set_target(0, texture);
    set->set_target(1, m_device.create_cube_texture());
    set->set_target(7, texture);  // no such target: ignored
    EXPECT_EQ(recorder().live().surfaces, surfaces + 1);
    recorder().clear_calls();
    // All four targets are set, the empty ones to null, so a target bound earlier cannot remain
    // active beside those of this set.
    set->apply();
    const auto targets = calls_starting("SetRenderTarget(");
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0].rfind("SetRenderTarget(0, surface#", 0), 0u);
    EXPECT_EQ(targets[1], "SetRenderTarget(1, null)");
    EXPECT_EQ(targets[3], "SetRenderTarget(3, null)");
    set->set_target(0, nullptr);  // releases the surface held before
    EXPECT_EQ(recorder().live().surfaces, surfaces);
    recorder().clear_calls();
    // Resetting puts the back buffer at index 0 again, whatever a set had applied there.
    EXPECT_EQ(m_device.reset_render_targets(), D3D_OK);
    EXPECT_EQ(calls_starting("SetRenderTarget(")[0].rfind("SetRenderTarget(0, back_buffer#", 0), 0u);
    EXPECT_THROW(m_device.create_cube_texture()->on_save_texture(), orv::Exception);
}

TEST_F(ResourcesDx9Test, WritersPackComponentsAtTheirOffsets) {
    create_windowed();
    // position, normal, blend weight, one two-float set: offsets 0, 12, 16; stride 28
    const uint32_t format = vf_position | vf_normal | vf_blend_weight | 2u << k_texture_set_shift;
    std::shared_ptr<StaticPrimitive> primitive = m_device.create_primitive_with_buffers(2, format, 3);
    // The write_ methods belong to the primitive, but they write into the lock held on its vertex
    // buffer. The test therefore needs the concrete type to reach that buffer and lock it first.
    auto* vertices = dynamic_cast<orv::graphics_dx9::Primitive*>(primitive.get())->vertex_buffer().get();
    ASSERT_NE(vertices, nullptr);
    ASSERT_NE(vertices->lock(0, 2, 0), nullptr);
    // The refused second lock leaves the first one in force: the writes below still land, and one
    // unlock ends it.
    EXPECT_EQ(vertices->lock(0, 2, 0), nullptr);  // locking is single
    const float positions[] = {1, 2, 3, 4, 5, 6};
    const float normals[] = {0, 0, -1, 1, 1, 1};
    const float weights[] = {0, 1, 0.5f, 0.25f, 1, 1, 1, 1};
    const float coordinates[] = {0.5f, 0.75f, 1, 1};
    // The writers take the first vertex, the data and the vertex count. Each component goes to
    // vertex * 28 plus its own offset, so the calls may come in any order within the lock.
    primitive->write_positions(0, positions, 2);
    primitive->write_normals(0, normals, 2);
    primitive->write_blend_weights(0, weights, 1);
    primitive->write_texture_coordinates(3, 1, coordinates, 1);  // set argument unused: set 0
    primitive->write_positions(2, positions, 1);                 // past the lock: not written
    vertices->unlock();
    const std::vector<uint8_t> bytes = contents(*vertices, 2, 28);
    ASSERT_EQ(bytes.size(), 56u);
    float value;
    std::memcpy(&value, &bytes[8], 4);
    EXPECT_EQ(value, 3.0f);
    // Normals map -1..1 to 0..255 with a zero fourth byte, and weights map 0..1 to 0..255. The
    // halfway cases differ: a normal component of 0 is 127.5 and is stored as 127, but a weight of
    // 0.5 is also 127.5 and is stored as 128.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 20),
              (std::vector<uint8_t>{127, 127, 0, 0, 0, 255, 128, 64}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 40, bytes.begin() + 44),
              (std::vector<uint8_t>{255, 255, 255, 0}));
    // Vertex 1 starts at byte 28, and its coordinates follow 12 bytes of position, 4 of normal and
    // 4 of weights, hence offset 20.
    std::memcpy(&value, &bytes[28 + 20], 4);
    EXPECT_EQ(value, 0.5f);
}

TEST_F(ResourcesDx9Test, PackedPositionsAreScaledBy1000WithTheScaleLast) {
    create_windowed();
    std::shared_ptr<StaticPrimitive> primitive =
        m_device.create_primitive_with_buffers(1, vf_packed_position, 0);
    auto* vertices = dynamic_cast<orv::graphics_dx9::Primitive*>(primitive.get())->vertex_buffer().get();
    // The third value becomes 0.4 after scaling and is stored as 0, so detail below a thousandth
    // is lost. With sixteen-bit components, a coordinate must stay within about 32.767 of zero.
    const float position[] = {1.5f, -2.25f, 0.0004f};
    vertices->lock(0, 1, 0);
    primitive->write_packed_positions(0, position, 1);
    vertices->unlock();
    const std::vector<uint8_t> bytes = contents(*vertices, 1, 8);
    int16_t packed[4];
    std::memcpy(packed, bytes.data(), 8);
    EXPECT_EQ(std::vector<int16_t>(packed, packed + 4), (std::vector<int16_t>{1500, -2250, 0, 1000}));
}

std::string primitive_stream(uint32_t vertex_count, uint32_t index_count, uint32_t format,
                             std::size_t data_bytes) {
    // The layout is three 32-bit values, then the vertex bytes, then the 16-bit indices. The data
    // size is passed separately from the counts so that a test can build a stream that is too
    // short for its own header.
    std::string stream;
    for (uint32_t value : {vertex_count, index_count, format})
        stream.append(reinterpret_cast<const char*>(&value), 4);  // little-endian here
    for (std::size_t i = 0; i < data_bytes; ++i)
        stream.push_back(char(i));
    return stream;
}

TEST_F(ResourcesDx9Test, APrimitiveStreamLoadsSavesAndDrawsItsTriangles) {
    create_windowed();
    // 3 vertices of position and colour (16 bytes each), 3 indices: 12 + 48 + 6 = 66 bytes.
    const std::string stream = primitive_stream(3, 3, vf_position | vf_color, 54);
    ASSERT_EQ(stream.size(), 66u);
    std::istringstream in(stream);
    std::shared_ptr<StaticPrimitive> primitive = m_device.create_primitive();
    primitive->load(in);
    // Loading consumes exactly the primitive's own bytes, so other data may follow it in the same
    // stream.
    EXPECT_EQ(in.tellg(), 66);
    EXPECT_EQ(calls_starting("CreateVertexBuffer(")[0].rfind(
                  "CreateVertexBuffer(48, 0x00000008, 0x00000000, 0, ", 0),
              0u);
    std::ostringstream out;
    primitive->save(out);
    EXPECT_EQ(out.str(), stream);

    recorder().clear_calls();
    EXPECT_EQ(primitive->draw(), 0);
    primitive->draw();  // the buffers stay current: bound once
    const auto calls = recorder().calls();
    // Three binding calls and one draw come from the first draw(), and only a draw from the
    // second. The vertex format 0x42 is position (0x02) with diffuse colour (0x40).
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].rfind("SetStreamSource(0, vertex_buffer#", 0), 0u);
    EXPECT_EQ(calls[1], "SetFVF(0x00000042)");
    EXPECT_EQ(calls[2].rfind("SetIndices(index_buffer#", 0), 0u);
    EXPECT_EQ(calls[3], "DrawIndexedPrimitive(4, 0, 0, 3, 0, 1)");
    EXPECT_EQ(calls[4], calls[3]);
}

TEST_F(ResourcesDx9Test, PrimitivesDrawWholeTrianglesWithOrWithoutIndices) {
    create_windowed();
    // Seven indices make 7 / 3 = 2 triangles and the seventh is left over. The unindexed primitive
    // below likewise draws 2 triangles from 8 vertices.
    m_device.create_primitive_with_buffers(8, vf_position, 7)->draw();
    EXPECT_EQ(recorder().count("DrawIndexedPrimitive(4, 0, 0, 8, 0, 2)"), 1u);
    std::istringstream in(primitive_stream(8, 0, vf_position, 8 * 12));
    std::shared_ptr<StaticPrimitive> unindexed = m_device.create_primitive();
    unindexed->load(in);
    unindexed->draw();
    EXPECT_EQ(recorder().count("DrawPrimitive(4, 0, 2)"), 1u);
    m_device.create_primitive()->draw();  // no buffers: draws nothing
    EXPECT_EQ(recorder().count_prefix("Draw"), 2u);
}

// The device knows its current buffers by identity. Direct3D keeps the buffers it draws from
// alive, so buffers dropped while current cannot come back at the same address and skip `bind`.
TEST_F(ResourcesDx9Test, TheCurrentBuffersStayAliveUntilOthersAreBound) {
    create_windowed();
    auto primitive = std::static_pointer_cast<orv::graphics_dx9::Primitive>(
        m_device.create_primitive_with_buffers(3, vf_position, 3));
    IDirect3DVertexBuffer9* vertices = primitive->vertex_buffer()->native_buffer();
    IDirect3DIndexBuffer9* indices = primitive->index_buffer()->native_buffer();
    // Release returns the count that remains, so adding a reference and dropping it again reads
    // the current count without changing it.
    const auto references = [](auto* native) {
        native->AddRef();
        return native->Release();
    };
    primitive->draw();
    primitive->draw();
    // One reference belongs to the primitive's buffer and one to the device binding. The second
    // draw adds none.
    ASSERT_EQ(references(vertices), 2u);
    ASSERT_EQ(references(indices), 2u);
    primitive.reset();
    // The raw pointers may still be used here only because the device holds the last reference.
    EXPECT_EQ(references(vertices), 1u);
    EXPECT_EQ(references(indices), 1u);
    vertices->AddRef();  // outlive the reset, which forgets the current buffers
    indices->AddRef();
    // This cooperative level makes restore() reset the device. The releases below then return 0,
    // which shows that the test's own references were the last ones.
    recorder().cooperative_level = D3DERR_DEVICENOTRESET;
    m_device.restore();
    EXPECT_EQ(vertices->Release(), 0u);
    EXPECT_EQ(indices->Release(), 0u);
}

TEST_F(ResourcesDx9Test, AShortPrimitiveStreamIsRefusedBeforeAnyBufferIsMade) {
    create_windowed();
    const std::string streams[] = {
        primitive_stream(3, 3, vf_position | vf_color, 53),  // one byte short
        primitive_stream(0xFFFFFFFFu, 0, vf_position, 16),   // a count no stream can hold
        std::string("\x01\x00", 2),                          // not even the counts
    };
    for (const std::string& stream : streams) {
        std::istringstream in(stream);
        EXPECT_THROW(m_device.create_primitive()->load(in), orv::Exception);
    }
    EXPECT_TRUE(calls_starting("CreateVertexBuffer(").empty());
}

TEST_F(ResourcesDx9Test, ShadersKeepTheirRegistersAndReadNothingWhileFixedFunction) {
    create_windowed();
    std::shared_ptr<PixelShader> shader = m_device.create_pixel_shader();
    EXPECT_EQ(shader->m_registers.size(), 224u);
    EXPECT_EQ(m_device.create_vertex_shader()->m_registers.size(), 256u);
    std::istringstream in("byte code");
    shader->load(in);
    EXPECT_EQ(in.tellg(), 0);
    shader->bind();
    // Creating both shaders, loading and binding make no Direct3D call at all, and the load leaves
    // the stream at its start.
    EXPECT_TRUE(recorder().calls().empty());
}

}  // namespace
}  // namespace dx9_test
