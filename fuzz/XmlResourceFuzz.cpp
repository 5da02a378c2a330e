// Loads one XML resource file of the render system from the fuzzer's bytes. The first byte picks
// the kind (see k_kinds), the rest is the file, given to that resource's `load` as the resource
// contexts give it. Nested ids resolve through a fresh in-memory resource setup per input: a
// vertex shader, an effect, a material and a font cell table exist under the names the seed files
// use, and the name "self" of any XML resource type is the fuzzer's file again, so a file can
// name itself. A load either succeeds or throws orv::Exception or a std::exception (the archive
// library's errors); a crash, hang, sanitizer report, huge allocation or any other exception is
// a finding.
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/graphics/ResourceTypes.h"
#include "orv/graphics/SamplerState.h"
#include "orv/graphics/ShaderState.h"
#include "orv/ho_game_application/ResourceSetup.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/EffectPass.h"
#include "orv/render_system/Font.h"
#include "orv/render_system/FontImplementation.h"
#include "orv/render_system/Material.h"
#include "orv/render_system/Sampler.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/resource_manager/BaseResourceStreamManager.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"
#include "orv/resource_manager/SegmentSizeResource.h"
#include "orv/resource_manager/VectorLoader.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MemoryStreamManager.h"
#include "NullGraphicsDevice.h"

namespace {

using namespace orv;
using low_level_logic::NamedId;
using resource_manager::ResourceID;

// Files by (type name, file name). Shared by the contexts of one input; only read.
using fuzz::MemoryStreamManager;

template <class Resource>
std::string saved(const Resource& resource) {
    std::ostringstream out;
    resource.save(out);
    return out.str();
}

// The nested files every input may name, made once with the engine's own save.
struct NestedFiles {
    std::string effect;
    std::string material;
    std::string cells;

    explicit NestedFiles(graphics::GraphicsDevice& device) {
        render_system::EffectPass pass;
        pass.m_id = render_system::ui;
        const graphics::StateNameTable& render = graphics::render_state_names();
        pass.m_shader_states = {{render.state_id("z_enable"), render.value_id("false")},
                                {render.state_id("cull_mode"), render.value_id("cull_mode_none")}};
        const graphics::StateNameTable& samplers = graphics::sampler_state_names();
        render_system::Sampler sampler;
        sampler.states = {{samplers.state_id("adderss_u"), samplers.value_id("address_clamp")},
                          {samplers.state_id("min_filter"), samplers.value_id("filter_linear")}};
        pass.m_samplers = {sampler};
        render_system::ShaderWithSemantics shader;
        shader.shader = device.create_vertex_shader();
        shader.shader->set_id(ResourceID(graphics::rt_vertex_shader(), "shader.vsh", 0));
        shader.semantics = {{4, render_system::registered_semantic("ms")},
                            {0, render_system::registered_semantic("wts")}};
        pass.m_shaders = {shader};
        auto effect_resource = std::make_shared<render_system::Effect>();
        effect_resource->m_passes = {pass};
        effect_resource->set_id(ResourceID(render_system::rt_effect(), "effect.fx", 0));
        effect = saved(*effect_resource);

        render_system::Material material_resource;
        material_resource.m_effects["default"] = effect_resource;
        material = saved(material_resource);

        render_system::FontImplementation cells_resource;
        cells_resource.m_scale = {1.0f, 1.0f};
        cells_resource.m_font_height = 16;
        cells = saved(cells_resource);
    }
};

// The XML resource types; "self" of each is the fuzzer's file.
const NamedId* const k_xml_types[] = {
    &render_system::rt_effect(),         &render_system::rt_material(),
    &render_system::rt_font(),           &render_system::rt_font_implementation(),
    &render_system::rt_true_type_font(), &resource_manager::rt_segment(),
};

// The engine's resource setup as the application builds it, over memory: the global resource
// context manager with a context for every resource type, reading from memory, and `device` at
// device index 0.
// The destructor clears the globals again.
class MemoryResourceWorld {
public:
    MemoryResourceWorld(graphics::GraphicsDevice& device, const NestedFiles& nested,
                        const std::string& file) {
        auto streams = std::make_shared<MemoryStreamManager>();
        streams->files[{graphics::rt_vertex_shader().name(), "shader.vsh"}] = "vs_1_1\n";
        streams->files[{render_system::rt_effect().name(), "effect.fx"}] = nested.effect;
        streams->files[{render_system::rt_material().name(), "material.rm"}] = nested.material;
        streams->files[{render_system::rt_font_implementation().name(), "cells.rfi"}] = nested.cells;
        for (const NamedId* type : k_xml_types)
            streams->files[{type->name(), "self"}] = file;

        ho_game_application::set_up_resources(m_paths, {}, streams);

        m_devices.devices = {&device};
        graphics::graphics_device_context() = &m_devices;
    }

