/*
 * Checks that a font missing from the program's resources is built on first request, written to a
 * folder and read back on a later start. A request goes through the global fonts manager to the
 * resource contexts, whose shared stream manager also knows the built-fonts folder. A scripted
 * glyph backend stands in for real fonts and counts its lookups, which is how the tests tell
 * building from reading. Calling start() again plays a program restart: managers and caches are
 * new, while the folder, glyph list and backend stay. The managers and the backend are global, so
 * the fixture sets them up and takes them down around each test.
 */
#include "orv/base_game/FontsManager.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/file_system_pc/PCZipFileSystem.h"
#include "orv/graphics/Enumerations.h"
#include "orv/image/Image.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/BuiltFontFiles.h"
#include "orv/render_system/BuiltFontsStreamManager.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/render_system/TrueTypeFontResourceContext.h"
#include "orv/resource_manager/GameResourceStreamManager.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"

#include "platform/glyphs/ScriptedBackend.h"
#include "platform/kernel/Kernel.h"

#include "support/RecordingGraphicsDevice.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace orv::base_game {
namespace {

namespace fs = std::filesystem;
namespace glyphs = platform::glyphs;
using render_system::TrueTypeFont;
using resource_manager::ResourceID;

// Makes recording textures from the atlas pictures, as the texture context does: the picture's
// rows from the top, the texel's alpha the picture's.
class AtlasContext : public resource_manager::BaseResourceContext {
public:
    using BaseResourceContext::BaseResourceContext;

    // Decodes the PNG behind `id` and copies it whole into a new texture that later checks can
    // read texel by texel. Yields null when no stream can be opened.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(const ResourceID& id) override {
        const auto stream = stream_manager()->open_input_stream(id);
        if (!stream)
            return nullptr;
        image::Image picture;
        image::Image::load(*stream, image::ImageType::png, picture);
        auto texture = std::make_shared<test::RecordingTexture>(&m_device, id.name());
        texture->create(picture.width(), picture.height(), graphics::tf_a8r8g8b8);
        texture->lock(0, 0, picture.width(), picture.height(), graphics::lf_discard);
        // The source pitch is width * 4 because the picture holds four bytes per pixel in unpadded
        // rows.
        texture->write(picture.pixels().data(), 0, 0, picture.width() * 4, 0, 0, picture.width(),
                       picture.height());
        texture->unlock();
        // The id is set here, since the texture itself was given just the name, as its label.
        texture->set_id(id);
        return texture;
    }

private:
    test::RecordingGraphicsDevice m_device;
};

// The program's set-up for fonts: their roots in the archives ("zip://fonts"), here over a data
// folder without archives, so every font is missing there and the archives refuse to write it;
// built fonts go to a folder of the test's own. The face "blocks" draws every glyph as a solid
// block that fills its cell.
class FontsManagerTest : public testing::Test {
protected:
    // The order matters: the glyph list, backend, file systems and roots must all stand before
    // start() builds the managers on top of them.
    void SetUp() override {
        m_folder = test::temp_folder();
        fs::create_directories(m_folder / "data");
        m_built = m_folder / "built";
        m_glyph_list = m_folder / "base_ttf_glyphs.txt";
        // Two characters, so a font built from this list has exactly two glyphs.
        ASSERT_TRUE(render_system::write_glyph_list(m_glyph_list, L"Ag"));

        m_glyphs = std::make_shared<glyphs::ScriptedBackend>();
        glyphs::ScriptedFace face;
        // Gives blocks 10 pixels wide at size 12, the width the atlas test relies on.
        face.default_advance = 10.0f / 12.0f;
        m_glyphs->add_family("blocks", face);
        // The former backend is kept so that TearDown can put it back for other tests.
        m_previous_glyphs = glyphs::set_backend(m_glyphs);

        file_system::file_system_manager().register_file_system(
            L"file", std::make_shared<file_system_pc::PCFileSystem>());
        file_system::file_system_manager().register_file_system(
            L"zip", std::make_shared<file_system_pc::PCZipFileSystem>(wide(m_folder / "data") + L"/"));
        m_paths.set_root(render_system::rt_true_type_font(), L"zip://fonts");
        m_paths.set_root(render_system::rt_font_texture(), L"zip://fonts");
        start();
    }

