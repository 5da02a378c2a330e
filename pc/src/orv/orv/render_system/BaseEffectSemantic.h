#pragma once
#include "orv/image/Color4.h"
#include "orv/low_level_logic/NamedId.h"
#include "orv/mathematics/Matrix4x4.h"

#include <cstdint>
#include <map>
#include <memory>

namespace orv::graphics {
class BaseShader;
class GraphicsDevice;
}  // namespace orv::graphics

namespace orv::render_system {

class MaterialContext;
struct RenderParameters;
struct ShaderWithSemantics;

// A named provider of shader parameters. Each class has one process-wide instance, registered
// under a short key at start-up and shared by every pass of every effect, so an instance holds no
// per-pass state. `apply` either writes float4 registers of the entry's shader or, while the
// shader's device runs the fixed-function pipeline, sets the equivalent device state.
class BaseEffectSemantic : public std::enable_shared_from_this<BaseEffectSemantic> {
public:
    virtual ~BaseEffectSemantic();

    // 1. Writes the semantic's values, starting at register `constant_index` of entry.shader.
    virtual void apply(uint32_t constant_index, RenderParameters& parameters, ShaderWithSemantics& entry) = 0;
    // 2. The same shared instance (not a copy of the object).
    virtual std::shared_ptr<BaseEffectSemantic> clone();
    // 3. The class's registry key.
    virtual const low_level_logic::NamedId& key() const = 0;

    // No archived data: the item is empty.
    template <class Archive>
    void serialize(Archive&, unsigned) {}
};

using SemanticRegistry = std::map<low_level_logic::NamedId, std::shared_ptr<BaseEffectSemantic>>;

// Filled during static initialisation (register_effect_semantics), read afterwards without a lock.
SemanticRegistry& semantic_registry();

// The registered instance for `key` through its `clone`; empty when no semantic has that key.
std::shared_ptr<BaseEffectSemantic> find_semantic(const low_level_logic::NamedId& key);

// Registers the six semantics under "ms", "sis", "arps", "wts", "ivds" and "sts". Runs during
// static initialisation of the engine; calling it again replaces the instances.
void register_effect_semantics();

// One float4 register in the order red, green, blue, alpha; raises the shader's mark to `index`.
// Raises Exception when the register is past the shader's registers (the index comes from an
// effect file).
void write_shader_constant(uint32_t index, const image::Color4<float>& color, graphics::BaseShader& shader);

// The four rows of `matrix` into registers index to index + 3; raises the mark to index + 3.
// Raises Exception when a row would fall past the shader's registers.
void write_shader_matrix(uint32_t index, graphics::BaseShader& shader,
                         const mathematics::Matrix4x4<float>& matrix);

// The device that owns the entry's shader; every semantic works on it.
graphics::GraphicsDevice& semantic_device(const ShaderWithSemantics& entry);

// The parameters' material context; raises Exception when none is set.
MaterialContext& semantic_material_context(const RenderParameters& parameters);

// The key storage, `register_semantic`, `key` of one semantic class.
template <class Derived>
class RegisteredSemantic : public BaseEffectSemantic {
public:
    // Stores `key` as the class's key and registers one new instance under it (replacing any).
    static void register_semantic(const low_level_logic::NamedId& key) {
        stored_key() = key;
        semantic_registry()[key] = std::make_shared<Derived>();
    }

    static const low_level_logic::NamedId& static_key() { return stored_key(); }
    const low_level_logic::NamedId& key() const override { return stored_key(); }

private:
    static low_level_logic::NamedId& stored_key() {
        static low_level_logic::NamedId key;
        return key;
    }
};

}  // namespace orv::render_system
