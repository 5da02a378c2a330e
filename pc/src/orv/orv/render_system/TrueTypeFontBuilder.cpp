#include "orv/render_system/TrueTypeFontBuilder.h"

#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system/ReplacingFileStream.h"
#include "orv/input_output/ucs2_conversion.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/resource_manager/BaseResourceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceID.h"

#include "platform/glyphs/Glyphs.h"
#include "platform/kernel/Kernel.h"

#include <cmath>
#include <istream>
#include <locale>
#include <vector>

namespace orv::render_system {

namespace glyphs = platform::glyphs;

namespace {

// The picture each glyph is drawn into before its pixels are copied to the atlas.
constexpr int32_t k_drawing_size = 300;
// Measuring layouts are never the limit.
const glyphs::RectF k_measuring_layout{0.0f, 0.0f, 100000.0f, 100000.0f};
// Advances are measured at a hundred times the size, for precision.
constexpr float k_measuring_scale = 100.0f;

glyphs::FontStyle style_of(uint32_t flags) {
    switch (flags) {
    case font_flag_bold:
        return glyphs::font_style_bold;
    case font_flag_italic:
        return glyphs::font_style_italic;
    case font_flag_bold | font_flag_italic:
        return glyphs::font_style_bold_italic;
    default:
        return glyphs::font_style_regular;
    }
}

struct Packing {
    image::Image atlas;
    std::vector<TrueTypeGlyph> records;  // one per character of the list
};

class Packer {
public:
    Packer(const std::wstring& list, const glyphs::Font& font, const glyphs::Font& measuring_font)
        : m_list(list),
          m_font(font),
          m_measuring_font(measuring_font),
          m_drawing(k_drawing_size, k_drawing_size) {}

    // Packs every character into a width x height atlas; false when they do not all fit.
    bool pack(int32_t width, int32_t height, Packing& packing) {
        packing.atlas = image::Image({width, height});
        packing.records.assign(m_list.size(), TrueTypeGlyph{});
        if (m_list.empty())
            return true;
        const float half_x = 0.5f / static_cast<float>(width);
        const float half_y = 0.5f / static_cast<float>(height);
        int32_t cursor_x = 1;
        int32_t cursor_y = 1;
        for (std::size_t index = 0; index < m_list.size(); ++index) {
            const std::wstring character(1, m_list[index]);
            m_drawing.clear(0);
            glyphs::draw_string(m_drawing, character, m_font, {1.0f, 1.0f});
            const float advance =
                glyphs::measure_character_ranges(character, m_measuring_font, k_measuring_layout, {{0, 1}})[0]
                    .width /
                k_measuring_scale;
            const glyphs::RectF box =
                glyphs::measure_character_ranges(character, m_font, k_measuring_layout, {{0, 1}})[0];

            // Room on the right for slanted glyphs that overhang their advance. The product is taken
            // in double precision: 0.15 rounded to a float is a hair above 0.15, which would give a
            // box 100 high 16 extra columns instead of 15.
            const auto box_width = static_cast<int32_t>(std::ceil(box.width) + std::ceil(box.height * 0.15));
            if (cursor_x + box_width > width - 1) {
                cursor_x = 1;
                cursor_y += static_cast<int32_t>(box.height + 2.0f);
            }
            if (static_cast<float>(cursor_y) + box.height + 2.0f > static_cast<float>(height))
                return false;

            copy_glyph(packing.atlas, box, box_width, cursor_x, cursor_y);

            TrueTypeGlyph& record = packing.records[index];
            record.m_texture_top_left = {static_cast<float>(cursor_x) / width + half_x,
                                         static_cast<float>(cursor_y) / height + half_y};
            record.m_texture_bottom_right = {static_cast<float>(cursor_x + box_width) / width + half_x,
                                             (static_cast<float>(cursor_y) + box.height) / height + half_y};
            record.m_size_on_texture = {static_cast<float>(box_width), std::ceil(box.height)};
            record.m_original_width = advance;
            cursor_x += box_width + 2;
        }
        return true;
    }

private:
    // The drawn box, one pixel larger on every side than the measured one, becomes white pixels
    // whose alpha is the drawn coverage. Atlas rows are stored bottom-up: the PNG writer writes
    // the last row first, so in the saved atlas the glyph's top row is at cursor_y.
    void copy_glyph(image::Image& atlas, const glyphs::RectF& box, int32_t box_width, int32_t cursor_x,
                    int32_t cursor_y) const {
        const auto source_x = static_cast<int32_t>(box.x);
        const auto source_y = static_cast<int32_t>(box.y);
        for (int32_t n = 0; static_cast<float>(n) < box.height + 2.0f; ++n) {
            const int32_t row = atlas.height() - 1 - cursor_y - n;
            for (int32_t i = 0; i <= box_width + 1; ++i) {
                const int32_t column = cursor_x + i;
                // A box that ends at the atlas's last column would write its margin into the
                // next row's first pixel; the margin is dropped there instead.
                if (column >= atlas.width() || row < 0)
                    continue;
                const uint32_t coverage = m_drawing.pixel(source_x + i, source_y + n);
                atlas.set_pixel((coverage << 24) | 0x00FFFFFFu, row, column);
            }
        }
    }

