#pragma once
#include "orv/low_level_logic/NamedId.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/render_system/TrueTypeGlyph.h"
#include "orv/resource_manager/BaseResource.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace orv::render_system {

// The resource type of TrueType fonts, "rt_true_type_font".
const low_level_logic::NamedId& rt_true_type_font();

// Style flags of a font request; they may be combined.
enum FontStyleFlags : uint32_t {
    font_flag_regular = 1,
    font_flag_bold = 2,
    font_flag_italic = 4,
};

// The file name of a font resource: name, "_", size, then "_regular", "_bold", "_italic" for each
// flag set (in this order), then ".ttfd"; ("serif", 14, 2) gives "serif_14_bold.ttfd".
std::string true_type_font_file_name(const std::string& name, int32_t size, uint32_t flags);

// One face at one pixel size and style: the line metrics and, for every character it covers
// (keyed by UTF-16 code unit), its glyph in the atlas texture. Stored as an XML archive (".ttfd").
class TrueTypeFont : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override { return static_type_id(); }
    void load(std::istream& in) override;
    void save(std::ostream& out) const override;

    // The width of `text` on one line: the space width for each space, the glyph's advance for
    // every other character, and the advance of the first glyph (smallest code) for a character
    // the font lacks. Summed in single precision from left to right.
    float text_width(const std::wstring& text) const;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("Base",
                                                boost::serialization::base_object<BaseResource>(*this));
        archive& boost::serialization::make_nvp("m_glyphs", m_glyphs);
        archive& boost::serialization::make_nvp("m_height", m_height);
        archive& boost::serialization::make_nvp("m_ascent", m_ascent);
        archive& boost::serialization::make_nvp("m_descent", m_descent);
        archive& boost::serialization::make_nvp("m_line_spacing", m_line_spacing);
        archive& boost::serialization::make_nvp("m_space_width", m_space_width);
    }

    std::map<wchar_t, TrueTypeGlyph> m_glyphs;
    float m_height = 0.0f;        // pixels, as the rasteriser reported it
    float m_ascent = 0.0f;        // pixels above the baseline
    float m_descent = 0.0f;       // pixels below the baseline
    float m_line_spacing = 0.0f;  // pixels from line to line
    float m_space_width = 0.0f;   // the advance of a space in pixels
};

}  // namespace orv::render_system
