#include "orv/base_game/Parameter.h"

// The archive types must be known before the export is implemented, so that loading and saving
// a Parameter through a base pointer is registered for each of them.
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>

#include <locale>
#include <sstream>

BOOST_CLASS_EXPORT_IMPLEMENT(orv::base_game::Parameter)

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(Parameter)

Parameter::Parameter(std::string name) : m_name(std::move(name)) {}

Parameter::Parameter(std::string name, std::string value)
    : m_name(std::move(name)), m_value(std::move(value)) {}

Parameter::Parameter(std::string name, const char* value) : Parameter(std::move(name), std::string(value)) {}

Parameter::Parameter(std::string name, bool value) : Parameter(std::move(name), to_text(value)) {}

Parameter::Parameter(std::string name, float value) : Parameter(std::move(name), to_text(value)) {}

Parameter::Parameter(std::string name, int32_t value) : Parameter(std::move(name), to_text(value)) {}

std::string Parameter::to_text(bool value) {
    return value ? "true" : "false";
}

std::string Parameter::to_text(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());  // a decimal point whatever the program's locale
    text << static_cast<double>(value);
    return text.str();
}

std::string Parameter::to_text(int32_t value) {
    return std::to_string(value);
}

std::shared_ptr<Parameter> Parameter::find_child(const std::string& name) const {
    for (const std::shared_ptr<Parameter>& child : m_parameters)
        if (child && child->m_name == name)
            return child;
    return {};
}

}  // namespace orv::base_game
