#pragma once
#include <string>

namespace orv::test {

// This process's own folder under the temp folder ("orv_<pid>/", ending with "/"), made on first
// use. Everything a test process makes in the temp folder lies in it, so that one removal at the
// process's end takes it all and two test runs at once never meet. A forked child that asks gets
// a folder of its own.
std::string process_temp_folder();

// Removes this process's folder and everything in it, when this process made it: a forked child
// still holds its parent's note of the folder and must leave that alone. The test main runs it
// at exit, pass or fail; a process that dies of a signal or ends by _exit keeps its folder.
void remove_process_temp_folder();

// A fresh, empty folder for the running test case in this process's folder (its own, so test
// cases that ctest runs in parallel never share files). Ends with "/".
std::string temp_folder();

// Writes `bytes` to `path`, replacing it.
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

}  // namespace orv::test
