/*
 * Keeps the table of shared effect semantics and gives their apply methods the means to write
 * shader registers. Lookups go through the table to the instance's clone, which hands back the
 * same object. Register writes are range-checked first and then raise the shader's
 * highest-register mark, while the two accessors turn a missing shader, device or material context
 * into an exception.
 */
#include "orv/render_system/BaseEffectSemantic.h"

#include "orv/graphics/BaseShader.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/RenderParameters.h"
#include "orv/render_system/ShaderWithSemantics.h"

#include <algorithm>

namespace orv::render_system {

namespace {

// Testing first before subtracting keeps available - first from wrapping, and first + count is
// never formed in 32 bits. With 32 registers, a matrix at 29 has 4 > 3 and raises, naming register
// 32.
void check_registers(uint32_t first, uint32_t count, const graphics::BaseShader& shader) {
    const std::size_t available = shader.m_registers.size();
    if (first >= available || count > available - first)
        throw Exception(MessageFormat("shader register {0} is past the {1} registers of the shader",
                                      static_cast<double>(first) + count - 1,
                                      static_cast<double>(available)));
}

// The mark only rises, so writing a low register after a high one leaves it alone.
void raise_mark(graphics::BaseShader& shader, uint32_t index) {
    shader.m_highest_register = std::max(shader.m_highest_register, index);
}

}  // namespace

BaseEffectSemantic::~BaseEffectSemantic() = default;

// shared_from_this needs an instance already owned by a shared_ptr, which register_semantic
// ensures through make_shared.
std::shared_ptr<BaseEffectSemantic> BaseEffectSemantic::clone() {
    return shared_from_this();
}

SemanticRegistry& semantic_registry() {
    // Being local, the map is constructed on the first call, so registration during static
    // initialisation works whatever the order of the translation units.
    static SemanticRegistry registry;
    return registry;
}

std::shared_ptr<BaseEffectSemantic> find_semantic(const low_level_logic::NamedId& key) {
    const SemanticRegistry& registry = semantic_registry();
    auto it = registry.find(key);
    if (it == registry.end())
        return {};
    return it->second->clone();
}

std::shared_ptr<BaseEffectSemantic> registered_semantic(const low_level_logic::NamedId& key) {
    std::shared_ptr<BaseEffectSemantic> semantic = find_semantic(key);
    if (!semantic)
        throw Exception(MessageFormat("the effect semantic {0} is not registered ({1} are)", key.name(),
                                      static_cast<double>(semantic_registry().size())));
    return semantic;
}

void write_shader_constant(uint32_t index, const image::Color4<float>& color, graphics::BaseShader& shader) {
    check_registers(index, 1, shader);
    shader.m_registers[index] = {color.r, color.g, color.b, color.a};
    raise_mark(shader, index);
}

void write_shader_matrix(uint32_t index, graphics::BaseShader& shader,
                         const mathematics::Matrix4x4<float>& matrix) {
    // All four rows are checked before the first write, so a failing call leaves the registers and
    // the mark unchanged.
    check_registers(index, 4, shader);
    for (uint32_t row = 0; row < 4; ++row)
        shader.m_registers[index + row] = {matrix.at(row, 0), matrix.at(row, 1), matrix.at(row, 2),
                                           matrix.at(row, 3)};
    raise_mark(shader, index + 3);
}

graphics::GraphicsDevice& semantic_device(const ShaderWithSemantics& entry) {
    if (!entry.shader || entry.shader->device() == nullptr)
        ORV_UNREACHABLE("effect semantic applied to a shader entry without a shader");
    return *entry.shader->device();
}

MaterialContext& semantic_material_context(const RenderParameters& parameters) {
    if (!parameters.material_context)
        ORV_UNREACHABLE("effect semantic applied without a material context");
    return *parameters.material_context;
}

}  // namespace orv::render_system
