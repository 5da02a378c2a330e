/*
 * Checks the way from a material file to the draw calls on the device, using a device that logs
 * its calls as text. The helpers build effect, material and picture files in memory, a
 * ResourceWorld serves them, and get_material and get_texture find them without being handed the
 * world, so it must be built first. A MaterialInstance joins a shared material with a context of
 * its own, and render runs the effect's passes over a primitive. The later tests need no files:
 * they drive the copying, the batching of triangles and the packing of vertices directly.
 */
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/ResourceTypes.h"
#include "orv/graphics/TextureResourceContext.h"
#include "orv/graphics/VertexFormat.h"
#include "orv/image/Image.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/Material.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/RenderContext.h"
#include "orv/render_system/RenderParameters.h"
#include "orv/render_system/TextVertex.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

#include "support/ArchiveTestSupport.h"
#include "support/RecordingGraphicsDevice.h"
#include "support/ResourceWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "demo_data/DataSet.h"

namespace {

using namespace orv::render_system;
using orv::resource_manager::ResourceID;
using orv::test::RecordingGraphicsDevice;
using orv::test::ResourceWorld;

using orv::demo_data::DataSet;

// An effect of one pass per render-state value given: pass n sets render state 8 (the stencil
// value) to values[n], so the log tells which effect and pass drew.
std::string effect_file(const std::vector<int32_t>& values) {
    // The passes are saved in the order of the values, which is also the order in which they draw.
    // An empty list would give an effect without passes.
    Effect effect;
    for (int32_t value : values) {
        EffectPass pass;
        pass.m_shader_states = {{8, value}};
        effect.m_passes.push_back(pass);
    }
    return DataSet::saved(effect);
}

// Takes pairs of effect key and file name. The effect objects hold just an id, so the named file
// need not exist when the material is saved, which the refusal test uses. A repeated key would
// replace the earlier effect.
std::string material_file(const std::vector<std::pair<std::string, std::string>>& effects) {
    Material material;
    for (const auto& [key, file] : effects) {
        auto effect = std::make_shared<Effect>();
        effect->set_id(ResourceID(rt_effect(), file, 0));
        material.m_effects[key] = effect;
    }
    return DataSet::saved(material);
}

// Returns the encoded bytes of a picture of the given size, ready to be an archive entry. The
// tests here use the texture objects and not the pixels.
std::string png(int width, int height) {
    orv::image::Image picture({width, height});
    std::ostringstream out;
    orv::image::Image::save(out, picture);
    return out.str();
}

TEST(MaterialTest, RendersEveryPassOfTheEffectWhoseIdSortsFirst) {
    // "b" is listed first and its value is 9, so choosing by file order would show up in the log
    // as set_render_state(8, 9).
    ResourceWorld world(ResourceWorld::archive_folder({
        {"materials/m.rm", material_file({{"b", "b.fx"}, {"a", "a.fx"}})},
        {"effects/a.fx", effect_file({1, 2})},
        {"effects/b.fx", effect_file({9})},
    }));
    MaterialInstance instance;
    instance.m_material = get_material("m.rm", 0);
    ASSERT_EQ(instance.m_material->m_effects.size(), 2u);
    EXPECT_EQ(get_material("m.rm", 0), instance.m_material);  // cached and shared

    // The world keeps ownership of the device. The empty deleter stops this second shared_ptr from
    // destroying it when the context goes away.
    RenderContext render_context(
        std::shared_ptr<orv::graphics::GraphicsDevice>(world.device.get(), [](auto*) {}));
    RenderParameters parameters;
    parameters.render_context = &render_context;
    orv::graphics::DynamicPrimitive<TextVertex> triangle(world.device.get());
    triangle.vertices.resize(3);
    // Drops whatever was logged while loading and setting up, so the comparison below sees the
    // calls of render alone.
    world.device->clear_log();
    instance.render(parameters, triangle);

    // render leaves the context and the address of the primitive in the parameters, so the
    // primitive must live as long as they are used.
    EXPECT_EQ(parameters.material_context, instance.m_context);
    EXPECT_EQ(parameters.primitive, &triangle);
    // Two passes draw the same three vertices twice, one triangle a time, with the state set
    // before the draw it applies to. 2081 is the vertex format computed in the last test.
    const std::vector<std::string> expected = {
        "set_render_state(8, 1)",
        "draw_user_primitive(0, 1, 2081)",
        "set_render_state(8, 2)",
        "draw_user_primitive(0, 1, 2081)",
    };
    EXPECT_EQ(world.device->calls(), expected);
}

TEST(MaterialTest, MissingEmptyAndSelfNamingMaterialsAreRefused) {
    // Loading this effect would mean loading loop.rm again while it is still being loaded, so it
    // must end in an exception and not in endless recursion.
    Material loop;
    loop.m_effects["a"] = std::make_shared<Effect>();
    loop.m_effects["a"]->set_id(ResourceID(rt_material(), "loop.rm", 0));  // itself as its effect
    ResourceWorld world(ResourceWorld::archive_folder({
        {"materials/empty.rm", material_file({})},
        {"materials/lost.rm", material_file({{"a", "lost.fx"}})},
        {"materials/loop.rm", DataSet::saved(loop)},
    }));
    // In turn: no such file, a material without effects, an effect whose file is absent, and the
    // material that names itself.
    for (const char* name : {"missing.rm", "empty.rm", "lost.rm", "loop.rm"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(get_material(name, 0), orv::Exception);
    }
    // Neither a material nor a render context has been set, and render must throw instead of using
    // them.
    MaterialInstance instance;
    RenderParameters parameters;
    orv::graphics::DynamicPrimitive<TextVertex> nothing(world.device.get());
    EXPECT_THROW(instance.render(parameters, nothing), orv::Exception);
}

TEST(MaterialTest, ContextKeepsOnlyFilledChannelsAndFetchesTheirTextures) {
    ResourceWorld world(ResourceWorld::archive_folder({{"en/textures/one.png", png(2, 2)},
                                                       {"en/textures/three.png", png(4, 2)},
                                                       {"materials/m.rm", material_file({{"a", "a.fx"}})},
                                                       {"effects/a.fx", effect_file({1})}}));
    MaterialInstance instance;
    instance.m_material = get_material("m.rm", 0);
    // Channels 1 and 3 leave gaps at 0 and 2, so a file that stored positions instead of channel
    // numbers would be caught.
    instance.m_context->textures[1] = orv::graphics::get_texture("one.png", 0);
    instance.m_context->textures[3] = orv::graphics::get_texture("three.png", 0);
    ASSERT_NE(instance.m_context->textures[3], nullptr);
    const std::string xml = orv::test::save_xml(instance);
    EXPECT_EQ(orv::test::xml_element_text(xml, "boost_serialization/_this/context/channels"), "2");
    const std::vector<std::string> paths = orv::test::xml_element_paths(xml);
    // The channel and texture_id pairs follow one another directly under context, with no element
    // around a pair. The channels element before them gives their number, here 2.
    const std::vector<std::string> expected = {"boost_serialization",
                                               "boost_serialization/_this",
                                               "boost_serialization/_this/material_id",
                                               "boost_serialization/_this/material_id/m_name",
                                               "boost_serialization/_this/material_id/m_type",
                                               "boost_serialization/_this/material_id/m_type/m_name",
                                               "boost_serialization/_this/context",
                                               "boost_serialization/_this/context/channels",
                                               "boost_serialization/_this/context/channel",
                                               "boost_serialization/_this/context/texture_id",
                                               "boost_serialization/_this/context/texture_id/m_name",
                                               "boost_serialization/_this/context/texture_id/m_type",
                                               "boost_serialization/_this/context/texture_id/m_type/m_name",
                                               "boost_serialization/_this/context/channel",
                                               "boost_serialization/_this/context/texture_id",
                                               "boost_serialization/_this/context/texture_id/m_name",
                                               "boost_serialization/_this/context/texture_id/m_type",
                                               "boost_serialization/_this/context/texture_id/m_type/m_name"};
    EXPECT_EQ(paths, expected);
    EXPECT_NE(xml.find("<channel>1</channel>"), std::string::npos);
    EXPECT_NE(xml.find("<channel>3</channel>"), std::string::npos);

    // Read back on device 0: the material and the textures are the cached objects.
    MaterialInstance loaded;
    std::istringstream in(xml);
    // The 0 is the device index, and the name must be _this because save_xml wrote the instance
    // under it.
    orv::resource_manager::read_xml_archive(
        in, 0, [&](auto& archive) { archive >> boost::serialization::make_nvp("_this", loaded); });
    EXPECT_EQ(loaded.m_material, instance.m_material);
    // Whole arrays are compared, so the channels left out of the file must match as well as 1 and
    // 3.
    EXPECT_EQ(loaded.m_context->textures, instance.m_context->textures);

    // A channel outside 0-4 is refused.
    for (const char* channel : {"5", "-1"}) {
        SCOPED_TRACE(channel);
        std::string damaged = xml;
        // The 11 characters are the tag, the digit 3 and the next "<". The texture id after it
        // stays valid, so the channel number is the only thing wrong.
        damaged.replace(damaged.find("<channel>3<"), 11, std::string("<channel>") + channel + "<");
        std::istringstream damaged_in(damaged);
        MaterialInstance refused;
        EXPECT_THROW(orv::resource_manager::read_xml_archive(
                         damaged_in, 0,
                         [&](auto& archive) { archive >> boost::serialization::make_nvp("_this", refused); }),
                     orv::Exception);
    }
}

TEST(MaterialTest, CopiesShareTheMaterialAndTexturesButNotTheContext) {
    RecordingGraphicsDevice device;
    MaterialInstance source;
    // A material without effects will do, as nothing is rendered and only the pointer is compared.
    source.m_material = std::make_shared<Material>();
    source.m_context->textures[0] = device.create_texture();
    source.m_context->colour = orv::image::Color4<float>(0.5f, 0.5f, 0.5f, 1.0f);
    const std::shared_ptr<MaterialInstance> copy = source.clone();
    EXPECT_EQ(copy->m_material, source.m_material);
    EXPECT_NE(copy->m_context, source.m_context);
    EXPECT_EQ(copy->m_context->textures[0], source.m_context->textures[0]);
    EXPECT_EQ(copy->m_context->colour, source.m_context->colour);
    // Equal values alone would not show that the contexts are separate, so the copy is changed and
    // the source must keep its grey.
    copy->m_context->colour = orv::image::Color4<float>(1, 1, 1, 1);
    EXPECT_EQ(source.m_context->colour, orv::image::Color4<float>(0.5f, 0.5f, 0.5f, 1.0f));
}

// Without indices the triangle count is vertices / 3, with indices it is indices / 3, and the
// indexed call also reports the vertex count. For 70000 vertices that is 23333 triangles: 21845 in
// the first draw, which uses 65535 vertices, and 1488 in the second, which uses 4464 more. 65537
// vertices still make 21845 triangles and so need one draw. An empty primitive still makes one
// call, with a count of 0.
TEST(DynamicPrimitiveTest, DrawsCountTrianglesInBatchesTheDeviceTakesAndChecksIndices) {
    RecordingGraphicsDevice device;
    struct Case {
        std::size_t vertices;
        std::vector<uint16_t> indices;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {4, {0, 1, 2, 0, 2, 3}, {"draw_indexed_user_primitive(0, 2, 4, 2081)"}},
        {6, {}, {"draw_user_primitive(0, 2, 2081)"}},
        {7, {}, {"draw_user_primitive(0, 2, 2081)"}},  // integer division
        {0, {}, {"draw_user_primitive(0, 0, 2081)"}},
        {65535, {0, 1, 2}, {"draw_indexed_user_primitive(0, 1, 65535, 2081)"}},
        {65535, {}, {"draw_user_primitive(0, 21845, 2081)"}},
        // 21845 triangles a draw; the last vertex of 70000 makes no triangle.
        {70000, {}, {"draw_user_primitive(0, 21845, 2081)", "draw_user_primitive(0, 1488, 2081)"}},
        {65537, {}, {"draw_user_primitive(0, 21845, 2081)"}},
        // Indices reach the first 65536 vertices only.
        {70000, {0, 1, 65535}, {"draw_indexed_user_primitive(0, 1, 65536, 2081)"}},
    };
    for (const Case& c : cases) {
        // The trace reads the first expected call, so a case must list at least one.
        SCOPED_TRACE(c.calls[0] + " of " + std::to_string(c.vertices));
        orv::graphics::DynamicPrimitive<TextVertex> primitive(&device);
        primitive.vertices.resize(c.vertices);
        // x holds the vertex's own index, which lets the data of a draw tell where it started. A
        // float holds whole numbers of this size exactly.
        for (std::size_t i = 0; i < c.vertices; ++i)
            primitive.vertices[i].x = static_cast<float>(i);
        primitive.indices = c.indices;
        device.clear_log();
        EXPECT_EQ(primitive.draw(), 0);
        EXPECT_EQ(device.calls(), c.calls);
        if (c.calls.size() == 2) {
            const auto draws = device.draws();
            TextVertex first_of_second;
            // Takes the last recorded draw and copies its first vertex out of the recorded data.
            // The first draw used vertices 0 to 65534, so this one must begin at 65535.
            std::memcpy(&first_of_second, draws.at(draws.size() - 1).vertices.data(), sizeof first_of_second);
            EXPECT_EQ(first_of_second.x, 65535.0f) << "the second draw starts after the first";
        }
    }

    orv::graphics::DynamicPrimitive<TextVertex> wrong_index(&device);
    wrong_index.vertices.resize(4);
    // Four vertices allow the indices 0 to 3, so the final 4 is one past the end. The empty log
    // shows that the check comes before anything reaches the device.
    wrong_index.indices = {0, 1, 2, 0, 2, 4};
    device.clear_log();
    EXPECT_THROW(wrong_index.draw(), orv::Exception);
    EXPECT_TRUE(device.calls().empty());
    EXPECT_NE(wrong_index.type_id(), orv::render_system::Material::static_type_id());
}

TEST(TextVertexTest, ColourBytesAndTheVertexFormat) {
    // Five floats and a 32-bit colour make 24 bytes, which leaves no room for padding.
    EXPECT_EQ(sizeof(TextVertex), 24u);
    EXPECT_EQ(make_text_vertex(0, 0, 0, 0, 0, 1, 1, 1, 1).colour, 0xFFFFFFFFu);
    // The first colour component goes into the lowest byte and the fourth into the highest. 0.5 x
    // 255 = 127.5 is cut to 127, which is 7F, and not rounded up to 80.
    EXPECT_EQ(make_text_vertex(0, 0, 0, 0, 0, 0.5f, 0, 0, 1).colour, 0xFF00007Fu);
    // Outside 0-1 (and NaN) the components are held to the range.
    EXPECT_EQ(make_text_vertex(0, 0, 0, 0, 0, 2.0f, -1.0f, std::nanf(""), 1).colour, 0xFF0000FFu);
    // The five values differ from one another, so swapped arguments would be noticed.
    const TextVertex v = make_text_vertex(1, 2, 3, 0.25f, 0.75f, 0, 0, 0, 0);
    EXPECT_EQ(std::vector<float>({v.x, v.y, v.z, v.u, v.v}), std::vector<float>({1, 2, 3, 0.25f, 0.75f}));
    // The first call adds 1 << 11, as 33 + 2048 = 2081. Given that result, the second adds 2 <<
    // 13, so what is added depends on the format passed in.
    EXPECT_EQ(orv::graphics::add_texture_coordinate_set(33), 2081u);
    EXPECT_EQ(orv::graphics::add_texture_coordinate_set(2081), 2081u | (2u << 13));
}

}  // namespace
