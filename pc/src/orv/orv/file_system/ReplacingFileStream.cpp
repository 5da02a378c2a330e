#include "orv/file_system/ReplacingFileStream.h"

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
    if (folder.empty())
        folder = ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

std::shared_ptr<ReplacingFileStream> ReplacingFileStream::open(const std::filesystem::path& target,
                                                               const std::filesystem::path& temporary,
                                                               std::string* error) {
    const std::filesystem::path name = temporary.empty() ? unique_temporary(target) : temporary;
    // O_NOFOLLOW: a link planted under a fixed temporary name must not redirect the write.
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (error)
            *error = describe("cannot create", name, errno);
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (!file) {
        const int reason = errno;
        ::close(descriptor);
        ::unlink(name.c_str());
        if (error)
            *error = describe("cannot open", name, reason);
        return nullptr;
    }
    return std::shared_ptr<ReplacingFileStream>(new ReplacingFileStream(file, name, target));
}

ReplacingFileStream::ReplacingFileStream(std::FILE* file, std::filesystem::path temporary,
                                         std::filesystem::path target)
    : std::ostream(nullptr),
      m_file(file),
      m_buffer(file, std::ios_base::out | std::ios_base::binary),
      m_temporary(std::move(temporary)),
      m_target(std::move(target)),
      m_exceptions_at_open(std::uncaught_exceptions()) {
    rdbuf(&m_buffer);
}

ReplacingFileStream::~ReplacingFileStream() {
    if (m_state != State::open)
        return;
    if (fail() || std::uncaught_exceptions() > m_exceptions_at_open)
        discard();
    else
        commit();
}

bool ReplacingFileStream::close_file(bool sync) {
    bool good = m_buffer.pubsync() == 0;
    // The buffer writes through m_file and may still hold bytes: it lets go of the file before
    // the file is closed, or its own destructor would flush them through a freed FILE.
    good = m_buffer.close() != nullptr && good;
    good = good && std::fflush(m_file) == 0;
    if (sync)
        good = good && ::fsync(::fileno(m_file)) == 0;
    const int reason = errno;
    good = std::fclose(m_file) == 0 && good;
    m_file = nullptr;
    if (!good && m_error.empty())
        m_error = describe("cannot write", m_temporary, reason ? reason : EIO);
    return good;
}

bool ReplacingFileStream::commit() {
    if (m_state != State::open)
        return m_state == State::committed;
    errno = 0;
    if (fail())
        m_error = "cannot write " + m_temporary.string() + ": a write to the stream failed";
    const bool written = close_file(true) && !fail();
    if (written && std::rename(m_temporary.c_str(), m_target.c_str()) == 0) {
        sync_folder(m_target);
        m_state = State::committed;
        return true;
    }
    if (written)
        m_error = describe("cannot rename " + m_temporary.string() + " to", m_target, errno);
    std::error_code ignored;
    std::filesystem::remove(m_temporary, ignored);
    m_state = State::failed;
    setstate(std::ios_base::badbit);
    return false;
}

void ReplacingFileStream::discard() {
    if (m_state != State::open)
        return;
    close_file(false);
    std::error_code ignored;
    std::filesystem::remove(m_temporary, ignored);
    m_state = State::discarded;
    m_error = "discarded";
    setstate(std::ios_base::badbit);
}

bool finish_output_stream(std::ostream& stream) {
    if (auto* replacing = dynamic_cast<ReplacingFileStream*>(&stream))
        return replacing->commit();
    return static_cast<bool>(stream.flush());
}

bool replace_file(const std::filesystem::path& target, const std::string& bytes, std::string* error) {
    const std::shared_ptr<ReplacingFileStream> out = ReplacingFileStream::open(target, {}, error);
    if (!out)
        return false;
    out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out->commit())
        return true;
    if (error)
        *error = out->error();
    return false;
}

}  // namespace orv::file_system
