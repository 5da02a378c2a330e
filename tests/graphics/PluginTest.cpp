#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/graphics/PixelShader.h"
#include "orv/graphics/VertexShader.h"
#include "orv/graphics_dx8/CubeTexture.h"
#include "orv/graphics_dx8/Texture.h"
#include "orv/graphics_dx9/CubeTexture.h"
#include "orv/graphics_dx9/Texture.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/low_level_logic/TypeId.h"

#include "support/LoadedPlugin.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using orv::graphics::GraphicsDevice;
using orv::test::LoadedPlugin;
using orv::test::plugin_path;

// The names of the symbols a shared library defines and lets others bind to: global, weak or
// GNU-unique entries of its dynamic symbol table that are not undefined.
std::set<std::string> exported_symbols(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)));
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));  // whole file at once: it is large
    if (bytes.size() < sizeof(Elf64_Ehdr))
        return {"<not an ELF file>"};
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), bytes.data() + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    std::set<std::string> names;
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type != SHT_DYNSYM)
            continue;
        const char* strings = bytes.data() + sections[section.sh_link].sh_offset;
        for (std::size_t offset = 0; offset + sizeof(Elf64_Sym) <= section.sh_size;
             offset += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, bytes.data() + section.sh_offset + offset, sizeof symbol);
            const unsigned binding = ELF64_ST_BIND(symbol.st_info);
            if (symbol.st_shndx != SHN_UNDEF &&
                (binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE))
                names.insert(strings + symbol.st_name);
        }
    }
    return names;
}

class PluginTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PluginTest, ExportsOnlyTheFactory) {
    EXPECT_EQ(exported_symbols(plugin_path(GetParam())), std::set<std::string>{"orv_create_graphics_device"});
}

TEST_P(PluginTest, CreatesADeviceWithTheBaseDefaultsAndDestroysItThroughTheProgramsPointer) {
    LoadedPlugin plugin(GetParam());
    ASSERT_NE(plugin.handle(), nullptr) << dlerror();
    orv::graphics::GraphicsDeviceContext context;
    {
        std::shared_ptr<GraphicsDevice> device = plugin.create_device(&context);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->m_context, &context);
        EXPECT_EQ(device->m_parameters.width, 640u);
        EXPECT_EQ(device->m_parameters.height, 480u);
        EXPECT_EQ(device->m_clear_color, orv::image::Color4<float>(0, 0, 0, 1));
        EXPECT_TRUE(device->m_fixed_function);
        EXPECT_EQ(device->texture_size(3), 4u);  // slot 38 through the plug-in's table
        // A failure raised in the plug-in is the same Exception type the program catches.
        EXPECT_THROW(device->create_cube_texture()->on_save_texture(), orv::Exception);
    }  // the device dies here, while the plug-in is loaded
}

TEST_P(PluginTest, ObjectsMadeByThePluginAreFreedByItWhenTheProgramDropsThem) {
    LoadedPlugin plugin(GetParam());
    ASSERT_NE(plugin.handle(), nullptr) << dlerror();
    std::shared_ptr<GraphicsDevice> device = plugin.create_device(nullptr);
    ASSERT_NE(device, nullptr);

    std::shared_ptr<orv::graphics::BaseTexture> texture = device->create_texture();
    ASSERT_NE(texture, nullptr);
    texture->create(512, 256, orv::graphics::tf_a8r8g8b8);
    EXPECT_EQ(texture->width(), 512u);
    EXPECT_EQ(texture->device(), device.get());

    std::shared_ptr<orv::graphics::PixelShader> pixel = device->create_pixel_shader();
    std::shared_ptr<orv::graphics::VertexShader> vertex = device->create_vertex_shader();
    EXPECT_EQ(pixel->m_registers.size(), 224u);
    EXPECT_EQ(vertex->m_registers.size(), 256u);
    // The program's own copy of the object can take the shared pointer as any other.
    std::shared_ptr<orv::graphics::BaseShader> shared = pixel;
    pixel.reset();
    EXPECT_EQ(shared.use_count(), 1);
    shared.reset();
    texture.reset();
    vertex.reset();
    // Under AddressSanitizer a mismatched free or a leak of these objects would fail the run.
}

TEST_P(PluginTest, KeepsItsOwnRegistries) {
    LoadedPlugin plugin(GetParam());
    ASSERT_NE(plugin.handle(), nullptr) << dlerror();
    // The registries live in functions the plug-in keeps to itself.
    EXPECT_EQ(dlsym(plugin.handle(),
                    "_ZN3orv15low_level_logic7NamedId5id_ofERKNSt7__cxx1112basic_stringIcSt11"
                    "char_traitsIcESaIcEEE"),
              nullptr);
    EXPECT_EQ(dlsym(plugin.handle(),
                    "_ZN3orv15low_level_logic13class_type_idERKNSt7__cxx1112basic_stringIcSt11"
                    "char_traitsIcESaIcEEE"),
              nullptr);

    // The plug-in numbers its classes in its own fixed order: cube texture, pixel shader, vertex
    // shader, vertex buffer, index buffer, 2D texture...; the program's registry never hears of the
    // plug-in's classes.
    std::shared_ptr<GraphicsDevice> device = plugin.create_device(nullptr);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->create_cube_texture()->type_id(), 0);
    EXPECT_EQ(device->create_pixel_shader()->type_id(), 1);
    EXPECT_EQ(device->create_vertex_shader()->type_id(), 2);
    EXPECT_EQ(device->create_texture()->type_id(), 5);
    const std::vector<std::string> program_types = orv::low_level_logic::registered_type_names();
    for (const char* plugin_type : {typeid(orv::graphics_dx9::CubeTexture::TypeIdDummy).name(),
                                    typeid(orv::graphics_dx9::Texture::TypeIdDummy).name(),
                                    typeid(orv::graphics_dx8::CubeTexture::TypeIdDummy).name(),
                                    typeid(orv::graphics_dx8::Texture::TypeIdDummy).name()})
        EXPECT_EQ(std::count(program_types.begin(), program_types.end(), plugin_type), 0) << plugin_type;
}

INSTANTIATE_TEST_SUITE_P(Plugins, PluginTest, ::testing::Values("orv_dx_9", "orv_dx_8"));

}  // namespace
