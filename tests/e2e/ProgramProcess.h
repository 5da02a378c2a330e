#pragma once
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// The real program started as a process of its own, headless, as a player starts it.
namespace orv::test::e2e {

// The environment of this test for a program run in `folder`: its per-user folder "<folder>xdg"
// (not made yet, as on a fresh account), its runtime folder `folder`, offscreen video, no sound
// device, and the leak check's suppressions written to "<folder>lsan.supp".
std::vector<std::string> program_environment(const std::string& folder);

// Pointers to `variables` ending with a null one, as posix_spawn takes them.
std::vector<char*> environment_pointers(std::vector<std::string>& variables);

// The number of threads of a running process; 0 when it is gone. The program's first thread
// after the main one is the sound device's, started once the window exists.
int thread_count(pid_t pid);

// Waits for the process to end; kills it when it takes longer than `limit`. Its wait status, or
// -1 when it had to be killed.
int wait_for(pid_t pid, std::chrono::seconds limit);

}  // namespace orv::test::e2e
