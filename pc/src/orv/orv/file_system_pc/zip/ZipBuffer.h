#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>

namespace orv::file_system_pc::zip {

// A read-only stream buffer over one archive entry. It reads the entry's bytes straight out of
// the archive through a window of at most 262144 bytes, so an open entry never holds more than
// that. Positions given to and reported by the stream count from the entry's first byte.
//
// Seeking outside the entry (before its start or past its end) throws "over the line"; seeking
// to exactly its end succeeds and the next read reports end of file. A stream that reads through
// this buffer reports such a failure as its bad state, by the standard stream rules.
class ZipBuffer : public std::streambuf {
public:
    static constexpr uint32_t k_window_size = 262144;

    // `archive` belongs to this buffer alone; `offset` is the entry's first byte in it.
    ZipBuffer(std::shared_ptr<std::istream> archive, uint64_t offset, uint32_t size);

protected:
    int_type underflow() override;
    int_type uflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
    int sync() override { return 0; }
    std::streambuf* setbuf(char_type* buffer, std::streamsize size) override;
    std::streamsize showmanyc() override;
    int_type pbackfail(int_type c) override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char_type* bytes, std::streamsize count) override;

private:
    // Fills the window from archive position `position` on; throws outside the entry.
    void refill(uint64_t position);
    // Refills with the bytes after the window; false at the entry's end.
    bool advance_window();
    // `position` is an archive position, signed so that seeks before the entry can be refused.
    pos_type seek_to(int64_t position);
    uint64_t read_position() const;

    std::shared_ptr<std::istream> m_archive;
    std::unique_ptr<char[]> m_window;
    uint32_t m_window_capacity = 0;
    uint64_t m_start;
    uint64_t m_end;
    uint64_t m_current;
    uint32_t m_window_length = 0;
    uint64_t m_window_position = 0;
};

// An input stream over one entry; it keeps its buffer, and so the entry's archive file, open.
class ZipInputStream : public std::istream {
public:
    explicit ZipInputStream(std::shared_ptr<ZipBuffer> buffer)
        : std::istream(buffer.get()), m_buffer(buffer) {}

private:
    std::shared_ptr<ZipBuffer> m_buffer;
};

}  // namespace orv::file_system_pc::zip
