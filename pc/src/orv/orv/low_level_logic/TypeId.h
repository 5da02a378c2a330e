#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace orv::low_level_logic {

// The process-wide class registry: a type name gets the next number on first registration.
int32_t class_type_id(const std::string& type_name);

// The names registered so far, in registration order (for checks that nothing was lost).
std::vector<std::string> registered_type_names();

}  // namespace orv::low_level_logic

// Inside a class body: gives the class its own registry entry. The hierarchy declares the
// virtual `type_id` and overrides it with `return static_type_id();`.
#define ORV_TYPE_ID_DECLARE()        \
public:                              \
    struct TypeIdDummy {};           \
    static int32_t static_type_id(); \
                                     \
private:

// In the class's source file: registers the class during static initialisation, so every
// registered class has its number before main runs, in the order of the build's units.
#define ORV_TYPE_ID_DEFINE(Class)                                                                           \
    int32_t Class::static_type_id() {                                                                       \
        static const int32_t id = ::orv::low_level_logic::class_type_id(typeid(Class::TypeIdDummy).name()); \
        return id;                                                                                          \
    }                                                                                                       \
    [[maybe_unused]] static const int32_t ORV_TYPE_ID_CONCAT(orv_type_id_registration_, __LINE__) =         \
        Class::static_type_id();

#define ORV_TYPE_ID_CONCAT_INNER(a, b) a##b
#define ORV_TYPE_ID_CONCAT(a, b) ORV_TYPE_ID_CONCAT_INNER(a, b)
