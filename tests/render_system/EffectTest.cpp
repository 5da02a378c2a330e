/*
 * Loads, saves and applies render effects. The file tests run XML documents through a resource
 * world built over an archive folder, where the effect's shader is found by name, and check the
 * loaded passes, the element names written on saving and the refusal of bad entries. The apply
 * tests build passes by hand, run EffectPass::apply on a recording device and compare the ordered
 * log of its calls. Both rely on the registered semantics being shared instances, which can be
 * compared by pointer.
 */
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/ResourceTypes.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/BaseEffectSemantic.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/MaterialContext.h"
#include "orv/render_system/RenderContext.h"
#include "orv/render_system/RenderParameters.h"
#include "orv/render_system/TextVertex.h"
#include "orv/resource_manager/ResourceContextManager.h"

#include "support/ArchiveTestSupport.h"
#include "support/RecordingGraphicsDevice.h"
#include "support/ResourceWorld.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace orv::render_system;
using orv::resource_manager::ResourceID;
using orv::test::RecordingGraphicsDevice;
using orv::test::ResourceWorld;

// An effect file as the archive library of the stored data wrote it (version 5): one pass with
// two render states, a vertex shader fed by "ms" at register 4 and "wts" at 0, and a sampler on
// stage 1 reading channel 2.
std::string ui_effect_document(const std::string& channel = "2", const std::string& stage = "1",
                               const std::string& semantic = "wts",
                               const std::string& pass_id = "transparency",
                               const std::string& shader = "ui.vsh") {
    // The defaults give a document that loads, and each parameter replaces one field, so a test
    // can break a single thing and leave the rest valid. Class attributes stand at the first use
    // of a class, and later items go without them. The spellings m_constatnt_index and adderss_u
    // belong to the file format: corrected here, they would no longer match what saving writes.
    return orv::test::xml_v5_document(R"(<_this class_id="0" tracking_level="0" version="0">
<passes_count>1</passes_count>
<pass class_id="1" tracking_level="0" version="0">
  <Base class_id="2" tracking_level="0" version="0"></Base>
  <m_shader_states class_id="3" tracking_level="0" version="0">
    <count>2</count><item_version>0</item_version>
    <item class_id="4" tracking_level="0" version="0"><state>alpha_blend_enable</state><value>true</value></item>
    <item><state>cull_mode</state><value>cull_mode_ccw</value></item>
  </m_shader_states>
  <shaders>1</shaders>
  <shader class_id="5" tracking_level="0" version="0">
    <shader_id class_id="6" tracking_level="0" version="0">
      <m_name>)" + shader + R"(</m_name>
      <m_type class_id="7" tracking_level="0" version="0"><m_name>rt_vertex_shader</m_name></m_type>
    </shader_id>
    <m_effect_semantics class_id="8" tracking_level="0" version="0">
      <count>2</count><item_version>0</item_version>
      <item class_id="9" tracking_level="0" version="0">
        <m_constatnt_index>4</m_constatnt_index>
        <semantic_id><m_name>ms</m_name></semantic_id>
        <semantic class_id="10" tracking_level="0" version="0"></semantic>
      </item>
      <item>
        <m_constatnt_index>0</m_constatnt_index>
        <semantic_id><m_name>)" + semantic +
                                      R"(</m_name></semantic_id>
        <semantic></semantic>
      </item>
    </m_effect_semantics>
  </shader>
  <samplers>1</samplers>
  <sampler class_id="11" tracking_level="0" version="0">
    <m_states class_id="12" tracking_level="0" version="0">
      <count>1</count><item_version>0</item_version>
      <item class_id="13" tracking_level="0" version="0"><state>adderss_u</state><value>address_clamp</value></item>
    </m_states>
    <m_channel>)" + channel + R"(</m_channel>
    <m_sampler_index>)" + stage + R"(</m_sampler_index>
  </sampler>
  <id_name>)" + pass_id + R"(</id_name>
</pass>
</_this>)");
}

// The world is local and gone on return; the caller's shared pointer keeps the effect itself
// alive. That is enough for checking that a document loads or throws, while a test that looks up
// further resources keeps a world of its own. The archive holds only ui.vsh, so a document naming
// another shader cannot find it.
std::shared_ptr<Effect> load_effect(const std::string& document) {
    ResourceWorld world(
        ResourceWorld::archive_folder({{"effects/ui.fx", document}, {"shaders/ui.vsh", "vs 1.1"}}));
    return world.manager().get_resource_as<Effect>(ResourceID(rt_effect(), "ui.fx", 0));
}

