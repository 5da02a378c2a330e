/*
 * Checks how the texture and shader contexts turn named files into device objects. The fixture
 * binds one recording device at index 0 of the process-wide list and feeds both contexts from an
 * in-memory file map. Tests fill that map, ask for a resource by name and device index, then
 * compare the object, the names opened or the device's call log. Picture bytes are decoded, then
 * written row by row into a locked texture with blue first.
 */
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/graphics/ResourceTypes.h"
#include "orv/graphics/ShaderResourceContext.h"
#include "orv/graphics/TextureResourceContext.h"
#include "orv/image/Image.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/BaseResourceStreamManager.h"

#include "support/ImageFiles.h"
#include "support/RecordingGraphicsDevice.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orv::graphics::BaseTexture;
using orv::resource_manager::ResourceID;
using orv::test::RecordingGraphicsDevice;
using orv::test::RecordingTexture;

// Resource files in memory by name (all types share them), recording every name opened.
class MemoryStreams : public orv::resource_manager::BaseResourceStreamManager {
public:
    std::map<std::string, std::string> files;
    std::vector<std::string> opened;

    std::shared_ptr<std::istream> open_input_stream(const ResourceID& id) override {
        std::lock_guard<std::mutex> guard(m_lock);
        // Recorded before the lookup, so failed attempts count too; the missing-texture test reads
        // the whole search order from this list.
        opened.push_back(id.name());
        auto it = files.find(id.name());
        if (it == files.end())
            return nullptr;
        return std::make_shared<std::istringstream>(it->second);
    }
    std::shared_ptr<std::ostream> open_output_stream(const ResourceID&) override { return nullptr; }
    std::shared_ptr<std::wistream> open_wide_input_stream(const ResourceID&) override { return nullptr; }
    std::shared_ptr<std::wostream> open_wide_output_stream(const ResourceID&) override { return nullptr; }
    orv::file_system::Url resource_url(const ResourceID&) override {
        return orv::file_system::Url(L"memory://");
    }
    orv::file_system::Url type_root_url(const orv::low_level_logic::NamedId&) override {
        return orv::file_system::Url(L"memory://");
    }
    bool last_write_time(const ResourceID&, int64_t&) override { return false; }

private:
    std::mutex m_lock;
};

