#include "orv/base_game/BaseOptionsParameter.h"

#include <cstdlib>
#include <sstream>

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(BaseOptionsParameter)
ORV_TYPE_ID_DEFINE(OptionsFloatParameter)
ORV_TYPE_ID_DEFINE(OptionsBoolParameter)
ORV_TYPE_ID_DEFINE(OptionsStringParameter)

BaseOptionsParameter::~BaseOptionsParameter() = default;

std::string OptionsFloatParameter::to_text() const {
    // The classic locale: the file's decimal point is "." whatever the user's locale says.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

void OptionsFloatParameter::from_text(const std::string& text) {
    value = static_cast<float>(std::atof(text.c_str()));
}

}  // namespace orv::base_game
