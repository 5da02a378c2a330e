#pragma once
#include "platform/glyphs/Glyphs.h"

namespace platform::glyphs {

// Families from the installed fonts: the faces the data names ("arial", "courier", "impact",
// "book antiqua") are pinned to files of the project's own font packages; for other names
// fontconfig picks the face files (with its own substitutions, any unknown name the default
// face). FreeType measures and draws the glyphs.
class FreeTypeBackend final : public Backend {
public:
    std::shared_ptr<const FontFamily> find_family(const std::string& name) override;
};

}  // namespace platform::glyphs
