// The minidump writer. It runs inside a signal handler: only async-signal-safe calls, no
// allocation, every buffer on the stack, and the file written with pwrite at offsets laid out
// as it goes.
#include "platform/crash_dump/CrashDump.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform::crash_dump {

namespace {

// Stored low byte first on a little-endian machine, so the file begins with the bytes 4D 44 4D 50.
constexpr uint32_t k_signature = 0x504D444D;  // "MDMP"
constexpr uint32_t k_version = 0xA793;

constexpr uint32_t k_thread_list_stream = 3;
constexpr uint32_t k_module_list_stream = 4;
constexpr uint32_t k_memory_list_stream = 5;
constexpr uint32_t k_exception_stream = 6;
constexpr uint32_t k_system_info_stream = 7;

// Byte sizes of the fixed-layout records. They serve both to reserve room in the file and to size
// the Record that is filled, so a field offset used with a record has to stay inside its size
// here.
constexpr uint32_t k_header_size = 32;
constexpr uint32_t k_directory_entry_size = 12;
constexpr uint32_t k_system_info_size = 56;
constexpr uint32_t k_exception_stream_size = 168;
constexpr uint32_t k_thread_size = 48;
constexpr uint32_t k_memory_descriptor_size = 16;
constexpr uint32_t k_module_size = 108;

constexpr uint16_t k_architecture_amd64 = 9;
[[maybe_unused]] constexpr uint16_t k_architecture_unknown = 0xFFFF;  // other processors than x86-64
constexpr uint32_t k_platform_linux = 0x8201;

// The x86-64 register record: integer, control, segment and floating-point registers.
constexpr uint32_t k_context_size = 1232;
constexpr uint32_t k_context_flags_amd64 = 0x0010000F;

// The stack is written from just below the stack pointer (the red zone the code may use) up to
// this much above it, or to the end of its mapping.
constexpr uint64_t k_red_zone = 128;
constexpr uint64_t k_stack_limit = 256 * 1024;

// A fixed-size block of the file, built in memory and written in one go. It starts zeroed, so a
// field that nobody sets reads as 0. The setters copy with memcpy because some fields are not
// aligned for their type, such as the 64-bit address at offset 4 of the memory list. They do not
// check bounds: `at` plus the value's size must not exceed N.
template <std::size_t N>
struct Record {
    unsigned char bytes[N] = {};
    void u16(std::size_t at, uint16_t value) { std::memcpy(bytes + at, &value, sizeof value); }
    void u32(std::size_t at, uint32_t value) { std::memcpy(bytes + at, &value, sizeof value); }
    void u64(std::size_t at, uint64_t value) { std::memcpy(bytes + at, &value, sizeof value); }
};

// Hands out space in the file and writes into it. Reserving and writing are separate, so a block
// can be reserved first and filled in later, once the offsets it has to hold are known.
class Output {
public:
    explicit Output(int file) : m_file(file) {}

    // Reserves `size` bytes at the end, aligned to 8; returns their offset.
    uint32_t allocate(uint64_t size) {
        // Nothing is written here; only the end moves. With the 32-byte header reserved, 60 bytes
        // for a five-entry directory get offset 32, and the end becomes (32 + 60 + 7) rounded down
        // to a multiple of 8, which is 96. Since the end starts at 0 and is rounded each time,
        // every offset returned is a multiple of 8.
        const uint32_t offset = m_end;
        m_end = static_cast<uint32_t>((m_end + size + 7) & ~uint64_t{7});
        return offset;
    }
    // Gives back what the last allocation did not use.
    void shrink_to(uint32_t end) { m_end = static_cast<uint32_t>((end + 7) & ~uint32_t{7}); }

