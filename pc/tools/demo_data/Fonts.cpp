// The TrueType fonts the screens and levels ask the fonts manager for, baked ahead of time through
// the same builder the program uses for a missing font, and the glyph list they are built from.
//
// The baked ".ttfd" files and their ".png" atlases go into the archive "fonts" under the entry
// folder "fonts/": the path table roots both rt_true_type_font and rt_font_texture at
// "zip://fonts", and the built-fonts stream manager asks the archives first. The loose folder
// "data/fonts" is left to the program for fonts it has to build itself; only the glyph list,
// which the program reads from disk, is written there.
#include "orv/image/Image.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/BuiltFontFiles.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/render_system/TrueTypeFontBuilder.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"

namespace orv::demo_data {

namespace {

using render_system::font_flag_bold;
using render_system::font_flag_regular;

constexpr const char* k_archive = "fonts";

}  // namespace

// Every font the data names: face, pixel size and style flags exactly as the controls pass them
// to the fonts manager (text controls of the levels and set_font always pass bold).
const std::vector<DemoFont>& demo_fonts() {
    static const std::vector<DemoFont> fonts = {
        {"book antiqua", 26, font_flag_regular},  // cheat caption, profile names, the name field
        {"book antiqua", 20, font_flag_bold},     // time on a level's record badge
        {"book antiqua", 30, font_flag_bold},     // time in the record dialog
        {"impact", 24, font_flag_bold},           // ticket numbers
        {"arial", 24, font_flag_bold},            // items still to find
        {"courier", 15, font_flag_bold},          // item captions, longest names
        {"courier", 16, font_flag_bold},          // item captions, long names
        {"courier", 18, font_flag_bold},          // item captions, counts and chain lengths
    };
    return fonts;
}

void add_fonts(DataSet& data) {
    const std::wstring glyph_list = render_system::base_glyph_list();
    data.add_loose_file("fonts/base_ttf_glyphs.txt", render_system::glyph_list_file(glyph_list));

    for (const DemoFont& font : demo_fonts()) {
        render_system::BuiltTrueTypeFont built =
            render_system::build_true_type_font(glyph_list, font.face, font.size, font.flags);
        if (built.font->m_glyphs.empty())
            throw Exception(MessageFormat("the font {0} {1} has no glyphs", font.face, font.size));
        std::ostringstream atlas;
        if (image::Image::save(atlas, built.atlas) < 0)
            throw Exception(MessageFormat("the atlas of {0} {1} cannot be saved", font.face, font.size));
        data.add_archive_file(
            k_archive, "fonts/" + render_system::font_texture_file_name(font.face, font.size, font.flags),
            atlas.str());
        data.add_archive_file(
            k_archive, "fonts/" + render_system::true_type_font_file_name(font.face, font.size, font.flags),
            DataSet::saved(*built.font));
    }
}

}  // namespace orv::demo_data
