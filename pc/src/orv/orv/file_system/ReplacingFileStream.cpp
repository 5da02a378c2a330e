/*
 * Writes a file's new contents to a temporary file and renames it over the target on commit, so
 * the target keeps its old contents until the new ones are complete. Text goes through the stream
 * into a buffer over a file descriptor, which remembers its first write error. Commit flushes,
 * syncs, closes and renames, in that order; discard closes and removes the temporary file. Both
 * act only while the state is open, so the first of them decides the outcome.
 */
#include "orv/file_system/ReplacingFileStream.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace orv::file_system {

namespace {

std::string describe(const std::string& what, const std::filesystem::path& path, int error_number) {
    return what + " " + path.string() + ": " + std::strerror(error_number);
}

// The process id and an atomic counter keep processes and threads apart: "a.sav" may become
// "a.sav.part1234_0", then "a.sav.part1234_1". Adding to the full path keeps the file in the
// target's folder, as the rename needs.
std::filesystem::path unique_temporary(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = target;
    temporary += ".part" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    return temporary;
}

// Makes the rename itself durable. Best effort: the file's own bytes are synced already, and some
// file systems cannot sync a folder at all, so a failure here does not undo a finished replace.
void sync_folder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty())
        folder = ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Bytes the tests' full disk still takes; negative when there is no limit.
std::atomic<int64_t> g_write_budget{-1};

// How many of `count` bytes the tests' full disk lets through, taken from its budget.
std::size_t take_write_budget(std::size_t count) {
    int64_t left = g_write_budget.load();
    // A failed exchange reloads `left`, so the share is worked out again from the current budget.
    // With 10 left and 16 asked for, the first call gives 10 and the next gives 0, which the
    // writer treats as a full disk.
    while (left >= 0) {
        const int64_t taken = std::min<int64_t>(left, static_cast<int64_t>(count));
        if (g_write_budget.compare_exchange_weak(left, left - taken))
            return static_cast<std::size_t>(taken);
    }
    return count;
}

}  // namespace

void set_write_budget_for_tests(std::optional<std::uint64_t> bytes) {
    g_write_budget = bytes ? static_cast<int64_t>(*bytes) : -1;
}

ReplacingFileStream::DescriptorBuffer::DescriptorBuffer(int descriptor) : m_descriptor(descriptor), m_bytes(1 << 16) {
    // The whole 65536-byte vector is the put area; `overflow` is called once it is full.
    setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
}

// One write may take fewer bytes than asked, so the loop goes on from where it stopped. The error
// is kept: after a failure no later call writes anything, so a file with a gap in it cannot pass
// as good.
bool ReplacingFileStream::DescriptorBuffer::write_all(const char* bytes, std::size_t count) {
    while (count > 0 && m_error == 0) {
        const std::size_t allowed = take_write_budget(count);
        const ssize_t written = allowed > 0 ? ::write(m_descriptor, bytes, allowed) : -1;
        // No system call was made in this case, so errno has to be set for the checks below.
        if (allowed == 0)
            errno = ENOSPC;
        // A signal interrupted the call before any byte was written, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // write() returning 0 for a regular file means nothing more fits.
            m_error = written == 0 ? ENOSPC : errno;
            break;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
        // Counts the bytes the system has accepted; `seekoff` builds the stream position from it.
        m_written += static_cast<std::uint64_t>(written);
    }
    return m_error == 0;
}

