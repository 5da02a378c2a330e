/*
 * Checks the data folder the build wrote, first by loading it through the resource classes and
 * then by generating it again and comparing bytes. The first test mounts the folder in a
 * ResourceWorld, loads two materials and an atlas, and renders one quad into a recording device,
 * whose call log is compared instead of a picture. The second writes the demo data over a
 * temporary folder seeded with stale files and expects an exact file list. The last takes a single
 * entry from a DataSet through the written files and back out of the resource manager. Each test
 * sets up its own world or folder, so their order does not matter.
 */
#include "orv/graphics/TextureResourceContext.h"
#include "orv/render_system/Material.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/RenderContext.h"
#include "orv/render_system/RenderParameters.h"
#include "orv/render_system/TextVertex.h"
#include "orv/resource_manager/SegmentSizeResource.h"

#include "support/RecordingGraphicsDevice.h"
#include "support/ResourceWorld.h"
#include "support/TempFiles.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BuildDataFolder.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"

namespace {

using orv::test::build_data_folder;

using namespace orv::render_system;
using orv::test::RecordingTexture;
using orv::test::ResourceWorld;

TEST(GeneratedDataTest, TheBuildsArchivesMountAndTheMaterialsDrawTheAtlasAlphaBlended) {
    const std::string data = build_data_folder();
    // The file name is appended directly, so build_data_folder() has to end in a slash. Stopping
    // here, with the path printed, tells a build that never wrote its data apart from a fault in
    // the loading below.
    ASSERT_TRUE(std::filesystem::exists(data + "engine.bzs.cache")) << data;
    ResourceWorld world(data);

    for (const char* name : {"ui_textured_2d.rm", "default_font.rm"}) {
        SCOPED_TRACE(name);
        const std::shared_ptr<Material> material = get_material(name, 0);
        // Must be an ASSERT: the next line dereferences begin(), which is undefined when there are
        // no effects.
        ASSERT_EQ(material->m_effects.size(), 1u);
        EXPECT_EQ(material->m_effects.begin()->second->m_passes.size(), 1u);
    }

    // The atlas: 256 x 256, as drawn (top row first), with the opaque black and the translucent
    // shade rectangles where the controls cut them, and nothing between the pieces.
    const auto atlas = orv::graphics::get_texture("user_interface.png", 0);
    // Also fatal on failure, since the checks that follow read through the pointer.
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->width(), 256u);
    EXPECT_EQ(atlas->height(), 256u);
    // An unchecked downcast: it holds only while the world's device is the recording one, whose
    // textures keep their texels in memory for reading back. The reference does not own the
    // texture, so `atlas` has to stay alive as long as `texels` is used.
    const auto& texels = static_cast<const RecordingTexture&>(*atlas);
    // A texel is four bytes with alpha last, which is why the checks below index [3]. An alpha of
    // 153 out of 255 is 0.6, the translucent shade; (10, 10) falls in a gap between pieces and
    // must be fully clear.
    EXPECT_EQ(texels.texel(239, 73), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(texels.texel(239, 54)[3], 153);
    EXPECT_EQ(texels.texel(10, 10)[3], 0);
    EXPECT_EQ(texels.texel(130, 1)[3], 255);  // the window frame's top-left corner

    // The atlas goes into texture slot 0, and the same 0 comes back as the second argument of the
    // expected set_texture call. The sampler states expected below are for that slot too.
    MaterialInstance instance;
    instance.m_material = get_material("ui_textured_2d.rm", 0);
    instance.m_context->textures[0] = atlas;
    // RenderContext takes a shared_ptr, but the world already owns the device. The empty deleter
    // lends it out; a default one would delete the device a second time. The world is declared
    // earlier and so outlives the context.
    RenderContext render_context(
        std::shared_ptr<orv::graphics::GraphicsDevice>(world.device.get(), [](auto*) {}));
    RenderParameters parameters;
    parameters.render_context = &render_context;
    parameters.flags = RenderParameters::k_frame_start;
    // Four corners and six indices make two triangles sharing the 0-2 diagonal. The vertex
    // contents do not matter here, as the log is checked for calls and not for positions. The 2
    // and the 4 in the final draw call match these triangle and vertex counts.
    orv::graphics::DynamicPrimitive<TextVertex> quad(world.device.get());
    quad.vertices.resize(4);
    quad.indices = {0, 1, 2, 0, 2, 3};
    // Loading the materials and the atlas may already have reached the device. Clearing the log
    // right before render() makes calls.begin() the first call of the draw, which the prefix
    // comparison below depends on.
    world.device->clear_log();
    instance.render(parameters, quad);

    const std::vector<std::string> calls = world.device->calls();
    // Compared element by element, so the order counts as well as the values: texture, sampler
    // states, then render states. The texture is named by its label, so binding a different one
    // would show up in the first entry.
    const std::vector<std::string> states = {
        "set_texture(" + texels.label() + ", 0)",
        "set_sampler_state(0, 0, 2)",  // adderss_u clamp
        "set_sampler_state(0, 1, 2)",  // adderss_v clamp
        "set_sampler_state(0, 3, 7)",  // linear filters, no mip filter
        "set_sampler_state(0, 4, 7)",
        "set_sampler_state(0, 5, 5)",
        "set_render_state(0, 0)",  // no depth test or writes
        "set_render_state(1, 0)",
        "set_render_state(3, 10)",  // no culling
        "set_render_state(5, 1)",   // source alpha over inverse source alpha
        "set_render_state(6, 17)",
        "set_render_state(7, 18)",
        "set_render_state(19, 1)",  // scissor test on: the renderer clips by scissor
        "set_render_state(20, 1)",  // then the material semantic's fixed-function states
    };
    // Fourteen states plus the three closing calls, so at least 17 entries. Without this guard a
    // short log would send begin() + states.size() past the end and make calls.size() - 3 wrap
    // around. Further calls between the two groups are allowed.
    ASSERT_GE(calls.size(), states.size() + 3);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + states.size()), states);
    // rfind with position 0 can only match at the very start, so this is a "starts with" test. The
    // arguments of the transformation are left open, and so is the text before ".bind()" on the
    // next line; only the order of the last three calls is fixed.
    EXPECT_EQ(calls[calls.size() - 3].rfind("set_view_transformation(", 0), 0u) << calls[calls.size() - 3];
    EXPECT_NE(calls[calls.size() - 2].find(".bind()"), std::string::npos) << calls[calls.size() - 2];
    EXPECT_EQ(calls.back(), "draw_indexed_user_primitive(0, 2, 4, 2081)");
}

