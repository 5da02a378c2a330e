#pragma once
#include <cstdlib>
#include <string>

namespace orv::test {

// The "data/" folder the build wrote beside the program (ends with "/").
inline std::string build_data_folder() {
    const char* bin = std::getenv("ORV_BIN_DIR");
    return std::string(bin ? bin : ".") + "/data/";
}

}  // namespace orv::test
