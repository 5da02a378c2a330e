#include "platform/glyphs/FreeTypeBackend.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

#include <array>
#include <cctype>
#include <cmath>
#include <mutex>
#include <optional>

namespace platform::glyphs {

namespace {

// The faces the data names, pinned to font files of the packages the project installs
// (fonts-liberation, fonts-dejavu-core and fonts-dejavu-extra): fontconfig would pick whatever
// installed face claims the name, so baked fonts and fonts built at run time would change with
// the fonts of the machine. Styles in FontStyle order: regular, bold, italic, bold italic.
struct PinnedFamily {
    const char* requested;  // lower case
    const char* name;
    std::array<const char*, 4> files;
};

constexpr const char* k_font_folder = "/usr/share/fonts/truetype/";

constexpr std::array<const char*, 4> k_serif_files = {
    "dejavu/DejaVuSerif.ttf", "dejavu/DejaVuSerif-Bold.ttf", "dejavu/DejaVuSerif-Italic.ttf",
    "dejavu/DejaVuSerif-BoldItalic.ttf"};

const PinnedFamily k_pinned_families[] = {
    {"arial",
     "Liberation Sans",
     {"liberation/LiberationSans-Regular.ttf", "liberation/LiberationSans-Bold.ttf",
      "liberation/LiberationSans-Italic.ttf", "liberation/LiberationSans-BoldItalic.ttf"}},
    {"courier",
     "Liberation Mono",
     {"liberation/LiberationMono-Regular.ttf", "liberation/LiberationMono-Bold.ttf",
      "liberation/LiberationMono-Italic.ttf", "liberation/LiberationMono-BoldItalic.ttf"}},
    {"impact",
     "DejaVu Sans Condensed",
     {"dejavu/DejaVuSansCondensed.ttf", "dejavu/DejaVuSansCondensed-Bold.ttf",
      "dejavu/DejaVuSansCondensed-Oblique.ttf", "dejavu/DejaVuSansCondensed-BoldOblique.ttf"}},
    {"book antiqua", "DejaVu Serif", k_serif_files},
    {"palatino linotype", "DejaVu Serif", k_serif_files},
};

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// fontconfig's configuration is shared by the process; its calls are serialised here.
std::mutex& fontconfig_lock() {
    static std::mutex lock;
    return lock;
}

struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;
    bool embolden = false;  // the face has no bold of its own: thicken the outlines
    bool slant = false;     // the face has no italic of its own: slant the outlines
};

// Loads fontconfig's configuration on first use and releases it when the process ends.
bool fontconfig_ready() {
    struct Session {
        bool ready = FcInit() != FcFalse;
        ~Session() {
            if (ready)
                FcFini();
        }
    };
    static Session session;
    return session.ready;
}

std::optional<FaceFile> match_face(const std::string& family_list, FontStyle style) {
    std::lock_guard guard(fontconfig_lock());
    if (!fontconfig_ready())
        return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family_list.c_str()));
    if (!pattern)
        return std::nullopt;
    const bool bold = style == font_style_bold || style == font_style_bold_italic;
    const bool italic = style == font_style_italic || style == font_style_bold_italic;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;

    std::optional<FaceFile> face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        face.emplace();
        face->path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
            face->family = reinterpret_cast<const char*>(family);
        FcBool embolden = FcFalse;
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        face->embolden = embolden || (bold && weight < FC_WEIGHT_DEMIBOLD);
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        face->slant = italic && slant == FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return face;
}

class FreeTypeFamily final : public FontFamily {
public:
    ~FreeTypeFamily() override {
        close_styles();
        if (m_library)
            FT_Done_FreeType(m_library);
    }

    // Null when FreeType cannot start or no face of the family opens.
    static std::shared_ptr<const FontFamily> open(const std::string& requested) {
        auto family = std::shared_ptr<FreeTypeFamily>(new FreeTypeFamily);
        if (FT_Init_FreeType(&family->m_library) != 0) {
            family->m_library = nullptr;
            return nullptr;
        }
        // Other names go to fontconfig, and so do pinned ones whose files are missing, under the
        // name of the pinned face.
        std::string family_list = requested;
        const std::string lower = lower_case(requested);
        for (const PinnedFamily& pinned : k_pinned_families)
            if (lower == pinned.requested) {
                if (family->open_pinned(pinned))
                    return family;
                family_list = pinned.name;
            }
        const std::optional<FaceFile> regular = match_face(family_list, font_style_regular);
        if (!regular || !family->open_style(font_style_regular, *regular))
            return nullptr;
        family->m_name = regular->family;
        // The other styles come from the family fontconfig chose, so they all look alike.
        for (const FontStyle style : {font_style_bold, font_style_italic, font_style_bold_italic}) {
            const std::optional<FaceFile> face = match_face(regular->family, style);
            if (!face || !family->open_style(style, *face))
                family->open_style(style, {regular->path, regular->index, regular->family,
                                           style != font_style_italic, style != font_style_bold});
        }
        return family;
    }

