#pragma once
#include "platform/glyphs/Glyphs.h"

#include <map>
#include <string>

namespace platform::glyphs {

// A made-up face for tests: chosen metrics and advances, and glyphs drawn as solid blocks that
// fill the character's cell (its advance wide, from the top of the cell ascent to the bottom of
// the cell descent), so where a glyph lands can be checked exactly.
struct ScriptedFace {
    FamilyMetrics metrics{1000, 800, 200, 1000};
    float default_advance = 0.5f;       // in ems
    std::map<wchar_t, float> advances;  // in ems, for the codes that differ
};

// For tests: serves only the families added to it (any other name finds nothing, as on a system
// without fonts) and counts the look-ups.
class ScriptedBackend final : public Backend {
public:
    void add_family(const std::string& name, ScriptedFace face);
    std::shared_ptr<const FontFamily> find_family(const std::string& name) override;

    int lookups() const { return m_lookups; }

private:
    std::map<std::string, ScriptedFace> m_faces;
    int m_lookups = 0;
};

}  // namespace platform::glyphs
