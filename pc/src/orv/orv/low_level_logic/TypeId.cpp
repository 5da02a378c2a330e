/*
 * Numbers class names from 0 in order of first registration; a name's number is also its index in
 * `order`, so both must grow together under the lock.
 */
#include "orv/low_level_logic/TypeId.h"

#include <map>
#include <mutex>

namespace orv::low_level_logic {

namespace {

struct TypeRegistry {
    std::mutex lock;
    std::map<std::string, int32_t> ids;
    std::vector<std::string> order;
    int32_t counter = 0;
};

// Function-local, so classes that register during static initialisation find it constructed.
TypeRegistry& registry() {
    static TypeRegistry instance;
    return instance;
}

}  // namespace

int32_t class_type_id(const std::string& type_name) {
    TypeRegistry& types = registry();
    std::lock_guard<std::mutex> guard(types.lock);
    // A known name keeps its number and the counter stays put.
    auto [it, inserted] = types.ids.try_emplace(type_name, types.counter);
    if (inserted) {
        ++types.counter;
        types.order.push_back(type_name);
    }
    return it->second;
}

std::vector<std::string> registered_type_names() {
    TypeRegistry& types = registry();
    std::lock_guard<std::mutex> guard(types.lock);
    return types.order;
}

}  // namespace orv::low_level_logic
