#pragma once
#include <string>

namespace platform::kernel {

// The folder that holds the running program, with a trailing "/" (from /proc/self/exe).
std::string module_folder();

}  // namespace platform::kernel