TEST(GeneratedDataTest, WritingAgainGivesTheBuildsBytesAndDropsStaleArchives) {
    const std::string folder = orv::test::temp_folder();
    std::filesystem::create_directories(folder + "data");
    // Leftovers of an earlier run. The demo data has no "old" archive at all, while "en.bzs" does
    // exist but without a cache file. None of these three names is in the expected list below, so
    // any that survives the write fails the comparison.
    orv::test::write_file(folder + "data/old.bzs", "stale");
    orv::test::write_file(folder + "data/old.bzs.cache", "stale");
    orv::test::write_file(folder + "data/en.bzs.cache", "stale");  // "en" is written without an index
    // write() takes the program folder, not the data folder: the archives land in its "data/" and
    // config.dat directly in it, as the reads at the end of this test show.
    ASSERT_TRUE(orv::demo_data::build_demo_data().write(folder));

    std::vector<std::string> names;
    // Paths are taken relative to "data/" and in generic form, so they use forward slashes on
    // every platform and can be compared with the literals below.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "data"))
        if (entry.is_regular_file())
            names.push_back(std::filesystem::relative(entry.path(), folder + "data").generic_string());
    // Directory iteration has no defined order, hence the sort. It goes by character code, not by
    // number or dictionary: capitals precede small letters ("DNACell" before "add1_new") and
    // "cutscene19" precedes "cutscene2". New names have to be inserted into the list by the same
    // rule.
    std::sort(names.begin(), names.end());
    // One name per line, sorted: every content area that writes loose files adds its own lines.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "animations/DNACell",
                         "animations/DNAItem",
                         "animations/HOItem",
                         "animations/HOItemVisibility",
                         "animations/add1_new",
                         "animations/add2",
                         "animations/chain_ticket",
                         "animations/chapter_slot_1",
                         "animations/chapter_slot_2",
                         "animations/chapter_slot_3",
                         "animations/chapter_slot_4",
                         "animations/chapter_slot_5",
                         "animations/coast_chain",
                         "animations/coast_particles",
                         "animations/colombia1",
                         "animations/cutscene1",
                         "animations/cutscene10_1",
                         "animations/cutscene10_en",
                         "animations/cutscene11",
                         "animations/cutscene12",
                         "animations/cutscene13",
                         "animations/cutscene14",
                         "animations/cutscene15",
                         "animations/cutscene16",
                         "animations/cutscene17",
                         "animations/cutscene18",
                         "animations/cutscene19",
                         "animations/cutscene2",
                         "animations/cutscene20",
                         "animations/cutscene21",
                         "animations/cutscene22",
                         "animations/cutscene23",
                         "animations/cutscene24",
                         "animations/cutscene3",
                         "animations/cutscene4",
                         "animations/cutscene5",
                         "animations/cutscene6",
                         "animations/cutscene7",
                         "animations/cutscene8",
                         "animations/cutscene9",
                         "animations/diff_help_screen_0",
                         "animations/differences_hint",
                         "animations/dna_cell",
                         "animations/dna_effect_1",
                         "animations/dna_effect_2",
                         "animations/dna_effect_3",
                         "animations/dna_effect_4",
                         "animations/dna_help_screen_0",
                         "animations/fade_to_black",
                         "animations/fire_smoke",
                         "animations/flare1",
                         "animations/flare2",
                         "animations/flare3",
                         "animations/forest_chain",
                         "animations/forest_particles",
                         "animations/hint",
                         "animations/ho_generic_particles",
                         "animations/intro_new",
                         "animations/intro_new_1",
                         "animations/intro_new_2",
                         "animations/intro_new_3",
                         "animations/intro_new_4",
                         "animations/intro_new_5",
                         "animations/item_check",
                         "animations/knight_particles",
                         "animations/kodak_picture",
                         "animations/la_1",
                         "animations/level13_chain1",
                         "animations/level13_chain2",
                         "animations/level13_chain3",
                         "animations/level13_chain4",
                         "animations/level13_particles",
                         "animations/level4_monkey",
                         "animations/level4_monkey_particles",
                         "animations/level4_particles",
                         "animations/level_0_particles",
                         "animations/level_1_particles",
                         "animations/level_underwater",
                         "animations/level_underwater_chain",
                         "animations/level_village_mini_game",
                         "animations/loading_screen",
                         "animations/london_x2_particles",
                         "animations/main_menu_on_mouse_over",
                         "animations/malta_chain",
                         "animations/map_particle1",
                         "animations/menu_numbers",
                         "animations/new_main_menu_on_mouse_over",
                         "animations/photo_piece",
                         "animations/puzzles_help_screen_0",
                         "animations/puzzles_help_screen_1",
                         "animations/rays",
                         "animations/roza_vetrov",
                         "animations/scrollable_help_screen_0",
                         "animations/scrollable_help_screen_1",
                         "animations/scrollable_help_screen_2",
                         "animations/shadow_check",
                         "animations/ship",
                         "animations/shteker_ticket",
                         "animations/skip",
                         "animations/slide_up",
                         "animations/statue_particles_0",
                         "animations/statue_particles_1",
                         "animations/ticket",
                         "animations/watches_numbers",
                         "animations/wood",
                         "animations/yacht_minigame",
                         "animations/yacht_particles",
                         "cursors/default.cur",
                         "cursors/pointer.cur",
                         "cursors/wait.ani",
                         "en.bzs",
                         "en/resources/resources.dictionary",
                         "engine.bzs",
                         "engine.bzs.cache",
                         "fonts.bzs",
                         "fonts/base_ttf_glyphs.txt",
                         "sounds.bzs",
                     }));
    // Equal bytes require the generator to be deterministic. A time of day, or the iteration order
    // of an unordered container, finding its way into an archive would make this run differ from
    // the build's. The trace names the file that differs.
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(orv::test::read_file(folder + "data/" + name),
                  orv::test::read_file(build_data_folder() + name));
    }
    // Beside the program, outside "data/".
    EXPECT_EQ(orv::test::read_file(folder + "config.dat"), orv::test::read_file(build_data_folder() + "../config.dat"));
}

// Uses a DataSet with nothing but this entry, so the value cannot come from the regular demo data.
// It is checked from the reader's side: the written "data/" folder is mounted as a world of its
// own and the size is looked up by name.
TEST(GeneratedDataTest, SegmentSizesGoToTheEnglishArchive) {
    orv::demo_data::DataSet data;
    data.add_segment_size("menu", 1234);
    const std::string folder = orv::test::temp_folder();
    ASSERT_TRUE(data.write(folder));
    ResourceWorld world(folder + "data/");
    const auto segment = orv::resource_manager::get_segment_size("menu");
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->size(), 1234);
}

}  // namespace