TEST(EffectFileTest, AStoredEffectLoadsWithItsShadersAndSemanticsAndSavesBackTheSame) {
    ResourceWorld world(ResourceWorld::archive_folder(
        {{"effects/ui.fx", ui_effect_document()}, {"shaders/ui.vsh", "vs 1.1"}}));
    const auto effect = world.manager().get_resource_as<Effect>(ResourceID(rt_effect(), "ui.fx", 0));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->m_passes.size(), 1u);
    const EffectPass& pass = effect->m_passes[0];
    EXPECT_EQ(pass.m_id, transparency);
    // State names and values are turned into number pairs, in file order: alpha_blend_enable with
    // true becomes {5, 1}, and cull_mode with cull_mode_ccw becomes {3, 12}.
    EXPECT_EQ(pass.m_shader_states, (std::vector<orv::graphics::ShaderState>{{5, 1}, {3, 12}}));
    ASSERT_EQ(pass.m_samplers.size(), 1u);
    // m_sampler_index goes to the stage and m_channel to the channel. The document uses different
    // numbers for them, 1 and 2, so a mix-up would show.
    EXPECT_EQ(pass.m_samplers[0].stage, 1);
    EXPECT_EQ(pass.m_samplers[0].channel, 2u);
    EXPECT_EQ(pass.m_samplers[0].states, (std::vector<orv::graphics::SamplerState>{{0, 2}}));
    ASSERT_EQ(pass.m_shaders.size(), 1u);
    // The shader is the vertex shader context's own object, on the effect's device.
    const auto shader =
        world.manager().get_resource(ResourceID(orv::graphics::rt_vertex_shader(), "ui.vsh", 0));
    EXPECT_EQ(pass.m_shaders[0].shader, shader);
    EXPECT_EQ(static_cast<const orv::test::RecordingVertexShader&>(*shader).byte_code(), "vs 1.1");
    ASSERT_EQ(pass.m_shaders[0].semantics.size(), 2u);
    EXPECT_EQ(pass.m_shaders[0].semantics[0].constant_index, 4u);
    // Comparing pointers is enough, since each key has one shared instance. The order of the items
    // is kept too: "ms" at 4 stays ahead of "wts" at 0.
    EXPECT_EQ(pass.m_shaders[0].semantics[0].semantic, find_semantic("ms"));
    EXPECT_EQ(pass.m_shaders[0].semantics[1].constant_index, 0u);
    EXPECT_EQ(pass.m_shaders[0].semantics[1].semantic, find_semantic("wts"));

    // Saved and loaded again: the same values in the same order.
    std::ostringstream saved;
    effect->save(saved);
    Effect again;
    // This effect is not made by the manager, so it is given an id by hand.
    again.set_id(ResourceID(rt_effect(), "again.fx", 0));
    std::istringstream in(saved.str());
    again.load(in);
    ASSERT_EQ(again.m_passes.size(), 1u);
    EXPECT_EQ(again.m_passes[0].m_id, transparency);
    EXPECT_EQ(again.m_passes[0].m_shader_states, pass.m_shader_states);
    EXPECT_EQ(again.m_passes[0].m_samplers[0].states, pass.m_samplers[0].states);
    // The saved text holds only the shader's id, not its code, so loading has to look the shader
    // up again and must arrive at the same object. `world` is still in scope for that lookup.
    EXPECT_EQ(again.m_passes[0].m_shaders[0].shader, shader);
    EXPECT_EQ(again.m_passes[0].m_shaders[0].semantics[1].semantic, find_semantic("wts"));
    EXPECT_EQ(orv::test::xml_element_text(saved.str(), "boost_serialization/_this/pass/id_name"),
              "transparency");
}