    void TearDown() override {
        // The global managers are cleared first, so no global still points at this test's contexts
        // when the fixture goes away.
        render_system::set_fonts_manager(nullptr);
        resource_manager::set_resource_context_manager(nullptr);
        glyphs::set_backend(m_previous_glyphs);
    }

    // What the application does at start-up: fresh contexts with empty caches.
    void start() {
        // The stream manager for built fonts wraps the usual one and adds m_built. The inner one
        // is handed the address of m_paths, which therefore has to outlive it.
        auto streams = std::make_shared<render_system::BuiltFontsStreamManager>(
            std::make_shared<resource_manager::GameResourceStreamManager>(&m_paths), m_built);
        auto resources = std::make_shared<resource_manager::ResourceContextManager>(streams);
        // Both contexts share `streams`, so a font and its atlas are looked for in the same
        // places.
        resources->register_context(render_system::rt_true_type_font(),
                                    std::make_shared<render_system::TrueTypeFontResourceContext>(streams));
        resources->register_context(render_system::rt_font_texture(),
                                    std::make_shared<AtlasContext>(streams));
        // From here on requests reach the new contexts, and what earlier ones had cached is no
        // longer found through the manager.
        resource_manager::set_resource_context_manager(resources);
        m_fonts = std::make_shared<FontsManager>(nullptr, file_system::Url(L"file://" + wide(m_glyph_list)));
        render_system::set_fonts_manager(m_fonts);
    }

    static std::wstring wide(const fs::path& path) { return platform::kernel::wide_from_utf8(path.string()); }

    // These paths stay the same across start(), which is what lets a second start find the first
    // one's files.
    fs::path m_folder;
    fs::path m_built;
    fs::path m_glyph_list;
    // Declared before m_fonts and so destroyed after it.
    resource_manager::ResourcePathManager m_paths;
    std::shared_ptr<glyphs::ScriptedBackend> m_glyphs;
    std::shared_ptr<glyphs::Backend> m_previous_glyphs;
    std::shared_ptr<FontsManager> m_fonts;
};

TEST_F(FontsManagerTest, BuildsAMissingFontOnceAndASecondStartReadsIt) {
    // Style 2 shows up as `bold` in the names of the files written for this size.
    const std::shared_ptr<TrueTypeFont> built = render_system::get_true_type_font("blocks", 12, 2);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->m_glyphs.size(), 2u);
    EXPECT_TRUE(fs::exists(m_built / "blocks_12_bold.ttfd"));
    EXPECT_TRUE(fs::exists(m_built / "blocks_12_bold.png"));
    // Taken after the build. The count must still be the same after the second start, which proves
    // that the font came from disk and not from the backend.
    const int lookups = m_glyphs->lookups();
    EXPECT_EQ(render_system::get_true_type_font("blocks", 12, 2), built);

    start();
    const std::shared_ptr<TrueTypeFont> read = render_system::get_true_type_font("blocks", 12, 2);
    ASSERT_NE(read, nullptr);
    // A different object shows that the cache really was new; otherwise the checks below would
    // compare the font with itself.
    EXPECT_NE(read, built);
    EXPECT_EQ(m_glyphs->lookups(), lookups);
    ASSERT_EQ(read->m_glyphs.size(), 2u);
    // A glyph's place in the atlas has to survive the round trip, or text would be drawn from the
    // wrong part of the picture.
    EXPECT_EQ(read->m_glyphs.at(L'g').m_texture_top_left, built->m_glyphs.at(L'g').m_texture_top_left);
    EXPECT_EQ(read->m_space_width, built->m_space_width);
    EXPECT_GT(read->stream_size(), 0);
}

