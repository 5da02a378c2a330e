#pragma once
#include <string>

namespace orv::test {

// A fresh, empty folder for the running test case (its own under the temp folder, so test
// cases that ctest runs in parallel never share files). Ends with "/".
std::string temp_folder();

// Writes `bytes` to `path`, replacing it.
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

}  // namespace orv::test
