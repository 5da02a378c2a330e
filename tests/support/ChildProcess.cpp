/*
 * Runs a test body in a forked child and turns the way it ended into one int.
 */
#include "support/ChildProcess.h"

#include "support/TempFiles.h"

#include <sys/wait.h>
#include <unistd.h>

namespace orv::test {

namespace {

int wait_for(pid_t child) {
    int status = 0;
    // Also covers a failed fork; -1000 lies well outside the range of negated signal numbers.
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1000;
    if (WIFSIGNALED(status))
        return -WTERMSIG(status);
    // Only the low 8 bits of the status survive: a body returning -1 gives 255.
    return WEXITSTATUS(status);
}

}  // namespace

int run_in_child(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int status = body();
        // _exit runs no exit handlers: what the child made in the temp folder goes here.
        remove_process_temp_folder();
        ::_exit(status);
    }
    return wait_for(child);
}

int run_unprivileged_in_child(const std::function<int()>& body) {
    return run_in_child([&] {
        constexpr uid_t k_nobody = 65534;
        // The group goes first, since after setuid the process may no longer change it.
        if (::geteuid() == 0 && (::setgid(k_nobody) != 0 || ::setuid(k_nobody) != 0))
            return 99;
        return body();
    });
}

}  // namespace orv::test