    bool put(uint32_t offset, const void* data, std::size_t size) {
        const char* bytes = static_cast<const char*>(data);
        // pwrite may take only part of the data, so the loop goes on with what is left, and a call
        // interrupted by a signal is repeated.
        while (size > 0) {
            const ssize_t written = pwrite(m_file, bytes, size, offset);
            if (written < 0 && errno == EINTR)
                continue;
            // Zero counts as a failure too, or the loop could spin without progress. The failure
            // sticks in m_ok: later successful writes do not clear it, and it decides the result
            // of MiniDumpWriteDump.
            if (written <= 0) {
                m_ok = false;
                return false;
            }
            bytes += written;
            size -= static_cast<std::size_t>(written);
            offset += static_cast<uint32_t>(written);
        }
        return true;
    }
    // Copies memory of the process that may not be readable throughout: false, and the dump
    // still sound, when it is not. The system call reads it directly, so that a checking run
    // time does not take the stack's guard bytes for an error of ours.
    bool put_memory(uint32_t offset, uint64_t address, uint64_t size) {
        while (size > 0) {
            // The kernel answers an unreadable address with an error return, where a copy made in
            // our own code would raise another signal inside the handler. m_ok is left alone on
            // failure, so an unreadable stack does not make the whole dump count as failed.
            const long written = syscall(SYS_pwrite64, m_file, address, size, offset);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            address += static_cast<uint64_t>(written);
            size -= static_cast<uint64_t>(written);
            offset += static_cast<uint32_t>(written);
        }
        return true;
    }
    template <std::size_t N>
    void put(uint32_t offset, const Record<N>& record) {
        put(offset, record.bytes, N);
    }

    bool ok() const { return m_ok; }

private:
    int m_file;
    uint32_t m_end = 0;
    bool m_ok = true;
};

// A string as minidumps keep them: its length in bytes, UTF-16 units, and a terminating 0.
uint32_t put_string(Output& out, const char* text) {
    uint16_t units[PATH_MAX + 1];
    std::size_t count = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // One pass adds at most two units, so count ends at PATH_MAX - 1 at the latest and the
    // terminator still fits. Longer text is cut.
    while (*bytes != '\0' && count + 2 < PATH_MAX) {
        uint32_t code = *bytes++;
        // The lead byte tells how many continuation bytes follow: C3 one, E2 two, F0 three.
        int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        const bool stray = code >= 0x80 && code < 0xC0;
        // Drops the length marker from the lead byte. For C3 A9, C3 & 1F gives 3, and the loop
        // below makes (3 << 6) | 29 = E9 (hex), the letter é.
        if (extra > 0)
            code &= 0x3Fu >> extra;
        // The terminating 0 is not a continuation byte, so a sequence cut off by the end of the
        // text stops here and is never read past.
        for (; extra > 0 && (*bytes & 0xC0) == 0x80; --extra)
            code = (code << 6) | (*bytes++ & 0x3Fu);
        // Malformed input becomes the replacement character instead of failing the dump: a
        // continuation byte without a lead, a sequence that is too short, or a value beyond
        // Unicode.
        if (stray || extra > 0 || code > 0x10FFFF)
            code = 0xFFFD;
        // Values above 16 bits become a surrogate pair. 1F600 leaves F600 after the subtraction,
        // which gives D83D and DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units[count++] = static_cast<uint16_t>(0xD800 + (code >> 10));
            units[count++] = static_cast<uint16_t>(0xDC00 + (code & 0x3FF));
        } else {
            units[count++] = static_cast<uint16_t>(code);
        }
    }
    units[count] = 0;
    // Counts neither the terminator nor the length field itself: three units give 6, while 4 + 6 +
    // 2 = 12 bytes are reserved.
    const uint32_t length = static_cast<uint32_t>(count * 2);
    const uint32_t offset = out.allocate(4 + length + 2);
    out.put(offset, &length, 4);
    out.put(offset + 4, units, length + 2);
    return offset;
}