// A picture of one colour (r, g, b, a) as PNG bytes.
std::string flat_png(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Pixels are packed as 0xAARRGGBB: 200, 10, 20 with alpha 255 becomes 0xFFC80A14. Alpha is
    // widened to uint32_t first, because a plain int shifted left by 24 would overflow from 128
    // up.
    orv::image::Image picture({width, height});
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            picture.set_pixel((uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b, row,
                              column);
    std::ostringstream out;
    orv::image::Image::save(out, picture);
    return out.str();
}

// The device list of the process with one recording device at index 0.
struct DeviceResourceFixture : ::testing::Test {
    DeviceResourceFixture() {
        // The list is still empty, so the device gets index 0, which is the default index of
        // texture() below.
        orv::graphics::register_graphics_device(&device, &devices);
        orv::graphics::graphics_device_context() = &devices;
    }
    // The list is a member and dies with the fixture, so the process-wide pointer must be cleared
    // or it would dangle.
    ~DeviceResourceFixture() override { orv::graphics::graphics_device_context() = nullptr; }

    std::shared_ptr<RecordingTexture> texture(const std::string& name, uint8_t device_index = 0) {
        // A null resource stays null through the cast, which is how the tests see that no file was
        // found.
        auto resource =
            textures.on_create_resource(ResourceID(orv::graphics::rt_texture(), name, device_index));
        return std::dynamic_pointer_cast<RecordingTexture>(resource);
    }

    orv::graphics::GraphicsDeviceContext devices;
    RecordingGraphicsDevice device;
    std::shared_ptr<MemoryStreams> streams = std::make_shared<MemoryStreams>();
    // Both contexts take the streams in their initialisers, so the streams member has to be
    // declared before them.
    orv::graphics::TextureResourceContext textures{streams};
    orv::graphics::ShaderResourceContext shaders{streams};
};

// The file itself is tried first, then its _diffuse file joined with an _alpha file, jpg before
// png. Expected texels are in texture byte order, so the picture of red 200, green 10, blue 20
// reads 20, 10, 200, 255.
TEST_F(DeviceResourceFixture, TextureFilesAndTheirDiffuseAndAlphaPairs) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        bool found;
        std::vector<uint8_t> texel;  // blue, green, red, alpha
    };
    const std::string red = flat_png(4, 4, 200, 10, 20, 255);
    const std::string blue = flat_png(4, 4, 30, 40, 150, 255);
    // Alpha pictures are grey, one byte per pixel.
    const std::string alpha_png =
        orv::test::png_bytes({4, 4, 0, 8, false, std::vector<uint8_t>(16, 77), {}, {}});
    const std::map<std::string, std::string> contents = {
        {"wall.png", red},
        {"wall_diffuse.png", blue},
        {"wall_alpha.png", alpha_png},
        {"wall_alpha.jpg", orv::test::jpeg_bytes(4, 4, 1, std::vector<uint8_t>(16, 128))}};
    const Case cases[] = {
        {"the file itself wins", {"wall.png", "wall_diffuse.png"}, true, {20, 10, 200, 255}},
        {"diffuse with a png alpha", {"wall_diffuse.png", "wall_alpha.png"}, true, {150, 40, 30, 77}},
        {"a jpg alpha wins over a png alpha",
         {"wall_diffuse.png", "wall_alpha.jpg", "wall_alpha.png"},
         true,
         {150, 40, 30, 128}},
        {"diffuse alone", {"wall_diffuse.png"}, true, {150, 40, 30, 255}},
        {"an alpha alone is no texture", {"wall_alpha.png"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files left from the previous case would otherwise be found first and hide what this case
        // tests.
        streams->files.clear();
        for (const std::string& name : c.files)
            streams->files[name] = contents.at(name);
        std::shared_ptr<RecordingTexture> result = texture("wall.png");
        ASSERT_EQ(result != nullptr, c.found);
        if (!result)
            continue;
        std::vector<uint8_t> texel = result->texel(1, 2);
        ASSERT_EQ(texel.size(), 4u);
        // The tolerance of 1 leaves room for JPEG, which is lossy and need not give back exactly
        // 128.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(texel[i], c.texel[i], 1) << "byte " << i;
    }
}

TEST_F(DeviceResourceFixture, ImageGoesTopLeftIntoAPowerOfTwoTextureWithRedAndBlueSwapped) {
    orv::image::Image picture({300, 200});
    // Red follows the column and green the row, so a shifted or transposed texel shows; blue stays
    // 7, so a missing swap shows too. Red wraps after 255: column 299 has 43.
    for (int row = 0; row < 200; ++row)
        for (int column = 0; column < 300; ++column)
            picture.set_pixel(0xC8000000u | (uint32_t(column % 256) << 16) | (uint32_t(row) << 8) | 7u, row,
                              column);
    std::ostringstream png;
    orv::image::Image::save(png, picture);
    streams->files["scene.png"] = png.str();
    // What the file holds, as the texture context reads it.
    orv::image::Image expected;
    // Comparing with the decoded file, not with the picture above, keeps any change made by saving
    // out of the result.
    std::istringstream in(png.str());
    orv::image::Image::load(in, orv::image::ImageType::png, expected);

    std::shared_ptr<RecordingTexture> result = texture("scene.png");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->width(), 512u);
    EXPECT_EQ(result->height(), 256u);
    EXPECT_EQ(result->resource_id().name(), "scene.png");
    // Each row is written as it is decoded.
    std::vector<std::string> calls = {
        "create_texture() -> texture#1",
        "texture_size(300) -> 512",
        "texture_size(200) -> 256",
        "texture#1.create(512, 256, 2)",
        "texture#1.lock(0, 0, 512, 256, 1)",
    };
    // One write for each picture row: 300 pixels of 4 bytes make 1200. Texture rows 200 to 255 get
    // no write.
    for (int row = 0; row < 200; ++row)
        calls.push_back("texture#1.write(0, 0, 1200, 0, " + std::to_string(row) + ", 300, 1)");
    calls.push_back("texture#1.unlock()");
    EXPECT_EQ(device.calls(), calls);
    // The four corners of the picture and one inner point. For 123, 45 the source offset is (45 *
    // 300 + 123) * 4 = 54492, and bytes 2, 1, 0, 3 from there give blue, green, red, alpha.
    for (auto [x, y] : {std::pair{0u, 0u}, {299u, 0u}, {0u, 199u}, {299u, 199u}, {123u, 45u}}) {
        const uint8_t* pixel = expected.pixels().data() + (std::size_t{y} * 300 + x) * 4;
        EXPECT_EQ(result->texel(x, y), (std::vector<uint8_t>{pixel[2], pixel[1], pixel[0], pixel[3]}))
            << x << ", " << y;
    }
}