bool ReplacingFileStream::DescriptorBuffer::flush_buffer() {
    const bool written = write_all(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is emptied even when the write failed. The unwritten bytes are lost, but the kept
    // error makes every later flush fail too.
    setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
    return written;
}

ReplacingFileStream::DescriptorBuffer::int_type ReplacingFileStream::DescriptorBuffer::overflow(int_type c) {
    if (!flush_buffer())
        return traits_type::eof();
    // An eof argument asks only for a flush. Otherwise `c` did not fit before and now goes first
    // into the emptied buffer.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

// Hands the bytes to the system only; the costly fsync waits for the commit.
int ReplacingFileStream::DescriptorBuffer::sync() {
    return flush_buffer() ? 0 : -1;
}

// Supports asking for the position, not moving it: a target other than the current position gives
// -1. With 65536 bytes written and 100 in the buffer, the position is 65636.
ReplacingFileStream::DescriptorBuffer::pos_type ReplacingFileStream::DescriptorBuffer::seekoff(
    off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) {
    const auto here = static_cast<off_type>(m_written + static_cast<std::uint64_t>(pptr() - pbase()));
    if (direction == std::ios_base::beg ? offset != here : offset != 0)
        return pos_type(off_type(-1));
    return pos_type(here);
}

ReplacingFileStream::DescriptorBuffer::pos_type ReplacingFileStream::DescriptorBuffer::seekpos(pos_type position,
                                                                                                std::ios_base::openmode) {
    return seekoff(off_type(position), std::ios_base::beg, std::ios_base::out);
}

std::shared_ptr<ReplacingFileStream> ReplacingFileStream::open(const std::filesystem::path& target,
                                                               const std::filesystem::path& temporary,
                                                               std::string* error) {
    // A fixed temporary name is truncated when it already exists, so a leftover from an earlier
    // run does no harm.
    const std::filesystem::path name = temporary.empty() ? unique_temporary(target) : temporary;
    // O_NOFOLLOW: a link planted under a fixed temporary name must not redirect the write.
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (error)
            *error = describe("cannot create", name, errno);
        return nullptr;
    }
    return std::shared_ptr<ReplacingFileStream>(new ReplacingFileStream(descriptor, name, target));
}

ReplacingFileStream::ReplacingFileStream(int descriptor, std::filesystem::path temporary,
                                         std::filesystem::path target)
    : std::ostream(nullptr),
      m_descriptor(descriptor),
      m_buffer(descriptor),
      m_temporary(std::move(temporary)),
      m_target(std::move(target)),
      m_exceptions_at_open(std::uncaught_exceptions()) {
    // The base is constructed before `m_buffer` exists, so it starts with a null buffer and badbit
    // set. Attaching the real buffer here also clears that state.
    rdbuf(&m_buffer);
}

ReplacingFileStream::~ReplacingFileStream() {
    if (m_state != State::open)
        return;
    // A stream left open is committed when it goes away, unless it failed or an exception is
    // unwinding past it, since its contents may then be half written. Comparing with the count at
    // opening lets a stream that was created during an unwinding still commit.
    if (fail() || std::uncaught_exceptions() > m_exceptions_at_open)
        discard();
    else
        commit();
}

// Returns true only if every step worked. The sync must come before the rename in `commit`, or a
// crash could leave the target's name on data that never reached the disk.
bool ReplacingFileStream::close_file(bool sync) {
    if (m_descriptor < 0)
        return false;
    bool good = m_buffer.flush_buffer();
    int reason = m_buffer.error();
    if (good && sync && ::fsync(m_descriptor) != 0) {
        good = false;
        reason = errno;
    }
    // Some file systems report a failed write-back only when the file is closed.
    if (::close(m_descriptor) != 0 && good && errno != EINTR) {
        good = false;
        reason = errno;
    }
    // The descriptor is given up even when close reports an error, so it is never closed twice.
    m_descriptor = -1;
    // An earlier message is kept, and EIO stands in when no error number is known.
    if (!good && m_error.empty())
        m_error = describe("cannot write", m_temporary, reason ? reason : EIO);
    return good;
}

bool ReplacingFileStream::commit() {
    // A repeated call returns the first outcome and touches no file.
    if (m_state != State::open)
        return m_state == State::committed;
    const bool closed = close_file(true);
    // The descriptor took all its bytes, yet the stream was marked as failed, so `close_file` has
    // left no message for this case.
    if (closed && fail())
        m_error = "cannot write " + m_temporary.string() + ": a write to the stream failed";
    const bool written = closed && !fail();
    // The rename swaps the file in one step: a reader opens either the old contents or the new.
    if (written && std::rename(m_temporary.c_str(), m_target.c_str()) == 0) {
        sync_folder(m_target);
        m_state = State::committed;
        return true;
    }
    if (written)
        m_error = describe("cannot rename " + m_temporary.string() + " to", m_target, errno);
    // Reached only on failure, with the target still unchanged.
    std::error_code ignored;
    std::filesystem::remove(m_temporary, ignored);
    m_state = State::failed;
    // Later writes to the stream now fail visibly instead of vanishing into a closed file.
    setstate(std::ios_base::badbit);
    return false;
}

void ReplacingFileStream::discard() {
    if (m_state != State::open)
        return;
    // No sync is needed for bytes that are about to be deleted.
    close_file(false);
    std::error_code ignored;
    std::filesystem::remove(m_temporary, ignored);
    m_state = State::discarded;
    m_error = "discarded";
    setstate(std::ios_base::badbit);
}

std::string ReplacingFileStream::abandon(const std::string& cause) {
    // `commit` would save a healthy stream, so that one is discarded first; the call below then
    // finds the state no longer open and does nothing.
    if (m_state == State::open && !fail())
        discard();
    // A failed stream never commits: this only closes and removes the temporary file.
    commit();
    return m_buffer.error() != 0 && !m_error.empty() ? m_error : cause;
}

// A plain stream is only flushed, while a replacing one is committed, so nothing more can be
// written to it afterwards.
bool finish_output_stream(std::ostream& stream) {
    if (auto* replacing = dynamic_cast<ReplacingFileStream*>(&stream))
        return replacing->commit();
    return static_cast<bool>(stream.flush());
}

bool replace_file(const std::filesystem::path& target, const std::string& bytes, std::string* error) {
    const std::shared_ptr<ReplacingFileStream> out = ReplacingFileStream::open(target, {}, error);
    if (!out)
        return false;
    // The write is not checked here, because a failure stays in the stream and makes `commit`
    // return false.
    out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out->commit())
        return true;
    if (error)
        *error = out->error();
    return false;
}

}  // namespace orv::file_system
