/*
 * Serves scripted font families whose glyphs are solid blocks, with advances and cell heights
 * computed from the face's numbers alone. Each successful look-up builds a new family holding its
 * own copy of the stored face, so adding the same name again replaces the face for later look-ups
 * and leaves families already handed out unchanged.
 */
#include "platform/glyphs/ScriptedBackend.h"

#include <cmath>

namespace platform::glyphs {

namespace {

class ScriptedFamily final : public FontFamily {
public:
    ScriptedFamily(std::string name, ScriptedFace face) : m_name(std::move(name)), m_face(std::move(face)) {}

    std::string name() const override { return m_name; }
    FamilyMetrics metrics(FontStyle) const override { return m_face.metrics; }

    float advance(wchar_t code, float em_size, FontStyle) const override {
        const auto found = m_face.advances.find(code);
        return (found != m_face.advances.end() ? found->second : m_face.default_advance) * em_size;
    }

    void draw(wchar_t code, float em_size, FontStyle style, float x, float baseline,
              GreyBitmap& target) const override {
        const float em_height = static_cast<float>(m_face.metrics.em_height);
        if (em_height <= 0.0f)
            return;
        // With em height 1000, ascent 800, descent 200, em size 10 and baseline 8, the block spans
        // 0 to 10 and inks rows 0 to 9. The far edges are exclusive, so blocks that share an edge
        // never ink the same column twice.
        const float top = baseline - static_cast<float>(m_face.metrics.cell_ascent) * em_size / em_height;
        const float bottom = baseline + static_cast<float>(m_face.metrics.cell_descent) * em_size / em_height;
        const float right = x + advance(code, em_size, style);
        // A pixel is inked when its centre lies inside the block.
        for (auto row = static_cast<int32_t>(std::ceil(top - 0.5f)); row + 0.5f < bottom; ++row)
            for (auto column = static_cast<int32_t>(std::ceil(x - 0.5f)); column + 0.5f < right; ++column)
                target.paint_white(column, row, 255);
    }

private:
    std::string m_name;
    ScriptedFace m_face;
};

}  // namespace

void ScriptedBackend::add_family(const std::string& name, ScriptedFace face) {
    m_faces[name] = std::move(face);
}

std::shared_ptr<const FontFamily> ScriptedBackend::find_family(const std::string& name) {
    // Counted before the search, so names that are not found count too.
    ++m_lookups;
    const auto found = m_faces.find(name);
    if (found == m_faces.end())
        return nullptr;
    return std::make_shared<ScriptedFamily>(found->first, found->second);
}

}  // namespace platform::glyphs