TEST(EffectFileTest, ElementNamesAreAsSpelledInTheFiles) {
    RecordingGraphicsDevice device;
    // A pass with exactly one state, shader, semantic and sampler, so that each element of the
    // layout occurs once. The full list of paths is compared, which fixes the order of the
    // elements as well as their names.
    EffectPass pass;
    pass.m_id = ui;
    pass.m_shader_states = {{0, 0}};
    pass.m_samplers = {Sampler{0, 0, {{0, 2}}}};
    ShaderWithSemantics shader{device.create_pixel_shader(), {{0, find_semantic("ms")}}};
    // The shader comes straight from the device and not from the manager; the id set here is what
    // saving writes under shader_id.
    shader.shader->set_id(ResourceID(orv::graphics::rt_pixel_shader(), "ui.psh", 0));
    pass.m_shaders = {shader};
    Effect effect;
    effect.m_passes = {pass};
    std::ostringstream out;
    effect.save(out);

    const std::string p = "boost_serialization/_this/pass/";
    const std::vector<std::string> expected = {
        "boost_serialization",
        "boost_serialization/_this",
        "boost_serialization/_this/passes_count",
        "boost_serialization/_this/pass",
        p + "Base",
        p + "m_shader_states",
        p + "m_shader_states/count",
        p + "m_shader_states/item_version",
        p + "m_shader_states/item",
        p + "m_shader_states/item/state",
        p + "m_shader_states/item/value",
        p + "shaders",
        p + "shader",
        p + "shader/shader_id",
        p + "shader/shader_id/m_name",
        p + "shader/shader_id/m_type",
        p + "shader/shader_id/m_type/m_name",
        p + "shader/m_effect_semantics",
        p + "shader/m_effect_semantics/count",
        p + "shader/m_effect_semantics/item_version",
        p + "shader/m_effect_semantics/item",
        p + "shader/m_effect_semantics/item/m_constatnt_index",
        p + "shader/m_effect_semantics/item/semantic_id",
        p + "shader/m_effect_semantics/item/semantic_id/m_name",
        p + "shader/m_effect_semantics/item/semantic",
        p + "samplers",
        p + "sampler",
        p + "sampler/m_states",
        p + "sampler/m_states/count",
        p + "sampler/m_states/item_version",
        p + "sampler/m_states/item",
        p + "sampler/m_states/item/state",
        p + "sampler/m_states/item/value",
        p + "sampler/m_channel",
        p + "sampler/m_sampler_index",
        p + "id_name",
    };
    // The expected names include the misspelt ones on purpose: renaming them in the code would
    // change the stored format.
    EXPECT_EQ(orv::test::xml_element_paths(out.str()), expected);
    EXPECT_EQ(orv::test::xml_element_text(out.str(), p + "sampler/m_states/item/state"), "adderss_u");
    EXPECT_EQ(orv::test::xml_element_text(out.str(), p + "shader/m_effect_semantics/item/semantic_id/m_name"),
              "ms");
}

TEST(EffectFileTest, OutOfRangeAndUnknownEntriesAreRefusedWithException) {
    struct Case {
        const char* what;
        std::string document;
    };
    // Each document differs from the default in one field. The two wrapped stages come to 3 as 259
    // - 256 and -253 + 256, a stage that would be accepted, so the range has to be checked on the
    // full number before it is narrowed to a byte.
    const std::vector<Case> cases = {
        {"sampler channel 5", ui_effect_document("5")},
        {"stage 16", ui_effect_document("2", "16")},
        {"stage 259, which is 3 in a byte", ui_effect_document("2", "259")},
        {"stage -253, which is 3 in a byte", ui_effect_document("2", "-253")},
        {"unregistered semantic", ui_effect_document("2", "1", "no_such_semantic")},
        {"pass id in the wrong case", ui_effect_document("2", "1", "wts", "UI")},
        {"missing shader", ui_effect_document("2", "1", "wts", "transparency", "missing.vsh")},
    };
    // The unchanged document has to load first; otherwise the throws below could come from
    // something the cases have in common.
    EXPECT_NE(load_effect(ui_effect_document()), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(load_effect(c.document), orv::Exception);
    }
    // A count far beyond the items present fails at the first missing item, without allocating.
    std::string document = ui_effect_document();
    // 16 is the length of the text searched for, which ends with the bracket that opens the
    // closing tag, so the tag stays whole after the replacement. The new count still fits a signed
    // 32-bit integer, so it is not refused as unreadable.
    document.replace(document.find("<passes_count>1<"), 16, "<passes_count>2000000000<");
    // Any exception type will do here, unlike in the cases above, which must give orv::Exception.
    EXPECT_ANY_THROW(load_effect(document));
}

TEST(EffectFileTest, RenderPassIdNames) {
    const std::vector<std::pair<RenderPassId, std::string>> names = {{undef, "undef"},
                                                                     {mrt, "mrt"},
                                                                     {mrt_light, "mrt_light"},
                                                                     {decal, "decal"},
                                                                     {transparency, "transparency"},
                                                                     {ui, "ui"}};
    // Both directions are checked for each name, so the two conversions cannot drift apart.
    for (const auto& [id, name] : names) {
        EXPECT_EQ(to_string(id), name);
        EXPECT_EQ(render_pass_id_from_string(name), id);
    }
    EXPECT_EQ(render_pass_id_from_string("transparency"), 8);
    // The ids are not contiguous: 3 lies below transparency, which is 8, and has no name. A
    // conversion that took the ids as positions in a dense list would go wrong here.
    EXPECT_THROW(to_string(static_cast<RenderPassId>(3)), orv::Exception);
    // Names are compared with their case: "ui" is a pass and "Ui" is not.
    EXPECT_THROW(render_pass_id_from_string("Ui"), orv::Exception);
}

