/*
 * Exercises the effect semantics, which turn a draw's parameters into graphics device calls or
 * shader constant registers. The fixture finds a semantic by key and applies it at a register
 * index; the tests then look at the device's call log, the shader's registers and its
 * highest-register mark. The device's m_fixed_function flag picks the branch for the material and
 * matrix semantics, while "sis" and "ivds" write registers even with the flag at its default.
 */
#include "orv/graphics/BaseTexture.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/BaseEffectSemantic.h"
#include "orv/render_system/MaterialContext.h"
#include "orv/render_system/RenderContext.h"
#include "orv/render_system/RenderParameters.h"
#include "orv/render_system/ShaderWithSemantics.h"

#include "support/RecordingGraphicsDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orv::render_system;
using orv::graphics::BaseShader;
using orv::image::Color4;
using orv::mathematics::Matrix4x4;
using orv::test::RecordingGraphicsDevice;

// Elements count up row by row: numbered(1) has the rows 1 to 4, 5 to 8, 9 to 12 and 13 to 16. No
// two are equal, so a transposed or shifted matrix shows in a comparison.
Matrix4x4<float> numbered(float first) {
    Matrix4x4<float> m;
    for (int i = 0; i < 16; ++i)
        m.at(i / 4, i % 4) = first + static_cast<float>(i);
    return m;
}

// A recording device, one pixel shader of it, and parameters with a material context.
struct SemanticFixture : ::testing::Test {
    SemanticFixture() {
        entry.shader = device->create_pixel_shader();
        parameters.material_context = std::make_shared<MaterialContext>();
        parameters.render_context = &render_context;
        // Whatever the setup logged is dropped, so that a test can compare the log as a whole.
        device->clear_log();
    }

    void apply(const char* key, uint32_t index) {
        std::shared_ptr<BaseEffectSemantic> semantic = find_semantic(key);
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs
        // on.
        ASSERT_NE(semantic, nullptr) << key;
        semantic->apply(index, parameters, entry);
    }

    BaseShader::Register reg(uint32_t index) const { return entry.shader->m_registers.at(index); }

    // Has to stay above render_context, whose initialiser uses it: members are initialised in the
    // order of declaration.
    std::shared_ptr<RecordingGraphicsDevice> device = std::make_shared<RecordingGraphicsDevice>();
    RenderContext render_context{device};
    ShaderWithSemantics entry;
    RenderParameters parameters;
};

TEST(EffectSemanticRegistryTest, AllSixKeysAreRegisteredInTheLinkedProgram) {
    for (const char* key : {"ms", "sis", "arps", "wts", "ivds", "sts"}) {
        SCOPED_TRACE(key);
        std::shared_ptr<BaseEffectSemantic> semantic = find_semantic(key);
        ASSERT_NE(semantic, nullptr);
        EXPECT_EQ(semantic->key().name(), key);
        // Every lookup hands out the one shared instance.
        EXPECT_EQ(semantic, find_semantic(key));
        EXPECT_EQ(semantic->clone(), semantic);
    }
    EXPECT_EQ(find_semantic("no_such_semantic"), nullptr);
}

TEST_F(SemanticFixture, MaterialSetsTheFixedFunctionStateInOrder) {
    parameters.material_context->colour = Color4<float>(0.2f, 0.4f, 0.6f, 0.5f);
    parameters.material_context->specular_colour = Color4<float>(1, 0, 0, 1);
    parameters.material_context->texture_factor = Color4<float>(0.25f, 0, 0, 0);
    apply("ms", 0);
    // The whole log is compared, so order counts too. The context's colour arrives as the second
    // argument of set_material_colors and its specular colour as the third.
    const std::vector<std::string> expected = {
        "set_render_state(20, 1)",
        "set_render_state(23, 34)",
        "set_render_state(21, 0)",
        "set_render_state(22, 0)",
        "set_render_state(24, 35)",
        "set_material_colors((1, 1, 1, 1), (0.2, 0.4, 0.6, 0.5), (1, 0, 0, 1))",
        "set_texture_factor((0.25, 0, 0, 0))",
        "set_sampler_state(0, 13, 15)",
        "set_sampler_state(0, 8, 11)",
        "set_sampler_state(0, 9, 9)",
        "set_sampler_state(0, 14, 15)",
        "set_sampler_state(0, 11, 11)",
        "set_sampler_state(0, 12, 9)",
        "set_sampler_state(1, 13, 14)",
        "set_sampler_state(1, 8, 13)",
        "set_sampler_state(1, 9, 12)",
        "set_sampler_state(1, 14, 14)",
        "set_sampler_state(1, 11, 13)",
        "set_sampler_state(1, 12, 12)",
    };
    EXPECT_EQ(device->calls(), expected);
    // The fixed-function branch writes no registers, so the mark stays where it began.
    EXPECT_EQ(entry.shader->m_highest_register, 0u);
}

