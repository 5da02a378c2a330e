/*
 * Forks children that crash on purpose with the crash filter installed, then inspects what they
 * leave in their working folder. crash_child runs one crash and reports how the child ended;
 * check_dump parses the resulting minidump through DumpReader and compares its thread and signal
 * with that ending. The fixture gives each test separate work and program folders, so a test can
 * tell which of the two was consulted.
 */
#include "CrashFilter.h"

#include "platform/crash_dump/CrashDump.h"
#include "platform/shell/Shell.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Crash { raised_segv, abort, uncaught_exception };

// The child's stand-in for the associated program: notes what it was asked to open.
bool record_opening(const char* target) {
    // The relative name lands in the child's working folder, where the test looks for it. Plain
    // system calls avoid stdio and the heap, which may be unusable in a crashing process.
    const int file = open("opened.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0)
        return false;
    const bool written = write(file, target, std::strlen(target)) == static_cast<ssize_t>(std::strlen(target));
    close(file);
    return written;
}

[[noreturn]] void throw_out_of_everything() {
    throw std::runtime_error("nobody catches this");
}
// Because of noexcept the exception ends in std::terminate here, instead of unwinding into the
// test framework's own handlers in the forked child.
void end_without_catching() noexcept {
    throw_out_of_everything();
}

struct Ending {
    pid_t child = 0;
    int signal = 0;  // the signal it died of; 1000 + its exit code when it exited
};

// Crashes a child that works in `work` and whose program lies in `program`.
Ending crash_child(const std::string& work, const std::string& program, Crash crash) {
    const pid_t child = fork();
    if (child == 0) {
        // The child leaves through _exit on each failure path, so it neither runs on into the
        // remaining tests nor runs the parent's exit handlers.
        if (chdir(work.c_str()) != 0)
            _exit(100);
        orv::app::set_crash_program_folder(program);
        platform::shell::set_opener(record_opening);
        platform::crash_dump::SetUnhandledExceptionFilter(orv::app::crash_exception_filter);
        switch (crash) {
        case Crash::raised_segv:
            raise(SIGSEGV);
            break;
        case Crash::abort:
            std::abort();
        case Crash::uncaught_exception:
            end_without_catching();
        }
        // Reached only if the raised signal did not end the child; the parent then sees 1101,
        // which matches no signal.
        _exit(101);
    }
    int status = 0;
    // Waits for the child's end, so the files it wrote can be read as soon as this function
    // returns.
    waitpid(child, &status, 0);
    return {child, WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status)};
}

// Reads a minidump the way a debugger does, checking every reference stays inside the file.
class DumpReader {
public:
    explicit DumpReader(std::string bytes) : m_bytes(std::move(bytes)) {}

    uint32_t u32(uint64_t at) const { return read<uint32_t>(at); }
    uint64_t u64(uint64_t at) const { return read<uint64_t>(at); }
    bool inside(uint64_t at, uint64_t size) const { return at + size <= m_bytes.size(); }
    // Layout: a 4-byte length in bytes, the UTF-16 units, then a 2-byte terminator the length
    // leaves out. "/a" has length 4, gives 2 units and needs 6 bytes after the length.
    std::u16string string(uint32_t at) const {
        const uint32_t length = u32(at);
        if (!inside(at + 4, length + 2))
            throw std::out_of_range("string past the end");
        std::u16string text(length / 2, u'\0');
        std::memcpy(text.data(), m_bytes.data() + at + 4, length);
        return text;
    }

private:
    template <class T>
    T read(uint64_t at) const {
        if (!inside(at, sizeof(T)))
            throw std::out_of_range("read past the end at " + std::to_string(at));
        // Copied rather than cast, since an offset in the file need not be aligned for T.
        T value;
        std::memcpy(&value, m_bytes.data() + at, sizeof value);
        return value;
    }
    std::string m_bytes;
};