    ~MemoryResourceWorld() {
        resource_manager::set_resource_context_manager(nullptr);
        graphics::graphics_device_context() = nullptr;
    }

    MemoryResourceWorld(const MemoryResourceWorld&) = delete;
    MemoryResourceWorld& operator=(const MemoryResourceWorld&) = delete;

private:
    graphics::GraphicsDeviceContext m_devices;
    resource_manager::ResourcePathManager m_paths;
};

// Gives the resource the id of the fuzzer's file ("self" of its type on device 0), then loads it.
void load_resource(resource_manager::BaseResource& resource, const NamedId& type, std::istream& in) {
    resource.set_id(ResourceID(type, "self", 0));
    resource.load(in);
}

// The state-name forms are no resources of their own: they are read as the items an effect pass
// holds them in.
void load_render_states(std::istream& in) {
    std::vector<graphics::ShaderState> states;
    resource_manager::read_xml_archive(in, 0, [&](resource_manager::XmlResourceInputArchive& archive) {
        resource_manager::load_vector(archive, "m_shader_states", states);
    });
}

void load_sampler(std::istream& in) {
    render_system::Sampler sampler;
    resource_manager::read_xml_archive(in, 0, [&](resource_manager::XmlResourceInputArchive& archive) {
        archive >> boost::serialization::make_nvp("sampler", sampler);
    });
}

// Indexed by the input's first byte (modulo the count); the seed files carry these numbers.
void load_kind(uint8_t kind, std::istream& in, graphics::GraphicsDevice& device) {
    using namespace render_system;
    switch (kind) {
    case 0: {
        Effect effect;
        return load_resource(effect, rt_effect(), in);
    }
    case 1: {
        EffectPass pass;
        return load_resource(pass, rt_effect(), in);
    }
    case 2: {
        Material material;
        return load_resource(material, rt_material(), in);
    }
    case 3: {
        Font font(&device);
        return load_resource(font, rt_font(), in);
    }
    case 4: {
        FontImplementation cells;
        return load_resource(cells, rt_font_implementation(), in);
    }
    case 5: {
        TrueTypeFont font;
        return load_resource(font, rt_true_type_font(), in);
    }
    case 6: {
        resource_manager::SegmentSizeResource segment("self");
        return load_resource(segment, resource_manager::rt_segment(), in);
    }
    case 7:
        return load_render_states(in);
    default:
        return load_sampler(in);
    }
}

constexpr uint8_t k_kinds = 9;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::NullGraphicsDevice device;
    static const NestedFiles nested(device);
    if (size < 1)
        return 0;
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    MemoryResourceWorld world(device, nested, file);
    std::istringstream in(file);
    try {
        load_kind(data[0] % k_kinds, in, device);
    } catch (const std::bad_alloc&) {
        __builtin_trap();  // a damaged count must not size an allocation
    } catch (const std::length_error&) {
        __builtin_trap();
    } catch (const orv::Exception&) {
    } catch (const std::exception&) {
    }
    return 0;
}
