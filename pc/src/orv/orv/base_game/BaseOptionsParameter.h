#pragma once
#include "orv/low_level_logic/TypeId.h"

#include <cstdint>
#include <string>

namespace orv::base_game {

// One setting of an options file, by key. Its value is public: callers change it directly, and the
// file writes the value's text at its next save.
class BaseOptionsParameter {
    ORV_TYPE_ID_DECLARE()

public:
    explicit BaseOptionsParameter(std::string name) : name(std::move(name)) {}
    virtual ~BaseOptionsParameter();

    virtual int32_t type_id() const = 0;
    // The value as the file stores it.
    virtual std::string to_text() const = 0;
    // Sets the value from the file's text; text that does not read gives the type's zero.
    virtual void from_text(const std::string& text) = 0;

    std::string name;
};

class OptionsFloatParameter : public BaseOptionsParameter {
    ORV_TYPE_ID_DECLARE()

public:
    OptionsFloatParameter(std::string name, float value) : BaseOptionsParameter(std::move(name)), value(value) {}

    int32_t type_id() const override { return static_type_id(); }
    // General notation with at most 6 significant digits ("0.5", "1", "1e+06").
    std::string to_text() const override;
    // atof of the text: "0.5x" reads 0.5, "x" reads 0.
    void from_text(const std::string& text) override;

    float value;
};

class OptionsBoolParameter : public BaseOptionsParameter {
    ORV_TYPE_ID_DECLARE()

public:
    OptionsBoolParameter(std::string name, bool value) : BaseOptionsParameter(std::move(name)), value(value) {}

    int32_t type_id() const override { return static_type_id(); }
    std::string to_text() const override { return value ? "true" : "false"; }
    // Only the exact text "true" is true ("True" and "1" are false).
    void from_text(const std::string& text) override { value = text == "true"; }

    bool value;
};

class OptionsStringParameter : public BaseOptionsParameter {
    ORV_TYPE_ID_DECLARE()

public:
    OptionsStringParameter(std::string name, std::string value)
        : BaseOptionsParameter(std::move(name)), value(std::move(value)) {}

    int32_t type_id() const override { return static_type_id(); }
    std::string to_text() const override { return value; }
    void from_text(const std::string& text) override { value = text; }

    std::string value;
};

}  // namespace orv::base_game