// Widens byte by byte, which is right for ASCII only.
std::u16string utf16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// A failed ASSERT leaves only this function; the calling test carries on.
void check_dump(const std::string& path, int signal, pid_t thread) {
    const DumpReader dump(orv::test::read_file(path));
    ASSERT_EQ(dump.u32(0), 0x504D444Du);  // "MDMP"
    ASSERT_EQ(dump.u32(4) & 0xFFFF, 0xA793u);
    const uint32_t count = dump.u32(8);
    const uint32_t directory = dump.u32(12);
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> streams;  // type -> size, offset
    for (uint32_t i = 0; i < count; ++i) {
        // A directory entry is 12 bytes: stream type, size, offset.
        const uint32_t entry = directory + 12 * i;
        streams[dump.u32(entry)] = {dump.u32(entry + 4), dump.u32(entry + 8)};
        ASSERT_TRUE(dump.inside(dump.u32(entry + 8), dump.u32(entry + 4)));
    }
    // Checked before the lookups below, because operator[] would insert a zero offset for an
    // absent stream and the reads would then hit the file header.
    for (const uint32_t type : {3u, 4u, 5u, 6u, 7u})
        ASSERT_TRUE(streams.count(type)) << "stream " << type;

    EXPECT_EQ(dump.u32(streams[7].second) & 0xFFFF, 9u);  // x86-64

    const uint32_t exception = streams[6].second;
    EXPECT_EQ(dump.u32(exception), static_cast<uint32_t>(thread));
    EXPECT_EQ(dump.u32(exception + 8), static_cast<uint32_t>(signal));
    // The exception stream ends with the size and then the file offset of the saved registers.
    const uint32_t context_size = dump.u32(exception + 160);
    const uint32_t context = dump.u32(exception + 164);
    ASSERT_EQ(context_size, 1232u);
    ASSERT_TRUE(dump.inside(context, context_size));
    const uint64_t stack_pointer = dump.u64(context + 152);
    const uint64_t instruction = dump.u64(context + 248);

    const uint32_t threads = streams[3].second;
    ASSERT_EQ(dump.u32(threads), 1u);
    EXPECT_EQ(dump.u32(threads + 4), static_cast<uint32_t>(thread));
    // The single thread record starts after the 4-byte count. Within it the stack's address is at
    // 24, its size at 32, its file offset at 36 and the register offset at 44.
    const uint64_t stack_start = dump.u64(threads + 4 + 24);
    const uint32_t stack_size = dump.u32(threads + 4 + 32);
    EXPECT_TRUE(dump.inside(dump.u32(threads + 4 + 36), stack_size));
    // The saved stack pointer must fall within the captured stack, or a debugger could not walk
    // the calls.
    EXPECT_LE(stack_start, stack_pointer);
    EXPECT_LT(stack_pointer, stack_start + stack_size);
    // Thread and exception must share one register block, so both describe the moment of the
    // crash.
    EXPECT_EQ(dump.u32(threads + 4 + 44), context);

    const uint32_t modules = streams[4].second;
    const uint32_t module_count = dump.u32(modules);
    ASSERT_GT(module_count, 1u);
    // The child was forked without exec, so this process's own path is also the crashed program's.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    bool program_listed = false;
    bool instruction_in_a_module = false;
    for (uint32_t i = 0; i < module_count; ++i) {
        // Module records are 108 bytes each and follow the 4-byte count.
        const uint32_t module = modules + 4 + 108 * i;
        const uint64_t base = dump.u64(module);
        const uint32_t size = dump.u32(module + 8);
        const std::u16string name = dump.string(dump.u32(module + 20));
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(name[0], u'/');
        // Gathered over the whole loop, since it is enough for one module to match.
        program_listed |= name == utf16(program);
        instruction_in_a_module |= base <= instruction && instruction < base + size;
    }
    EXPECT_TRUE(program_listed) << program;
    EXPECT_TRUE(instruction_in_a_module);
}

class CrashDumpTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = orv::test::temp_folder();
        // The trailing slash is needed: file names are appended directly.
        m_work = m_root + "work/";
        m_program = m_root + "program/";
        std::filesystem::create_directories(m_work);
        std::filesystem::create_directories(m_program);
    }

    std::string m_root;
    std::string m_work;
    std::string m_program;
};

TEST_F(CrashDumpTest, EveryKindOfCrashWritesADumpOfTheCrashingThread) {
    struct Case {
        const char* what;
        Crash crash;
        int signal;
    };
    for (const Case& c : {Case{"raised SIGSEGV", Crash::raised_segv, SIGSEGV}, Case{"abort", Crash::abort, SIGABRT},
                          Case{"uncaught exception", Crash::uncaught_exception, SIGABRT}}) {
        SCOPED_TRACE(c.what);
        // Without this, a case that writes no dump would find the previous one's.
        std::filesystem::remove(m_work + "minidump.dmp");
        const Ending ending = crash_child(m_work, m_program, c.crash);
        EXPECT_EQ(ending.signal, c.signal);
        // The child's one thread has the child's process id.
        check_dump(m_work + "minidump.dmp", c.signal, ending.child);
    }
}

TEST_F(CrashDumpTest, StaleReadOnlyDumpIsReplacedAndALinkIsNeverFollowed) {
    const std::string dump = m_work + "minidump.dmp";
    orv::test::write_file(dump, "stale");
    // A plain open for writing would now be refused to an ordinary user, so the old file has to be
    // replaced.
    chmod(dump.c_str(), 0444);
    Ending ending = crash_child(m_work, m_program, Crash::raised_segv);
    check_dump(dump, SIGSEGV, ending.child);

    const std::string elsewhere = m_root + "elsewhere.txt";
    orv::test::write_file(elsewhere, "keep me");
    // Clears the dump of the first half, since a link cannot be created over an existing name.
    std::filesystem::remove(dump);
    std::filesystem::create_symlink(elsewhere, dump);
    ending = crash_child(m_work, m_program, Crash::raised_segv);
    // The link itself must be gone and its target unchanged, which shows the dump was not written
    // through it.
    EXPECT_FALSE(std::filesystem::is_symlink(dump));
    check_dump(dump, SIGSEGV, ending.child);
    EXPECT_EQ(orv::test::read_file(elsewhere), "keep me");
}

TEST_F(CrashDumpTest, HomePageOpensOnlyWhenItLiesBesideTheProgram) {
    // Beside the working folder's dump, not the program: nothing opens.
    orv::test::write_file(m_work + "homepage.url", "[InternetShortcut]\r\nURL=https://example.org/work\r\n");
    EXPECT_EQ(crash_child(m_work, m_program, Crash::abort).signal, SIGABRT);
    // The opener creates this file when called, so its absence shows that nothing was opened.
    EXPECT_FALSE(std::filesystem::exists(m_work + "opened.txt"));

    orv::test::write_file(m_program + "homepage.url", "[InternetShortcut]\r\nURL=https://example.org/mara\r\n");
    EXPECT_EQ(crash_child(m_work, m_program, Crash::abort).signal, SIGABRT);
    // The opener receives the bare URL value, without the key or the line ending.
    EXPECT_EQ(orv::test::read_file(m_work + "opened.txt"), "https://example.org/mara");
}

}  // namespace
