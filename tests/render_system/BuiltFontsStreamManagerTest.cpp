/*
 * Checks how font files and their atlases are routed between an inner stream manager and a folder
 * on disk, and how glyph lists are stored. The fixture puts a BuiltFontsStreamManager over an
 * in-memory manager: writes of the two font types land in the folder, reads try the inner manager
 * first and the folder second, and a texture of another type goes to the inner manager alone. The
 * glyph list case writes a file by path and reads it back through a file URL, after registering a
 * file system for that scheme.
 */
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/BuiltFontFiles.h"
#include "orv/render_system/BuiltFontsStreamManager.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/render_system/TrueTypeFontBuilder.h"

#include "platform/kernel/Kernel.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace orv::render_system {
namespace {

namespace fs = std::filesystem;
using resource_manager::ResourceID;

// Files in memory by name, of any type; output streams only where `writable` says.
class MemoryStreams : public resource_manager::BaseResourceStreamManager {
public:
    std::map<std::string, std::string> files;
    // Names given to open_output_stream, in call order. Tests read it to tell whether a write
    // reached this manager or was kept by the one around it.
    std::vector<std::string> written;

    std::shared_ptr<std::istream> open_input_stream(const ResourceID& id) override {
        const auto file = files.find(id.name());
        if (file == files.end())
            return nullptr;
        return std::make_shared<std::istringstream>(file->second);
    }
    std::shared_ptr<std::ostream> open_output_stream(const ResourceID& id) override {
        written.push_back(id.name());
        // The text goes nowhere: `files` is not updated, so what is written here cannot be read
        // back.
        return std::make_shared<std::ostringstream>();
    }
    std::shared_ptr<std::wistream> open_wide_input_stream(const ResourceID&) override { return nullptr; }
    std::shared_ptr<std::wostream> open_wide_output_stream(const ResourceID&) override { return nullptr; }
    file_system::Url resource_url(const ResourceID& id) override {
        return file_system::Url(L"memory://" + platform::kernel::wide_from_utf8(id.name()));
    }
    file_system::Url type_root_url(const low_level_logic::NamedId&) override {
        return file_system::Url(L"memory://");
    }
    bool last_write_time(const ResourceID&, int64_t&) override { return false; }
};

std::string read_all(std::istream& in) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BuiltFontsStreamManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder is only named here, not created. The writing case relies on the manager to
        // make it, while cases that place files by hand create it first.
        m_folder = fs::path(test::temp_folder()) / "fonts";
        m_inner = std::make_shared<MemoryStreams>();
        m_streams = std::make_shared<BuiltFontsStreamManager>(m_inner, m_folder);
    }

    static ResourceID font(const std::string& name) { return ResourceID(rt_true_type_font(), name, 0); }
    static ResourceID atlas(const std::string& name) { return ResourceID(rt_font_texture(), name, 0); }

    fs::path m_folder;
    std::shared_ptr<MemoryStreams> m_inner;
    std::shared_ptr<BuiltFontsStreamManager> m_streams;
};

TEST_F(BuiltFontsStreamManagerTest, WritesFontsToItsFolderAndReadsThemWhenTheArchivesLackThem) {
    for (const ResourceID& id : {font("serif_14_bold.ttfd"), atlas("serif_14_bold.png")}) {
        SCOPED_TRACE(id.name());
        {
            // The inner block drops the stream before the file is read: text still in its buffer
            // would be missing on disk.
            const auto out = m_streams->open_output_stream(id);
            ASSERT_NE(out, nullptr);
            *out << "built " << id.name();
        }
        EXPECT_EQ(test::read_file((m_folder / id.name()).string()), "built " + id.name());
        const auto in = m_streams->open_input_stream(id);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(read_all(*in), "built " + id.name());
        int64_t time = 0;
        // The in-memory manager reports no time for anything, so this one has to come from the
        // file in the folder.
        EXPECT_TRUE(m_streams->last_write_time(id, time));
        EXPECT_GT(time, 1600000000);
    }
    EXPECT_TRUE(m_inner->written.empty());
    EXPECT_EQ(m_streams->open_input_stream(font("missing.ttfd")), nullptr);
}