    std::string name() const override { return m_name; }

    FamilyMetrics metrics(FontStyle style) const override { return this->style(style).metrics; }

    float advance(wchar_t code, float em_size, FontStyle style_id) const override {
        const Style& style = this->style(style_id);
        if (!style.face || style.metrics.em_height <= 0)
            return 0.0f;
        FT_Fixed units = 0;
        if (FT_Get_Advance(style.face, FT_Get_Char_Index(style.face, static_cast<FT_ULong>(code)),
                           FT_LOAD_NO_SCALE, &units) != 0)
            return 0.0f;
        float advance = static_cast<float>(units) * em_size / static_cast<float>(style.metrics.em_height);
        if (style.file.embolden)
            advance += embolden_strength(em_size);
        return advance;
    }

    void draw(wchar_t code, float em_size, FontStyle style_id, float x, float baseline,
              GreyBitmap& target) const override {
        const Style& style = this->style(style_id);
        FT_Face face = style.face;
        if (!face || em_size <= 0.0f || em_size > k_largest_drawn_em)
            return;
        if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em_size * 64.0f)), 72, 72) != 0)
            return;
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            return;
        FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
            return;
        if (style.file.slant)
            FT_GlyphSlot_Oblique(slot);
        if (style.file.embolden)
            FT_Outline_Embolden(&slot->outline,
                                static_cast<FT_Pos>(std::lround(embolden_strength(em_size) * 64)));
        // Whole pixels go into the blit position, the fraction into the outline, so glyphs placed
        // at fractional pens keep their shape.
        const float left = std::floor(x);
        const float top = std::floor(baseline);
        FT_Outline_Translate(&slot->outline, static_cast<FT_Pos>(std::lround((x - left) * 64.0f)),
                             -static_cast<FT_Pos>(std::lround((baseline - top) * 64.0f)));
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256)
            return;
        const int32_t origin_x = static_cast<int32_t>(left) + slot->bitmap_left;
        const int32_t origin_y = static_cast<int32_t>(top) - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* line = bitmap.pitch >= 0
                                            ? bitmap.buffer + row * bitmap.pitch
                                            : bitmap.buffer + (bitmap.rows - 1 - row) * -bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column)
                target.paint_white(origin_x + static_cast<int32_t>(column),
                                   origin_y + static_cast<int32_t>(row), line[column]);
        }
    }

private:
    // Drawing larger glyphs than this is only asked for by mistake; measuring has no limit.
    static constexpr float k_largest_drawn_em = 4096.0f;

    struct Style {
        FaceFile file;
        FT_Face face = nullptr;
        FamilyMetrics metrics;
    };

    FreeTypeFamily() = default;

    static float embolden_strength(float em_size) { return em_size / 24.0f; }

    const Style& style(FontStyle style) const {
        const auto index = static_cast<std::size_t>(style);
        return m_styles[index < m_styles.size() ? index : 0];
    }

    // False, with no style left open, unless every file of `pinned` opens.
    bool open_pinned(const PinnedFamily& pinned) {
        for (const FontStyle style : {font_style_regular, font_style_bold, font_style_italic, font_style_bold_italic}) {
            const std::string path = std::string(k_font_folder) + pinned.files[static_cast<std::size_t>(style)];
            if (!open_style(style, {path, 0, pinned.name, false, false})) {
                close_styles();
                return false;
            }
        }
        m_name = pinned.name;
        return true;
    }

    void close_styles() {
        for (Style& style : m_styles) {
            if (style.face)
                FT_Done_Face(style.face);
            style = Style{};
        }
    }

    bool open_style(FontStyle style_id, const FaceFile& file) {
        Style& style = m_styles[static_cast<std::size_t>(style_id)];
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, file.path.c_str(), file.index, &face) != 0)
            return false;
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
            FT_Done_Face(face);
            return false;
        }
        style.file = file;
        style.face = face;
        style.metrics = face_metrics(face);
        return true;
    }

    // The cell is the face's clipping box for the platform's text engine (the OS/2 "win" values),
    // which every glyph of the face stays inside; faces without them use the horizontal header.
    static FamilyMetrics face_metrics(FT_Face face) {
        FamilyMetrics metrics;
        metrics.em_height = face->units_per_EM;
        metrics.cell_ascent = face->ascender;
        metrics.cell_descent = -face->descender;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
            metrics.cell_ascent = os2->usWinAscent;
            metrics.cell_descent = os2->usWinDescent;
        }
        metrics.line_spacing = std::max<int32_t>(face->height, metrics.cell_ascent + metrics.cell_descent);
        return metrics;
    }

    FT_Library m_library = nullptr;
    std::array<Style, 4> m_styles;
    std::string m_name;
};

}  // namespace

std::shared_ptr<const FontFamily> FreeTypeBackend::find_family(const std::string& name) {
    return FreeTypeFamily::open(name);
}

}  // namespace platform::glyphs