// Reads /proc/self/maps a line at a time.
class MapsReader {
public:
    // A failed open leaves -1, and next then reports the end at once, so callers see an empty list
    // of mappings rather than an error.
    MapsReader() : m_file(open("/proc/self/maps", O_RDONLY | O_CLOEXEC)) {}
    ~MapsReader() {
        if (m_file >= 0)
            close(m_file);
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    MapsReader(const MapsReader&) = delete;
    MapsReader& operator=(const MapsReader&) = delete;

    struct Mapping {
        uint64_t start = 0;
        uint64_t end = 0;
        uint64_t offset = 0;
        bool readable = false;
        const char* path = "";  // valid until the next line
    };

    // Fills `mapping` from the next line, or returns false at the end of the file or on an empty
    // line.
    bool next(Mapping& mapping) {
        std::size_t length = 0;
        for (;;) {
            if (m_position == m_size && !fill())
                break;
            const char c = m_buffer[m_position++];
            if (c == '\n')
                break;
            // An overlong line is cut, but its remaining characters are still consumed, so the
            // following call starts at a line boundary.
            if (length + 1 < sizeof m_line)
                m_line[length++] = c;
        }
        if (length == 0)
            return false;
        m_line[length] = '\0';
        const char* cursor = m_line;
        // For "1000-3000 r-xp 00002000 08:01 42   /lib/x" this gives start 0x1000, end 0x3000,
        // readable, offset 0x2000 and path "/lib/x". An anonymous mapping has nothing after the
        // inode, which leaves an empty path.
        mapping.start = hex(cursor);
        ++cursor;  // '-'
        mapping.end = hex(cursor);
        skip_spaces(cursor);
        mapping.readable = *cursor == 'r';
        skip_field(cursor);
        mapping.offset = hex(cursor);
        skip_field(cursor);  // device
        skip_field(cursor);  // inode
        mapping.path = cursor;
        return true;
    }

private:
    // Called only when the buffer is used up, since it overwrites it from the start. A read error
    // is treated like the end of the file.
    bool fill() {
        if (m_file < 0)
            return false;
        ssize_t got;
        do
            got = read(m_file, m_buffer, sizeof m_buffer);
        while (got < 0 && errno == EINTR);
        m_position = 0;
        m_size = got > 0 ? static_cast<std::size_t>(got) : 0;
        return m_size > 0;
    }
    // Reads lowercase digits, as the kernel prints them, and leaves the cursor on the first other
    // character, which next relies on to step over the '-'.
    static uint64_t hex(const char*& cursor) {
        uint64_t value = 0;
        for (;; ++cursor) {
            const char c = *cursor;
            if (c >= '0' && c <= '9')
                value = value * 16 + static_cast<uint64_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value = value * 16 + static_cast<uint64_t>(c - 'a' + 10);
            else
                return value;
        }
    }
    static void skip_spaces(const char*& cursor) {
        while (*cursor == ' ')
            ++cursor;
    }
    static void skip_field(const char*& cursor) {
        skip_spaces(cursor);
        while (*cursor != ' ' && *cursor != '\0')
            ++cursor;
        skip_spaces(cursor);
    }

    int m_file;
    char m_buffer[4096];
    std::size_t m_position = 0;
    std::size_t m_size = 0;
    char m_line[PATH_MAX + 256];
};

// A module is a file mapped from its start: it begins at a mapping of offset 0 and runs over the
// following mappings of the same file.
class ModuleScanner {
public:
    struct Module {
        // The module covers [base, end), and the path is a copy, because the one in a Mapping is
        // overwritten by the next line.
        uint64_t base = 0;
        uint64_t end = 0;
        char path[PATH_MAX] = {};
    };

