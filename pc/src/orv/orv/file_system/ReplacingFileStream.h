#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace orv::file_system {

// The one way a saved file is replaced on disk. Everything written goes to a temporary file
// beside the target; `commit` flushes it, syncs it to the disk, renames it over the target and
// syncs the folder, so that after a crash or a power cut the target holds either all of its old
// bytes or all of the new ones, never a mix and never nothing. A failure at any step removes the
// temporary file, leaves the target as it was, and says why.
//
// Every write is checked: a short write, a full disk or an I/O error fails the stream (badbit) and
// the commit, which then says which error it was.
class ReplacingFileStream final : public std::ostream {
public:
    // `temporary` names the temporary file and must lie in the target's folder (a rename does not
    // cross disks); by default it is the target's name with ".part<process>_<n>" appended, which
    // no other writer uses. A file of the temporary's name is truncated: it can only be the
    // leftover of an interrupted save. Empty when the temporary file cannot be created; `error`,
    // when given, then receives the reason.
    static std::shared_ptr<ReplacingFileStream> open(const std::filesystem::path& target,
                                                     const std::filesystem::path& temporary = {},
                                                     std::string* error = nullptr);

    // Without an earlier commit or discard: commits, unless a write failed or the stream goes
    // while an exception unwinds (the content may then be half written), which discards. Callers
    // that must know the outcome call `commit` themselves.
    ~ReplacingFileStream() override;

    ReplacingFileStream(const ReplacingFileStream&) = delete;
    ReplacingFileStream& operator=(const ReplacingFileStream&) = delete;

    // True when the target now holds every byte written; otherwise the target is untouched and
    // `error` says why. Only the first call (or a discard) decides; later calls repeat its answer.
    bool commit();
    // Throws away what was written; the target stays as it was.
    void discard();
    // Throws away what was written after `cause` (an exception's text) stopped the writer; returns
    // what to report: the write's own error when a failed write is what stopped it, else `cause`.
    std::string abandon(const std::string& cause);

    const std::string& error() const { return m_error; }
    const std::filesystem::path& target() const { return m_target; }
    const std::filesystem::path& temporary() const { return m_temporary; }

private:
    // Writes straight to a descriptor and keeps the first error, which the stdio layer would lose.
    class DescriptorBuffer final : public std::streambuf {
    public:
        explicit DescriptorBuffer(int descriptor);

        // Writes what is buffered; false (and `error` set) when any byte did not reach the file.
        bool flush_buffer();
        int error() const { return m_error; }

    protected:
        int_type overflow(int_type c) override;
        int sync() override;
        // Only tells the position (the end of what was written); a stream is never rewound.
        pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override;
        pos_type seekpos(pos_type position, std::ios_base::openmode) override;

    private:
        bool write_all(const char* bytes, std::size_t count);

        int m_descriptor;
        std::vector<char> m_bytes;
        int m_error = 0;               // errno of the first failed write, 0 while every write succeeded
        std::uint64_t m_written = 0;  // bytes that reached the file
    };

    ReplacingFileStream(int descriptor, std::filesystem::path temporary, std::filesystem::path target);

    // Closes the file, whatever state the stream is in; false when its last bytes did not reach
    // the disk.
    bool close_file(bool sync);

    int m_descriptor;
    DescriptorBuffer m_buffer;
    std::filesystem::path m_temporary;
    std::filesystem::path m_target;
    int m_exceptions_at_open;  // std::uncaught_exceptions() when opened
    enum class State { open, committed, failed, discarded } m_state = State::open;
    std::string m_error;
};

// For tests: a disk that holds only `bytes` more bytes for every replacing stream of the process
// together; writes beyond them are cut short and fail with ENOSPC, as on a full disk. Empty lifts
// the limit.
void set_write_budget_for_tests(std::optional<std::uint64_t> bytes);

// Flushes `stream`; a replacing stream is committed as well. True when everything written to it
// reached its file (for a replacing stream: the target was replaced).
bool finish_output_stream(std::ostream& stream);

// Replaces the file `target` with `bytes` through a replacing stream. True on success; otherwise
// the old file is as it was and `error`, when given, says why.
bool replace_file(const std::filesystem::path& target, const std::string& bytes, std::string* error = nullptr);

}  // namespace orv::file_system