TEST_F(SemanticFixture, ShaderBranchWritesColoursRedFirstAndRaisesTheMark) {
    device->m_fixed_function = false;
    device->m_parameters.width = 1024;
    device->m_parameters.height = 768;
    MaterialContext& context = *parameters.material_context;
    context.colour = Color4<float>(0.1f, 0.2f, 0.3f, 0.4f);
    context.specular_colour = Color4<float>(1, 2, 3, 4);
    context.extra_colour = Color4<float>(5, 6, 7, 8);
    context.texture_factor = Color4<float>(9, 10, 11, 12);
    // "ms" fills four registers from its index, here 0 to 3: colour, specular colour, extra
    // colour, texture factor. "ivds" fills just one, so register 4 between them is not written.
    apply("ms", 0);
    apply("ivds", 5);
    EXPECT_EQ(entry.shader->m_highest_register, 5u);
    EXPECT_EQ(reg(0), (BaseShader::Register{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(reg(1), (BaseShader::Register{1, 2, 3, 4}));
    EXPECT_EQ(reg(2), (BaseShader::Register{5, 6, 7, 8}));
    EXPECT_EQ(reg(3), (BaseShader::Register{9, 10, 11, 12}));
    EXPECT_EQ(reg(5), (BaseShader::Register{1024.0f, 768.0f, 1.0f / 1024.0f, 1.0f / 768.0f}));
    EXPECT_TRUE(device->calls().empty());
}

TEST_F(SemanticFixture, SamplerInfoDescribesTheChannelTextureOnBothPaths) {
    std::shared_ptr<orv::graphics::BaseTexture> texture = device->create_texture();
    texture->create(300, 200, orv::graphics::tf_a8r8g8b8);
    parameters.material_context->textures[0] = texture;
    apply("sis", 7);
    // Width, height, then half a texel in each direction: 0.5 / 300, and 0.5 / 200 = 0.0025.
    EXPECT_EQ(reg(7), (BaseShader::Register{300.0f, 200.0f, 0.5f / 300.0f, 0.0025f}));
    EXPECT_EQ(entry.shader->m_highest_register, 7u);

    // No texture on the channel (a missing file): nothing to describe, nothing written.
    parameters.material_context->textures[0].reset();
    apply("sis", 9);
    EXPECT_EQ(reg(9), (BaseShader::Register{}));
    // Still 7 and not 9: a semantic that writes nothing must not raise the mark either.
    EXPECT_EQ(entry.shader->m_highest_register, 7u);
}

TEST_F(SemanticFixture, InverseViewportUsesTheBackBufferSize) {
    device->m_parameters.width = 1024;
    device->m_parameters.height = 768;
    apply("ivds", 0);
    EXPECT_EQ(reg(0), (BaseShader::Register{1024.0f, 768.0f, 1.0f / 1024.0f, 1.0f / 768.0f}));
}

TEST_F(SemanticFixture, WorldTransformationRecomputesOnlyWhenTheFlagAsks) {
    parameters.world = numbered(1);
    parameters.projection = numbered(-3);
    parameters.world_projection = numbered(100);  // a stale cache

    // These flags do not ask for a new product, so the outdated matrix is sent as it stands and
    // the flags are left alone.
    parameters.flags = 0x6;
    apply("wts", 0);
    EXPECT_EQ(parameters.world_projection, numbered(100));
    EXPECT_EQ(parameters.flags, 0x6u);

    // Now the product is computed, world on the left, and stored back. The flags come out as 0x6,
    // the value that reused the cache above, so a further apply would not multiply again.
    parameters.flags = RenderParameters::k_frame_start;
    apply("wts", 0);
    const Matrix4x4<float> product = numbered(1) * numbered(-3);
    EXPECT_EQ(parameters.world_projection, product);
    EXPECT_EQ(parameters.flags, 0x6u);

    const std::vector<std::string> expected = {
        "set_view_transformation(" + orv::test::log_text(numbered(100)) + ")",
        "set_view_transformation(" + orv::test::log_text(product) + ")",
    };
    EXPECT_EQ(device->calls(), expected);
}

TEST_F(SemanticFixture, MatrixSemanticsWriteRowsOnTheShaderBranch) {
    device->m_fixed_function = false;
    parameters.world = numbered(1);
    parameters.material_context->texture_matrices[0] = numbered(50);
    apply("wts", 4);
    apply("sts", 0);
    apply("arps", 200);
    // A matrix takes four registers, one row each: "wts" at 4 fills 4 to 7, and the last row, 13
    // to 16, is in register 7. The projection is left at its default, and the product equals the
    // world matrix.
    EXPECT_EQ(reg(4), (BaseShader::Register{1, 2, 3, 4}));
    EXPECT_EQ(reg(7), (BaseShader::Register{13, 14, 15, 16}));
    EXPECT_EQ(reg(0), (BaseShader::Register{50, 51, 52, 53}));
    // "arps" was applied at 200, yet the mark is 7: it writes no registers on this branch.
    EXPECT_EQ(entry.shader->m_highest_register, 7u);
    EXPECT_TRUE(device->calls().empty());
}

TEST_F(SemanticFixture, RegistersPastTheShaderAreRefused) {
    // Constant indices come from effect files: a pixel shader has 224 registers, a vertex shader 256.
    device->m_fixed_function = false;
    EXPECT_NO_THROW(apply("ivds", 223));
    EXPECT_THROW(apply("ivds", 224), orv::Exception);
    // One register too far: four from 221 would reach 224, while the last one is 223.
    EXPECT_THROW(apply("ms", 221), orv::Exception);
    // In 32 bits 0xFFFFFFFE + 4 wraps round to 2, so a check that simply compared the sum with the
    // limit would let this index through.
    EXPECT_THROW(apply("wts", 0xFFFFFFFEu), orv::Exception);
    // The refused calls left the mark at the last register that was really written.
    EXPECT_EQ(entry.shader->m_highest_register, 223u);

    entry.shader = device->create_vertex_shader();
    // The four rows fill 252 to 255, the last registers of a vertex shader; from 253 they would
    // need a register 256.
    EXPECT_NO_THROW(apply("sts", 252));
    EXPECT_THROW(apply("sts", 253), orv::Exception);
    EXPECT_EQ(entry.shader->m_highest_register, 255u);
}

}  // namespace