    // Calls `visit` once per module, in address order. A module is complete only when a mapping
    // with another path turns up, so each is reported one step late and the last one after the
    // loop. Mappings of one file at 1000-2000, 2000-5000 and 5000-6000 come out as a single module
    // 1000-6000.
    template <class Visit>
    void scan(Visit&& visit) {
        MapsReader maps;
        MapsReader::Mapping mapping;
        Module current;
        bool open = false;
        while (maps.next(mapping)) {
            const bool same_file = open && std::strcmp(mapping.path, current.path) == 0;
            if (same_file) {
                current.end = mapping.end;
                continue;
            }
            if (open)
                visit(current);
            // A leading '/' keeps out anonymous mappings and special ones such as [heap] and
            // [stack]. The length check is what makes the strcpy below fit.
            open = mapping.offset == 0 && mapping.path[0] == '/' && std::strlen(mapping.path) < PATH_MAX;
            if (open) {
                current.base = mapping.start;
                current.end = mapping.end;
                std::strcpy(current.path, mapping.path);
            }
        }
        if (open)
            visit(current);
    }
};

struct Location {
    uint32_t size = 0;
    uint32_t offset = 0;
};

// Scans twice: the first pass counts, so that the module array can be reserved in one piece, and
// the second fills it while put_string appends the paths behind it.
Location write_modules(Output& out) {
    uint32_t count = 0;
    ModuleScanner().scan([&](const ModuleScanner::Module&) { ++count; });
    const uint32_t list = out.allocate(4 + static_cast<uint64_t>(count) * k_module_size);
    uint32_t written = 0;
    ModuleScanner().scan([&](const ModuleScanner::Module& module) {
        if (written == count)
            return;  // mapped since the count
        Record<k_module_size> record;
        record.u64(0, module.base);
        record.u32(8, static_cast<uint32_t>(module.end - module.base));
        record.u32(20, put_string(out, module.path));
        out.put(list + 4 + written * k_module_size, record);
        ++written;
    });
    // The count goes in last and is the number really written, which may be lower than the number
    // reserved if modules were unmapped between the scans.
    out.put(list, &written, 4);
    return {4 + written * k_module_size, list};
}

// The readable mapping holding `address`: [start, end), or 0, 0.
void find_mapping(uint64_t address, uint64_t& start, uint64_t& end) {
    MapsReader maps;
    MapsReader::Mapping mapping;
    start = end = 0;
    while (maps.next(mapping))
        if (mapping.readable && mapping.start <= address && address < mapping.end) {
            start = mapping.start;
            end = mapping.end;
            return;
        }
}

#if defined(__x86_64__)
constexpr uint16_t k_architecture = k_architecture_amd64;

Record<k_context_size> context_record(const ucontext_t& context) {
    const greg_t* registers = context.uc_mcontext.gregs;
    Record<k_context_size> record;
    record.u32(48, k_context_flags_amd64);
    // One 64-bit slot packs these selectors, 16 bits each from the bottom: cs, gs, fs.
    const uint64_t segments = static_cast<uint64_t>(registers[REG_CSGSFS]);
    record.u16(56, static_cast<uint16_t>(segments));        // cs
    record.u16(64, static_cast<uint16_t>(segments >> 16));  // gs
    record.u16(62, static_cast<uint16_t>(segments >> 32));  // fs
    record.u32(68, static_cast<uint32_t>(registers[REG_EFL]));
    // rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi, r8-r15, rip in the record's order
    static constexpr int k_order[] = {REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP,
                                       REG_RSI, REG_RDI, REG_R8,  REG_R9,  REG_R10, REG_R11,
                                       REG_R12, REG_R13, REG_R14, REG_R15, REG_RIP};
    // The 17 registers take bytes 120 to 255, so they end exactly where the floating-point area
    // begins. Changing the order or length of k_order shifts every register after the change.
    for (std::size_t i = 0; i < sizeof k_order / sizeof k_order[0]; ++i)
        record.u64(120 + 8 * i, static_cast<uint64_t>(registers[k_order[i]]));
    // The kernel may supply no floating-point state; its fields then stay zero.
    if (context.uc_mcontext.fpregs != nullptr) {
        record.u32(52, context.uc_mcontext.fpregs->mxcsr);
        std::memcpy(record.bytes + 256, context.uc_mcontext.fpregs, 512);
    }
    return record;
}

uint64_t stack_pointer(const ucontext_t& context) {
    return static_cast<uint64_t>(context.uc_mcontext.gregs[REG_RSP]);
}
uint64_t instruction_pointer(const ucontext_t& context) {
    return static_cast<uint64_t>(context.uc_mcontext.gregs[REG_RIP]);
}
#else
// Elsewhere the registers stay empty; the modules and the exception are still written.
constexpr uint16_t k_architecture = k_architecture_unknown;

Record<k_context_size> context_record(const ucontext_t&) {
    return {};
}
uint64_t stack_pointer(const ucontext_t&) {
    return 0;
}
uint64_t instruction_pointer(const ucontext_t&) {
    return 0;
}
#endif

// Reads one number and steps over the dot behind it, so repeated calls walk through a release:
// "6.8.0-45" gives 6, 8, 0. Where no digit follows, the result is 0, as for the third part of
// "5.15".
uint32_t version_part(const char*& cursor) {
    uint32_t value = 0;
    while (*cursor >= '0' && *cursor <= '9')
        value = value * 10 + static_cast<uint32_t>(*cursor++ - '0');
    if (*cursor == '.')
        ++cursor;
    return value;
}

Location write_system_info(Output& out) {
    // Reserved before the description is appended, but written last, because the record holds the
    // description's offset.
    const uint32_t offset = out.allocate(k_system_info_size);
    Record<k_system_info_size> record;
    record.u16(0, k_architecture);
    struct utsname name {};
    const bool named = uname(&name) == 0;
    if (named) {
        const char* cursor = name.release;
        record.u32(8, version_part(cursor));
        record.u32(12, version_part(cursor));
        record.u32(16, version_part(cursor));
    }
    record.u32(20, k_platform_linux);
    // Each of the four sizes already counts a terminator, so the extra 4 leave ample room for the
    // three spaces. If uname fails, the text is empty and the version numbers stay 0.
    char description[sizeof name.sysname + sizeof name.release + sizeof name.version + sizeof name.machine + 4] = {};
    if (named) {
        const char* const parts[] = {name.sysname, " ", name.release, " ", name.version, " ", name.machine};
        for (const char* part : parts)
            std::strncat(description, part, sizeof description - std::strlen(description) - 1);
    }
    record.u32(24, put_string(out, description));
    out.put(offset, record);
    return {k_system_info_size, offset};
}

uint32_t timestamp() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint32_t>(now.tv_sec);
}

}  // namespace

