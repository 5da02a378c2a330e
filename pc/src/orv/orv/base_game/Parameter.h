#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/VectorLoader.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {

// A node of a saved-state tree: a name, a value as text and named children in insertion order
// (names need not be unique). Levels write and read these trees through ParameterStack and
// ParameterScope; the saved game keeps them through base pointers, hence the export key.
class Parameter {
    ORV_TYPE_ID_DECLARE()

public:
    Parameter() = default;
    explicit Parameter(std::string name);
    Parameter(std::string name, std::string value);
    // Without it a string literal would pick the bool constructor.
    Parameter(std::string name, const char* value);
    Parameter(std::string name, bool value);
    Parameter(std::string name, float value);
    Parameter(std::string name, int32_t value);
    virtual ~Parameter() = default;

    virtual int32_t type_id() const { return static_type_id(); }

    // The value texts: "true"/"false"; a float as a stream prints a double by default (six
    // significant digits, exponent form for very large or small values: "0.1", "1e+06");
    // an integer in decimal.
    static std::string to_text(bool value);
    static std::string to_text(float value);
    static std::string to_text(int32_t value);

    const std::string& name() const { return m_name; }
    const std::string& value() const { return m_value; }
    std::vector<std::shared_ptr<Parameter>>& parameters() { return m_parameters; }
    const std::vector<std::shared_ptr<Parameter>>& parameters() const { return m_parameters; }

    // The first child named `name`, or an empty pointer.
    std::shared_ptr<Parameter> find_child(const std::string& name) const;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("m_name", m_name);
        archive << boost::serialization::make_nvp("m_value", m_value);
        archive << boost::serialization::make_nvp("m_parameters", m_parameters);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        archive >> boost::serialization::make_nvp("m_name", m_name);
        archive >> boost::serialization::make_nvp("m_value", m_value);
        resource_manager::load_vector(archive, "m_parameters", m_parameters);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    std::string m_name;
    std::string m_value;
    std::vector<std::shared_ptr<Parameter>> m_parameters;
};

}  // namespace orv::base_game

// The registration behind the key is in Parameter.cpp; the engine is a shared library, so it
// runs whenever the engine is loaded, before any archive is read.
BOOST_CLASS_EXPORT_KEY2(orv::base_game::Parameter, "orv::base_game::Parameter")
