// Loads a layer file from the fuzzer's bytes, as the layer-file context does, and reads what the
// layered controls take from each item. A load either succeeds or throws a std::exception (the
// archive library's errors, the name check); a crash, hang, sanitizer report, huge allocation or
// any other exception is a finding.
#include "orv/base_game/LevelDesc.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    orv::base_game::LevelDesc desc;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        desc.load(in);
    } catch (const std::bad_alloc&) {
        __builtin_trap();  // a damaged count or length must not size an allocation
    } catch (const std::length_error&) {
        __builtin_trap();
    } catch (const std::exception&) {
        return 0;
    }
    double sum = desc.m_original_width + desc.m_original_height;
    for (const orv::base_game::LevelDescItem& item : desc.m_items) {
        sum += static_cast<double>(item.m_bounds.max.x) - item.m_bounds.min.x;
        sum += static_cast<double>(item.m_texture_bounds.max.y) - item.m_texture_bounds.min.y;
        sum += item.m_opacity / 255.0 + item.m_name.size() + item.m_texture_resource.name().size() +
               item.m_mask_resource.name().size();
    }
    (void)sum;
    std::ostringstream out;
    desc.save(out);
    return 0;
}