    const std::wstring& m_list;
    const glyphs::Font& m_font;
    const glyphs::Font& m_measuring_font;
    glyphs::GreyBitmap m_drawing;
};

constexpr int32_t k_atlas_sides[] = {64, 128, 256, 512, 1024};

}  // namespace

std::string font_texture_file_name(const std::string& name, int32_t size, uint32_t flags) {
    std::string file_name = true_type_font_file_name(name, size, flags);
    file_name.replace(file_name.size() - 5, 5, ".png");
    return file_name;
}

BuiltTrueTypeFont build_true_type_font(const std::wstring& glyph_list, const std::string& face_name,
                                       int32_t size, uint32_t flags) {
    const auto family = glyphs::find_family(face_name);
    const glyphs::FontStyle style = style_of(flags);
    const glyphs::Font font(family, static_cast<float>(size), style);
    const glyphs::Font measuring_font(family, static_cast<float>(size) * k_measuring_scale, style);

    BuiltTrueTypeFont built;
    built.font = std::make_shared<TrueTypeFont>();
    TrueTypeFont& result = *built.font;
    result.m_height = font.height();
    const glyphs::FamilyMetrics metrics = font.metrics();
    if (metrics.em_height > 0) {
        const float scale = font.em_size() / static_cast<float>(metrics.em_height);
        result.m_ascent = static_cast<float>(metrics.cell_ascent) * scale;
        result.m_descent = static_cast<float>(metrics.cell_descent) * scale;
        result.m_line_spacing = static_cast<float>(metrics.line_spacing) * scale;
    }
    const auto a_a =
        glyphs::measure_character_ranges(L"a a", measuring_font, k_measuring_layout, {{0, 1}, {2, 1}});
    result.m_space_width = (a_a[1].x - (a_a[0].x + a_a[0].width)) / k_measuring_scale;

    // Heights in the outer loop: of two sizes with equal areas the wider one is kept, and once a
    // size fits only strictly smaller areas are tried.
    Packer packer(glyph_list, font, measuring_font);
    int64_t best = 1024 * 1024 + 1;
    Packing kept;
    bool fitted = false;
    Packing attempt;
    for (const int32_t height : k_atlas_sides)
        for (const int32_t width : k_atlas_sides)
            if (int64_t{width} * height < best && packer.pack(width, height, attempt)) {
                best = int64_t{width} * height;
                kept = std::move(attempt);
                fitted = true;
            }

    if (fitted) {
        built.atlas = std::move(kept.atlas);
        for (std::size_t index = 0; index < glyph_list.size(); ++index)
            result.m_glyphs[glyph_list[index]] = kept.records[index];
    } else {
        built.atlas = image::Image({k_atlas_sides[0], k_atlas_sides[0]});
    }
    result.set_id(resource_manager::ResourceID(rt_true_type_font(),
                                               true_type_font_file_name(face_name, size, flags), 0));
    return built;
}

std::wstring read_glyph_list(std::wistream& in) {
    in.imbue(std::locale(in.getloc(), new input_output::unicode::ucs2_conversion));
    // The list is the file's byte size / 2 code units. A stray last byte makes the file buffer
    // throw ("incomplete character"); read through the stream, that only ends the reading.
    std::wstring list;
    for (wchar_t code; in.get(code);)
        list += code;
    return list;
}

file_system::Url glyph_list_url() {
    return file_system::Url(L"file://" + file_system::application_folder() +
                            L"data/fonts/base_ttf_glyphs.txt");
}

std::wstring read_glyph_list(const file_system::Url& url) {
    const std::shared_ptr<std::wistream> in = file_system::file_system_manager().open_wide_input_stream(url);
    if (!in)
        throw Exception(MessageFormat("the glyph list " + platform::kernel::utf8_from_wide(url.text()) +
                                      " cannot be opened"));
    return read_glyph_list(*in);
}

void rasterise_true_type_font(const std::wstring& glyph_list, const std::string& name,
                              platform::window::HWND /*window*/, int32_t size, uint32_t flags) {
    using resource_manager::ResourceID;
    BuiltTrueTypeFont built = build_true_type_font(glyph_list, name, size, flags);
    resource_manager::ResourceContextManager& resources = resource_manager::resource_context_manager();

    const ResourceID atlas_id(rt_font_texture(), font_texture_file_name(name, size, flags), 0);
    bool atlas_written = false;
    {
        // The stream goes before the font is saved: a replacing stream is in place only then.
        const std::shared_ptr<std::ostream> atlas = resources.stream_manager()->open_output_stream(atlas_id);
        atlas_written = atlas && image::Image::save(*atlas, built.atlas) >= 0 &&
                        file_system::finish_output_stream(*atlas);
        if (atlas && !atlas_written)
            atlas->setstate(std::ios::badbit);
    }

    const std::shared_ptr<resource_manager::BaseResourceContext> fonts =
        resources.find_context(built.font->resource_id());
    if (!fonts)
        return;
    if (atlas_written)
        fonts->save_resource(built.font);
    else
        fonts->cache_entry(built.font->resource_id(), built.font);
}

}  // namespace orv::render_system
