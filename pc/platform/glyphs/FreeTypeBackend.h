#pragma once
#include "platform/glyphs/Glyphs.h"

namespace platform::glyphs {

// Families from the installed fonts: fontconfig picks the face files for a name (with its own
// substitutions, so "arial" and "courier" reach their metric-compatible faces, and any unknown
// name the default face); FreeType measures and draws the glyphs.
class FreeTypeBackend final : public Backend {
public:
    std::shared_ptr<const FontFamily> find_family(const std::string& name) override;
};

}  // namespace platform::glyphs