// A recording device, a material context with a texture on channel 0, and a quad of 4 vertices
// drawn as 6 indices.
struct ApplyFixture : ::testing::Test {
    ApplyFixture() {
        context->textures[0] = device->create_texture();
        quad.vertices.resize(4);
        // Two triangles that share the edge from vertex 0 to vertex 2.
        quad.indices = {0, 1, 2, 0, 2, 3};
        parameters.render_context = &render_context;
        parameters.material_context = context;
        parameters.primitive = &quad;
        device->clear_log();
    }

    std::string label(const std::shared_ptr<orv::graphics::BaseTexture>& texture) const {
        // The cast is unchecked, so this may only be given textures made by the recording device.
        return static_cast<const orv::test::RecordingTexture&>(*texture).label();
    }

    // The order of the members matters. The device comes first because the render context and the
    // quad are initialised from it; the parameters come last, and so are destroyed first, because
    // they hold the addresses of both.
    std::shared_ptr<RecordingGraphicsDevice> device = std::make_shared<RecordingGraphicsDevice>();
    RenderContext render_context{device};
    std::shared_ptr<MaterialContext> context = std::make_shared<MaterialContext>();
    orv::graphics::DynamicPrimitive<TextVertex> quad{device.get()};
    RenderParameters parameters;
};

TEST_F(ApplyFixture, SamplersThenRenderStatesThenSemanticsAndBindThenTheDraw) {
    // A Sampler lists its stage, its channel and then its states: {3, 4, ...} is stage 3 reading
    // channel 4.
    EffectPass pass;
    // Stage 3 reads an empty channel: it is unbound. Stage 0 appears twice: the later one wins.
    pass.m_samplers = {Sampler{0, 0, {{0, 2}, {3, 7}}}, Sampler{3, 4, {{4, 6}}}, Sampler{0, 0, {{1, 0}}}};
    pass.m_shader_states = {{5, 1}, {6, 17}, {7, 18}};
    auto shader = device->create_pixel_shader();
    pass.m_shaders = {ShaderWithSemantics{shader, {{0, find_semantic("arps")}, {0, find_semantic("wts")}}}};
    // The shader was created after the fixture had cleared the log, so it is cleared again to
    // begin at apply.
    device->clear_log();
    parameters.flags = 0;  // the cached world x projection (identity) is used as it is

    EXPECT_EQ(EffectPass::apply(parameters, pass), 0);

    const std::string texture = label(context->textures[0]);
    const std::string shader_label = static_cast<const orv::test::RecordingPixelShader&>(*shader).label();
    // The two entries for stage 0 are not merged: its texture is set twice, and the states of the
    // first entry are not undone by the second. "arps" leaves no line between the render states
    // and the transformation set by "wts". bind() follows the semantics, so register values
    // written by a semantic are already in the shader when it is bound.
    const std::vector<std::string> expected = {
        "set_texture(" + texture + ", 0)",
        "set_sampler_state(0, 0, 2)",
        "set_sampler_state(0, 3, 7)",
        "set_texture(null, 3)",
        "set_sampler_state(3, 4, 6)",
        "set_texture(" + texture + ", 0)",
        "set_sampler_state(0, 1, 0)",
        "set_render_state(5, 1)",
        "set_render_state(6, 17)",
        "set_render_state(7, 18)",
        "set_view_transformation(" + orv::test::log_text(orv::mathematics::Matrix4x4<float>::identity()) +
            ")",
        shader_label + ".bind()",
        "draw_indexed_user_primitive(0, 2, 4, 2081)",
    };
    EXPECT_EQ(device->calls(), expected);
}

TEST_F(ApplyFixture, AnEmptyPassOnlyDrawsAndAMissingContextIsRefused) {
    EffectPass pass;
    // With no samplers, states or shaders the pass still draws the primitive, and nothing is
    // unbound or reset on the way.
    EffectPass::apply(parameters, pass);
    EXPECT_EQ(device->calls(), std::vector<std::string>{"draw_indexed_user_primitive(0, 2, 4, 2081)"});

    // The pass is still empty and would take nothing from the context, yet apply refuses to run
    // without one.
    parameters.material_context.reset();
    EXPECT_THROW(EffectPass::apply(parameters, pass), orv::Exception);
}

}  // namespace
