#include "platform/crash_dump/CrashDump.h"

#include <atomic>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

namespace platform::crash_dump {

namespace {

constexpr int k_crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::atomic<TopLevelExceptionFilter> g_filter{nullptr};
std::atomic<bool> g_installed{false};
volatile sig_atomic_t g_in_crash = 0;
pid_t g_installing_thread = 0;
// Room for the filter and the dump writer, which keep their buffers on the stack.
alignas(64) char g_alternate_stack[256 * 1024];

void take_default_action(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void on_crash(int signal, siginfo_t* info, void* context) {
    // A second crash (in the filter, or on another thread meanwhile) goes straight on to the
    // default action.
    if (g_in_crash == 0) {
        g_in_crash = 1;
        if (const TopLevelExceptionFilter filter = g_filter.load()) {
            EXCEPTION_POINTERS pointers;
            pointers.signal = signal;
            pointers.info = info;
            pointers.context = static_cast<const ucontext_t*>(context);
            pointers.thread_id = gettid();
            filter(&pointers);
        }
    }
    take_default_action(signal);
    // Still blocked while the handler runs: delivered, with the default action, once it returns.
    raise(signal);
}

// Threads other than the program's own end through the standard routine alone, as they would on
// a system whose crash filter sees only the main thread's exceptions.
void on_terminate() {
    if (gettid() != g_installing_thread)
        take_default_action(SIGABRT);
    __gnu_cxx::__verbose_terminate_handler();
}

void install_handlers() {
    g_installing_thread = gettid();
    stack_t stack {};
    stack.ss_sp = g_alternate_stack;
    stack.ss_size = sizeof g_alternate_stack;
    sigaltstack(&stack, nullptr);
    for (const int signal : k_crash_signals) {
        struct sigaction action {};
        action.sa_sigaction = on_crash;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
    std::set_terminate(on_terminate);
}

}  // namespace

TopLevelExceptionFilter SetUnhandledExceptionFilter(TopLevelExceptionFilter filter) {
    const TopLevelExceptionFilter previous = g_filter.exchange(filter);
    if (!g_installed.exchange(true))
        install_handlers();
    return previous;
}

int create_dump_file(const char* name) {
    // Removing first replaces a read-only file, and writes a fresh file rather than through a
    // link (symbolic or hard) that someone left under the name.
    // In a folder we may not change, an existing file we may write is still rewritten in place.
    if (unlink(name) != 0 && errno != ENOENT)
        return open(name, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    return open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

}  // namespace platform::crash_dump