// Lays the file out front to back: room for header and directory, then the streams, each adding
// its directory entry as it is finished. The header is written last, when everything it announces
// is in place.
BOOL MiniDumpWriteDump(int file, const MINIDUMP_EXCEPTION_INFORMATION* exception) {
    if (file < 0)
        return 0;
    const EXCEPTION_POINTERS* pointers = exception != nullptr ? exception->ExceptionPointers : nullptr;
    // Declared outside the branch so that `context` can point to it until the function ends.
    ucontext_t own_context;
    const ucontext_t* context = pointers != nullptr ? pointers->context : nullptr;
    if (context == nullptr) {
        getcontext(&own_context);
        context = &own_context;
    }
    const uint32_t thread_id = pointers != nullptr ? static_cast<uint32_t>(pointers->thread_id) : static_cast<uint32_t>(gettid());

    Output out(file);
    // Must match the number of add_stream calls below: system information, threads, memory and
    // modules, plus the exception when there is one. One call more would write its entry past the
    // reserved directory.
    const uint32_t stream_count = pointers != nullptr ? 5 : 4;
    out.allocate(k_header_size);
    const uint32_t directory = out.allocate(stream_count * k_directory_entry_size);
    uint32_t entry = 0;
    const auto add_stream = [&](uint32_t type, Location where) {
        Record<k_directory_entry_size> record;
        record.u32(0, type);
        record.u32(4, where.size);
        record.u32(8, where.offset);
        out.put(directory + entry++ * k_directory_entry_size, record);
    };

    add_stream(k_system_info_stream, write_system_info(out));

    // Written once and shared: both the exception and the thread entry refer to this offset.
    const uint32_t context_offset = out.allocate(k_context_size);
    out.put(context_offset, context_record(*context));

    if (pointers != nullptr) {
        const uint32_t offset = out.allocate(k_exception_stream_size);
        Record<k_exception_stream_size> record;
        record.u32(0, thread_id);
        record.u32(8, static_cast<uint32_t>(pointers->signal));
        const siginfo_t* info = pointers->info;
        record.u32(12, info != nullptr ? static_cast<uint32_t>(info->si_code) : 0);
        // A fault names its address; a signal sent by a process (si_code <= 0) has none, so the
        // instruction it interrupted stands in.
        const bool fault = info != nullptr && info->si_code > 0 && pointers->signal != SIGABRT;
        record.u64(24, fault ? reinterpret_cast<uint64_t>(info->si_addr) : instruction_pointer(*context));
        record.u32(160, k_context_size);
        record.u32(164, context_offset);
        out.put(offset, record);
        add_stream(k_exception_stream, {k_exception_stream_size, offset});
    }

    // The stack: from below the stack pointer to the end of its mapping, within the limit.
    uint64_t mapping_start = 0;
    uint64_t mapping_end = 0;
    const uint64_t sp = stack_pointer(*context);
    // Without a match both ends are 0, which makes the stack size below 0 and leaves the stack
    // out.
    find_mapping(sp, mapping_start, mapping_end);
    // With a mapping 0x7000-0x9000 and the stack pointer at 0x8000, the copy starts at 0x7F80 and
    // takes 0x1080 bytes. A pointer less than 128 bytes above the mapping's start begins at that
    // start instead, so the range never reaches into memory below it.
    uint64_t stack_start = sp >= mapping_start + k_red_zone ? sp - k_red_zone : mapping_start;
    uint64_t stack_size = mapping_end > stack_start ? mapping_end - stack_start : 0;
    if (stack_size > k_stack_limit)
        stack_size = k_stack_limit;
    uint32_t stack_offset = out.allocate(stack_size);
    if (stack_size > 0 && !out.put_memory(stack_offset, stack_start, stack_size)) {
        stack_size = 0;  // unreadable after all: the dump goes on without it
        // Works only while the stack is the latest allocation; with another one in between, its
        // space would be handed out again.
        out.shrink_to(stack_offset);
    }

    {
        // A list of exactly one thread: a 4-byte count, then the entry, hence the 4 added to each
        // of its field offsets.
        const uint32_t offset = out.allocate(4 + k_thread_size);
        Record<4 + k_thread_size> record;
        record.u32(0, 1);
        record.u32(4, thread_id);
        record.u64(4 + 24, stack_start);
        record.u32(4 + 32, static_cast<uint32_t>(stack_size));
        record.u32(4 + 36, stack_offset);
        record.u32(4 + 40, k_context_size);
        record.u32(4 + 44, context_offset);
        out.put(offset, record);
        add_stream(k_thread_list_stream, {4 + k_thread_size, offset});
    }
    {
        // Lists the same stack bytes as the thread entry by address and offset; they are in the
        // file only once.
        const uint32_t offset = out.allocate(4 + k_memory_descriptor_size);
        Record<4 + k_memory_descriptor_size> record;
        record.u32(0, 1);
        record.u64(4, stack_start);
        record.u32(12, static_cast<uint32_t>(stack_size));
        record.u32(16, stack_offset);
        out.put(offset, record);
        add_stream(k_memory_list_stream, {4 + k_memory_descriptor_size, offset});
    }
    add_stream(k_module_list_stream, write_modules(out));

    Record<k_header_size> header;
    header.u32(0, k_signature);
    header.u32(4, k_version);
    header.u32(8, stream_count);
    header.u32(12, directory);
    header.u32(20, timestamp());
    out.put(0, header);
    // Reflects the writes made through put. A stack that could not be read was dropped above and
    // does not count against it.
    return out.ok() ? 1 : 0;
}

}  // namespace platform::crash_dump