TEST_F(BuiltFontsStreamManagerTest, TheArchivesComeFirstAndOtherTypesPassThrough) {
    fs::create_directories(m_folder);
    test::write_file((m_folder / "serif_14_bold.ttfd").string(), "built");
    test::write_file((m_folder / "wall.png").string(), "on disk");
    // The same name now exists in both places with different contents, so the text read tells
    // which source won.
    m_inner->files["serif_14_bold.ttfd"] = "archived";
    const auto in = m_streams->open_input_stream(font("serif_14_bold.ttfd"));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(read_all(*in), "archived");

    const ResourceID texture(low_level_logic::NamedId("rt_texture"), "wall.png", 0);
    // wall.png does lie in the folder, yet a texture is not looked up there: the null is the inner
    // manager's answer.
    EXPECT_EQ(m_streams->open_input_stream(texture), nullptr);
    EXPECT_NE(m_streams->open_output_stream(texture), nullptr);
    EXPECT_EQ(m_inner->written, std::vector<std::string>{"wall.png"});
    EXPECT_EQ(m_streams->resource_url(font("a.ttfd")).text(), L"memory://a.ttfd");
}

TEST_F(BuiltFontsStreamManagerTest, NamesThatWouldLeaveTheFolderGetNoStream) {
    fs::create_directories(m_folder / "sub");
    test::write_file((m_folder / "sub" / "x.ttfd").string(), "inside");
    // sub/x.ttfd names a file that exists, so a null stream for it shows that the name is refused
    // and not merely missing. The backslash is refused as well, even where the platform takes it
    // as an ordinary character.
    for (const std::string name : {"../x.ttfd", "sub/x.ttfd", "sub\\x.ttfd", "..", ".", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_streams->open_input_stream(font(name)), nullptr);
        EXPECT_EQ(m_streams->open_output_stream(atlas(name)), nullptr);
    }
    EXPECT_FALSE(fs::exists(m_folder.parent_path() / "x.ttfd"));
}

// Code units beyond Latin-1 and a byte-order-mark-like first character survive the round trip.
TEST(GlyphListTest, WritesAndReadsSixteenBitLittleEndianCodeUnits) {
    file_system::file_system_manager().register_file_system(L"file",
                                                            std::make_shared<file_system_pc::PCFileSystem>());
    const fs::path path = fs::path(test::temp_folder()) / "base_ttf_glyphs.txt";
    // The literal is split because \x takes every hex digit that follows, and the A would become
    // part of \xFEFF. The zero is added as a character because a string built from a plain literal
    // stops at the first zero.
    const std::wstring list = std::wstring(
                                  L"\xFEFF"
                                  L"A\x20AC") +
                              L'\0' + L"z";
    ASSERT_TRUE(write_glyph_list(path, list));
    // Five units of two bytes, low byte first: 0x20AC is stored as AC 20. The length 10 is given
    // because the text contains zero bytes.
    EXPECT_EQ(test::read_file(path.string()), std::string("\xFF\xFE"
                                                          "A\0\xAC\x20\0\0z\0",
                                                          10));
    EXPECT_EQ(read_glyph_list(file_system::Url(L"file://" + platform::kernel::wide_from_utf8(path.string()))),
              list);

    EXPECT_THROW(
        read_glyph_list(file_system::Url(
            L"file://" + platform::kernel::wide_from_utf8((path.parent_path() / "missing.txt").string()))),
        Exception);
    const std::wstring base = base_glyph_list();
    EXPECT_NE(base.find(L'g'), std::wstring::npos);
    EXPECT_NE(base.find(L'\x2019'), std::wstring::npos);
    EXPECT_EQ(base.find(L'\x7F'), std::wstring::npos);
}

}  // namespace
}  // namespace orv::render_system
