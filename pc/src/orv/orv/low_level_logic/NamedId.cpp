#include "orv/low_level_logic/NamedId.h"

#include <map>
#include <mutex>

namespace orv::low_level_logic {

namespace {

struct NameRegistry {
    std::mutex lock;
    std::map<std::string, int32_t> ids{{std::string(), 0}};
    int32_t counter = 0;
};

// Function-local so that ids made during static initialisation find it constructed.
NameRegistry& registry() {
    static NameRegistry instance;
    return instance;
}

}  // namespace

int32_t NamedId::id_of(const std::string& name) {
    NameRegistry& names = registry();
    std::lock_guard<std::mutex> guard(names.lock);
    auto [it, inserted] = names.ids.try_emplace(name, names.counter + 1);
    if (inserted)
        ++names.counter;
    return it->second;
}

}  // namespace orv::low_level_logic
