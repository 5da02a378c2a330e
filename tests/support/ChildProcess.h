#pragma once
#include <functional>

namespace orv::test {

// Runs `body` in a forked child and returns its exit status (the child leaves with _exit(body()),
// having removed a temp folder it made of its own), or -signal when a signal ended it. The child
// shares nothing back but its status and the disk.
int run_in_child(const std::function<int()>& body);

// As run_in_child, with the child stripped of the rights that let root write anywhere: it runs as
// the user and group "nobody" (65534) when started as root. For tests of folders that must not
// be writable, whoever runs them.
int run_unprivileged_in_child(const std::function<int()>& body);

}  // namespace orv::test