// Each block fills its cell: drawn one pixel in from its box's corner, 10 wide and 12 high.
TEST_F(FontsManagerTest, TheAtlasTextureHasInkWhereTheGlyphBoxesSay) {
    const std::shared_ptr<TrueTypeFont> font = render_system::get_true_type_font("blocks", 12, 2);
    ASSERT_NE(font, nullptr);
    const auto atlas = std::dynamic_pointer_cast<test::RecordingTexture>(
        render_system::get_font_texture("blocks", 12, 2, 0));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->label(), "blocks_12_bold.png");
    ASSERT_EQ(atlas->width(), 64u);
    ASSERT_EQ(atlas->height(), 64u);

    for (const auto& [code, glyph] : font->m_glyphs) {
        SCOPED_TRACE(static_cast<int>(code));
        // Texture coordinates point at texel centres, as fractions of the 64-pixel atlas: 0.5 / 64
        // = 0.0078125 gives 0.0078125 * 64 - 0.5 = 0. Rounding absorbs the float error.
        const auto x = static_cast<uint32_t>(std::lround(glyph.m_texture_top_left.x * 64 - 0.5f));
        const auto y = static_cast<uint32_t>(std::lround(glyph.m_texture_top_left.y * 64 - 0.5f));
        // Ink runs from x + 1 to x + 10 and from y + 1 to y + 12. The first two checks take
        // opposite corners of the block, the next two the texels just past its right and lower
        // edges.
        EXPECT_EQ(atlas->texel(x + 1, y + 1)[3], 255);
        EXPECT_EQ(atlas->texel(x + 10, y + 12)[3], 255);
        EXPECT_EQ(atlas->texel(x + 11, y + 6)[3], 0);
        EXPECT_EQ(atlas->texel(x + 5, y + 13)[3], 0);
    }
    // A texel away from both glyphs, to rule out a picture that is solid throughout.
    EXPECT_EQ(atlas->texel(40, 40)[3], 0);
}

TEST_F(FontsManagerTest, AFontOnDiskIsNeverBuiltAgain) {
    fs::create_directories(m_built);
    // Baked from three characters while the glyph list has two, so the size of 3 checked below can
    // come just from this file.
    ASSERT_TRUE(render_system::bake_true_type_font(L"xyz", "blocks", 14, 1, m_built));
    // Read after baking, so that lookups made by the bake itself are not held against the request.
    const int lookups = m_glyphs->lookups();
    const std::shared_ptr<TrueTypeFont> font = render_system::get_true_type_font("blocks", 14, 1);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_glyphs.size(), 3u);
    EXPECT_EQ(m_glyphs->lookups(), lookups);
    EXPECT_NE(render_system::get_font_texture("blocks", 14, 1, 0), nullptr);
}

TEST_F(FontsManagerTest, AMissingGlyphListFailsWithoutWritingAFont) {
    // The manager already exists at this point, so the list is evidently needed at the time of the
    // build. The failure must come before either file is written.
    fs::remove(m_glyph_list);
    EXPECT_THROW(render_system::get_true_type_font("blocks", 12, 2), Exception);
    EXPECT_FALSE(fs::exists(m_built / "blocks_12_bold.ttfd"));
    EXPECT_FALSE(fs::exists(m_built / "blocks_12_bold.png"));
}

// The built-fonts folder cannot be made (a file stands in its place): the font still serves this
// run, but no font file is left that names an atlas that was never written.
TEST_F(FontsManagerTest, AFontWhoseAtlasCannotBeWrittenIsKeptOnlyForTheRun) {
    // Takes the folder's path before the first request, as a build would otherwise create the
    // folder there.
    test::write_file(m_built.string(), "not a folder");
    const std::shared_ptr<TrueTypeFont> font = render_system::get_true_type_font("blocks", 12, 2);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_glyphs.size(), 2u);
    // The same object comes back, so the font was cached although it could not be saved.
    EXPECT_EQ(render_system::get_true_type_font("blocks", 12, 2), font);
    EXPECT_TRUE(fs::is_regular_file(m_built));

    start();
    const int lookups = m_glyphs->lookups();
    ASSERT_NE(render_system::get_true_type_font("blocks", 12, 2), nullptr);
    // One more lookup means one more build: the new start has an empty cache and found nothing on
    // disk.
    EXPECT_EQ(m_glyphs->lookups(), lookups + 1);
}

}  // namespace
}  // namespace orv::base_game