TEST_F(DeviceResourceFixture, DamagedPictureRaisesAndLeavesItsTextureUnlocked) {
    const std::string png = flat_png(64, 64, 1, 2, 3, 4);
    // A PNG ends with a 12-byte IEND chunk, so cutting 20 bytes also takes the last 8 bytes of the
    // chunk before it.
    streams->files["cut.png"] = png.substr(0, png.size() - 20);  // the pixel data ends early
    EXPECT_THROW(texture("cut.png"), orv::Exception);
    ASSERT_FALSE(device.calls().empty());
    // The exception leaves in the middle of the upload, yet the unlock must still be the last
    // call, or the texture would stay locked.
    EXPECT_EQ(device.calls().back(), "texture#1.unlock()");
}

TEST_F(DeviceResourceFixture, MissingTexturesAreEmptyEvenWithoutAnExtension) {
    EXPECT_EQ(texture("nowhere.png"), nullptr);
    EXPECT_EQ(texture("plain"), nullptr);
    // The suffix goes before the extension. A name without one gets a bare _diffuse, while the
    // alpha names still bring their own .jpg and .png.
    EXPECT_EQ(streams->opened,
              (std::vector<std::string>{"nowhere.png", "nowhere_diffuse.png", "nowhere_alpha.jpg",
                                        "nowhere_alpha.png", "plain", "plain_diffuse", "plain_alpha.jpg",
                                        "plain_alpha.png"}));
    // The device is not asked for a texture until a file has been found.
    EXPECT_TRUE(device.calls().empty());
}

TEST_F(DeviceResourceFixture, DeviceIndicesWithoutADeviceAreRefused) {
    // Both files exist, so a missing file cannot be what raises below.
    streams->files["wall.png"] = flat_png(2, 2, 1, 2, 3, 4);
    streams->files["shader.pso"] = "code";
    for (uint8_t index : {uint8_t{1}, orv::resource_manager::k_no_device}) {
        SCOPED_TRACE(static_cast<int>(index));
        EXPECT_THROW(texture("wall.png", index), orv::Exception);
        EXPECT_THROW(
            shaders.on_create_resource(ResourceID(orv::graphics::rt_pixel_shader(), "shader.pso", index)),
            orv::Exception);
    }
}

TEST_F(DeviceResourceFixture, ShadersAreMadeByTheirTypeAndLoadTheirByteCode) {
    streams->files["ui.pso"] = "pixel code";
    streams->files["ui.vso"] = "vertex";
    // The resource type in the id picks the shader class; a wrong pick makes the cast null and
    // stops the test at the asserts.
    auto pixel = std::dynamic_pointer_cast<orv::test::RecordingPixelShader>(
        shaders.on_create_resource(ResourceID(orv::graphics::rt_pixel_shader(), "ui.pso", 0)));
    auto vertex = std::dynamic_pointer_cast<orv::test::RecordingVertexShader>(
        shaders.on_create_resource(ResourceID(orv::graphics::rt_vertex_shader(), "ui.vso", 0)));
    ASSERT_NE(pixel, nullptr);
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(pixel->byte_code(), "pixel code");
    // "pixel code" has 10 characters, so the size counts no terminator.
    EXPECT_EQ(pixel->stream_size(), 10);
    EXPECT_EQ(pixel->resource_id().name(), "ui.pso");
    EXPECT_EQ(vertex->byte_code(), "vertex");
    EXPECT_EQ(vertex->m_registers.size(), 256u);
}

TEST_F(DeviceResourceFixture, MissingShaderRaisesShaderResourceNotFound) {
    try {
        shaders.on_create_resource(ResourceID(orv::graphics::rt_pixel_shader(), "missing.pso", 0));
        FAIL() << "no exception";
    } catch (const orv::Exception& failure) {
        EXPECT_EQ(failure.format().template_text, orv::k_unreachable_template);
        EXPECT_EQ(failure.format().arguments[0].text, "ShaderResourceContext");
        // The raise carries a fixed source name and line as arguments, so both are compared as
        // literals.
        EXPECT_EQ(failure.format().arguments[1].number, 48);
        EXPECT_EQ(failure.format().arguments[2].text, "Shader resource not found");
    }
    EXPECT_TRUE(device.calls().empty());
}

}  // namespace
