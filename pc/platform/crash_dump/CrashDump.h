#pragma once
#include <csignal>
#include <cstdint>
#include <sys/types.h>
#include <ucontext.h>

// Crash handling as the program asks the system for it: one top-level filter that sees every
// crash, and a minidump writer. A crash is a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, the last also from an exception nothing caught on the main thread). Everything the
// filter and the writer do runs inside the signal handler, so both use async-signal-safe calls only.
namespace platform::crash_dump {

using BOOL = int32_t;
using LONG = int32_t;
using DWORD = uint32_t;

constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;

// What the filter learns of a crash. `info` and `context` are the signal's; `thread_id` is the
// crashing thread's kernel id.
struct EXCEPTION_POINTERS {
    int signal = 0;
    const siginfo_t* info = nullptr;
    const ucontext_t* context = nullptr;
    pid_t thread_id = 0;
};

using TopLevelExceptionFilter = LONG (*)(EXCEPTION_POINTERS* pointers);

// Installs `filter` and, on the first call, the handlers: the fatal signals on an alternate stack
// (so a stack overflow still reaches the filter) and a terminate routine. After the filter the
// crash takes the default action: the signal is raised again with its default disposition. An
// exception that ends a thread other than the installing one ends the process without the filter.
// Returns the previous filter.
TopLevelExceptionFilter SetUnhandledExceptionFilter(TopLevelExceptionFilter filter);

// Creates `name` for a dump, replacing any file of that name (a stale read-only one, or a link,
// which is removed and never followed). A descriptor, or -1.
int create_dump_file(const char* name);

struct MINIDUMP_EXCEPTION_INFORMATION {
    DWORD ThreadId = 0;
    EXCEPTION_POINTERS* ExceptionPointers = nullptr;
    BOOL ClientPointers = 0;
};

// Writes a minidump of this process into `file`: system information, the exception (when given)
// with the crashing thread's registers and stack, and the loaded modules from /proc/self/maps.
// Without exception information the calling thread is written as it is now. True when every
// byte was written.
BOOL MiniDumpWriteDump(int file, const MINIDUMP_EXCEPTION_INFORMATION* exception);

}  // namespace platform::crash_dump
