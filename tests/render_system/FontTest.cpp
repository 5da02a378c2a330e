/*
 * Writes a font, its cell table, its material and the effect below that to text in memory, and two
 * of the three tests check what comes back from it. The request test puts the four texts in an
 * archive folder and asks the world's resource manager for the font, whose saved form names its
 * material and cell table by id, so those are loaded from their own files. The size test runs a
 * single table through save and load without a world. The last test reads the saved text itself,
 * because its element names are the file format.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/Font.h"
#include "orv/render_system/FontImplementation.h"
#include "orv/render_system/Material.h"
#include "orv/resource_manager/ResourceContextManager.h"

#include "support/ArchiveTestSupport.h"
#include "support/ResourceWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo_data/DataSet.h"

namespace {

using namespace orv::render_system;
using orv::resource_manager::ResourceID;
using orv::test::ResourceWorld;

using orv::demo_data::DataSet;

// A font "serif.fnt" over the material "m.rm" and the cell table "serif.fimpl".
std::map<std::string, std::string> font_files() {
    // A new table already has 256 cells, so index 65 is in range and the other cells keep their
    // zeros.
    FontImplementation cells;
    cells.m_characters[65] = {{0.25f, 0.5f}, {0.375f, 0.625f}};
    cells.m_scale = {2.0f, 3.0f};
    cells.m_font_height = 16;

    // An effect without passes is enough, since nothing in these tests draws.
    Material material;
    material.m_effects["a"] = std::make_shared<Effect>();
    material.m_effects["a"]->set_id(ResourceID(rt_effect(), "a.fx", 0));

    // The font is saved without a device. The request test later finds the world's device in the
    // loaded copy, so it must be supplied on loading.
    Font font(nullptr);
    // This material carries nothing but an id, because a font saves its material's name and type
    // and not the contents.
    font.m_material_instance->m_material = std::make_shared<Material>();
    font.m_material_instance->m_material->set_id(ResourceID(rt_material(), "m.rm", 0));
    font.m_implementation = std::make_shared<FontImplementation>();
    font.m_implementation->set_id(ResourceID(rt_font_implementation(), "serif.fimpl", 0));
    font.m_space_interval = 5;
    // 1.5, like the fractions in the cell, is exact in binary, so the loaded values can be
    // compared with ==.
    font.m_horizontal_interval = 1.5f;

    return {{"fonts/serif.fnt", DataSet::saved(font)},
            {"fonts/serif.fimpl", DataSet::saved(cells)},
            {"materials/m.rm", DataSet::saved(material)},
            {"effects/a.fx", DataSet::saved(Effect())}};
}

TEST(FontTest, EveryRequestGetsItsOwnCopySharingTheCellTable) {
    ResourceWorld world(ResourceWorld::archive_folder(font_files()));
    const ResourceID id(rt_font(), "serif.fnt", 0);
    const auto first = world.manager().get_resource_as<Font>(id);
    const auto second = world.manager().get_resource_as<Font>(id);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // These compare pointers, not contents: two fonts, but one cell table and one material behind
    // them.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->m_implementation, second->m_implementation);
    EXPECT_EQ(first->m_material_instance->m_material, second->m_material_instance->m_material);
    // A shared context would let a change made through one font, such as a new colour, show in the
    // other.
    EXPECT_NE(first->m_material_instance->m_context, second->m_material_instance->m_context);
    EXPECT_EQ(first->m_primitive.device(), world.device.get());
    EXPECT_EQ(first->m_space_interval, 5);
    EXPECT_EQ(first->m_horizontal_interval, 1.5f);

    const FontImplementation& cells = *first->m_implementation;
    // Stops the test here on a short table, before cell 65 is read.
    ASSERT_EQ(cells.m_characters.size(), 256u);
    EXPECT_EQ(cells.m_characters[65], (FontCharacterDescription{{0.25f, 0.5f}, {0.375f, 0.625f}}));
    EXPECT_EQ(cells.m_scale, (orv::mathematics::Vector2<float>{2.0f, 3.0f}));
    EXPECT_EQ(cells.m_font_height, 16);
    EXPECT_THROW(world.manager().get_resource(ResourceID(rt_font(), "missing.fnt", 0)), orv::Exception);
}

// Text is drawn by indexing the cells with the character code, so a table of another size
// would be read past its end.
TEST(FontTest, CellTableWithoutOneCellPerCodeIsRefused) {
    // 255 and 257 lie on either side of the right size, so the check must be for exactly 256 and
    // not for a minimum.
    for (const std::size_t count : {0u, 255u, 257u}) {
        SCOPED_TRACE(count);
        FontImplementation cells;
        cells.m_characters.resize(count);
        // Saving does not check the size. It stands outside EXPECT_THROW, so an exception from it
        // would fail the test instead of passing for a refusal.
        std::istringstream in(DataSet::saved(cells));
        FontImplementation loaded;
        EXPECT_THROW(loaded.load(in), orv::Exception);
    }
}

TEST(FontTest, ANewCellTableHas256ZeroCellsAndTheFilesUseTheirNames) {
    const FontImplementation cells;
    ASSERT_EQ(cells.m_characters.size(), 256u);
    for (const FontCharacterDescription& cell : cells.m_characters)
        EXPECT_EQ(cell, FontCharacterDescription{});

    const std::map<std::string, std::string> files = font_files();
    const std::vector<std::string> font_paths = orv::test::xml_element_paths(files.at("fonts/serif.fnt"));
    // The whole list is compared, so a renamed, added or reordered element fails. Element names
    // can differ from the members: m_implementation is saved as impl_id.
    const std::vector<std::string> expected_font = {
        "boost_serialization",
        "boost_serialization/_this",
        "boost_serialization/_this/Base",
        "boost_serialization/_this/material_instance",
        "boost_serialization/_this/material_instance/material_id",
        "boost_serialization/_this/material_instance/material_id/m_name",
        "boost_serialization/_this/material_instance/material_id/m_type",
        "boost_serialization/_this/material_instance/material_id/m_type/m_name",
        "boost_serialization/_this/material_instance/context",
        "boost_serialization/_this/material_instance/context/channels",
        "boost_serialization/_this/impl_id",
        "boost_serialization/_this/impl_id/m_name",
        "boost_serialization/_this/impl_id/m_type",
        "boost_serialization/_this/impl_id/m_type/m_name",
        "boost_serialization/_this/m_space_interval",
        "boost_serialization/_this/m_horizontal_interval"};
    EXPECT_EQ(font_paths, expected_font);

    const std::string table = files.at("fonts/serif.fimpl");
    // Only chosen paths are looked up, in no set order, as a full list would repeat the item
    // elements for 256 cells.
    for (const char* path :
         {"boost_serialization/_this/Base", "boost_serialization/_this/m_characters/count",
          "boost_serialization/_this/m_characters/item/m_left_upper_corner/x",
          "boost_serialization/_this/m_characters/item/m_right_bottom_corner/y",
          "boost_serialization/_this/m_scale/x", "boost_serialization/_this/m_font_height"}) {
        SCOPED_TRACE(path);
        const std::vector<std::string> paths = orv::test::xml_element_paths(table);
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end());
    }
    EXPECT_EQ(orv::test::xml_element_text(table, "boost_serialization/_this/m_characters/count"), "256");
}

}  // namespace
