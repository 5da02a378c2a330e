/*
 * Presents one byte range of an archive as a read-only, seekable stream buffer that holds one
 * window at a time. The get area mirrors that window: eback() stands for m_window_position and
 * egptr() for the end of the bytes read. Reading past it goes through underflow or uflow to
 * advance_window and refill; seeking goes to seek_to, which refills when the target lies outside.
 * Internal positions count from the start of the archive, reported ones from the start of the
 * entry.
 */
#include "orv/file_system_pc/zip/ZipBuffer.h"

#include "orv/low_level_logic/Exception.h"

#include <algorithm>

#include <limits>

namespace orv::file_system_pc::zip {

namespace {

// Failures name this fixed source and a fixed line per check, so a crash report points at the same
// place whatever build produced it.
constexpr const char* k_source = "ZipBuffer";
constexpr int k_over_the_line_line = 24;
constexpr int k_underflow_line = 69;
constexpr int k_seekoff_line = 107;
constexpr int k_uflow_line = 157;
constexpr int k_showmanyc_line = 163;
constexpr int k_pbackfail_line = 177;
constexpr int k_xsputn_line = 183;
constexpr int k_setbuf_line = 189;
constexpr int k_overflow_line = 195;

}  // namespace

ZipBuffer::ZipBuffer(std::shared_ptr<std::istream> archive, uint64_t offset, uint32_t size)
    : m_archive(std::move(archive)), m_start(offset), m_end(offset + size), m_current(offset) {
    // The first window is loaded at once, so the archive pointer must be valid here. An empty
    // entry passes too, since refill accepts m_end and loads zero bytes.
    refill(m_start);
}

void ZipBuffer::refill(uint64_t position) {
    if (position < m_start || position > m_end)
        throw_unreachable(k_source, k_over_the_line_line, "over the line");
    // Using the buffer directly leaves the archive stream's state flags alone, so a short read
    // cannot block a later refill.
    std::streambuf& archive = *m_archive->rdbuf();
    const bool sought = archive.pubseekpos(static_cast<std::streamoff>(position), std::ios_base::in) ==
                        std::streampos(static_cast<std::streamoff>(position));
    // With an entry from 1000 to 1300, a refill at 1200 asks for at most 100 bytes, so the window
    // stops at the entry's end.
    m_window_length = static_cast<uint32_t>(std::min<uint64_t>(k_window_size, m_end - position));
    m_window_position = position;
    if (m_window_capacity < m_window_length) {
        m_window.reset(new char[m_window_length]);  // not zero-filled: every byte used is read
        m_window_capacity = m_window_length;
    }
    // An archive cut short after it was indexed gives a short window; the reader then sees end
    // of file early rather than bytes that are not there.
    const std::streamsize read = sought ? archive.sgetn(m_window.get(), m_window_length) : 0;
    m_window_length = static_cast<uint32_t>(std::max<std::streamsize>(read, 0));
    setg(m_window.get(), m_window.get(), m_window.get() + m_window_length);
    m_current = position;
}

bool ZipBuffer::advance_window() {
    const uint64_t next = m_window_position + m_window_length;
    if (next >= m_end)
        return false;
    refill(next);
    return gptr() < egptr();  // an archive cut short ends the entry here
}

ZipBuffer::int_type ZipBuffer::underflow() {
    if (gptr() < egptr())
        throw_unreachable(k_source, k_underflow_line, "wtf");
    if (!advance_window())
        return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

ZipBuffer::int_type ZipBuffer::uflow() {
    if (gptr() < egptr())
        throw_unreachable(k_source, k_uflow_line, "wtf");
    if (!advance_window())
        return traits_type::eof();
    const int_type c = traits_type::to_int_type(*gptr());
    gbump(1);
    return c;
}

// m_current changes on refills and seeks but not on plain reads, so the position is worked out
// from the get pointer.
uint64_t ZipBuffer::read_position() const {
    return m_window_position + static_cast<uint64_t>(gptr() - eback());
}

ZipBuffer::pos_type ZipBuffer::seek_to(int64_t position) {
    // The signed comparison lets a negative target fail instead of wrapping to a huge one. The end
    // itself is a valid target.
    if (position < static_cast<int64_t>(m_start) || position > static_cast<int64_t>(m_end))
        throw_unreachable(k_source, k_over_the_line_line, "over the line");
    const uint64_t target = static_cast<uint64_t>(position);
    // A target inside the window, its end included, just moves the get pointer: with a window at
    // 1000, seeking to 1150 sets it to eback() + 150 without touching the archive.
    if (target >= m_window_position && target <= m_window_position + m_window_length) {
        setg(eback(), eback() + (target - m_window_position), egptr());
        m_current = target;
    } else {
        refill(target);
    }
    return static_cast<off_type>(m_current - m_start);
}

ZipBuffer::pos_type ZipBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                       std::ios_base::openmode) {
    // Offsets beyond any entry are refused before the arithmetic could overflow.
    constexpr off_type k_limit = off_type{1} << 40;
    // Entry sizes fit in 32 bits, so the clamp changes only offsets that seek_to refuses anyway.
    const off_type bounded = std::clamp(offset, -k_limit, k_limit);
    switch (direction) {
    case std::ios_base::beg:
        return seek_to(static_cast<int64_t>(m_start) + bounded);
    case std::ios_base::end:
        return seek_to(static_cast<int64_t>(m_end) + bounded);
    case std::ios_base::cur:
        if (offset == 0)
            return static_cast<off_type>(read_position() - m_start);
        return seek_to(static_cast<int64_t>(read_position()) + bounded);
    default:
        throw_unreachable(k_source, k_seekoff_line, "wtf?");
    }
}

ZipBuffer::pos_type ZipBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

std::streambuf* ZipBuffer::setbuf(char_type*, std::streamsize) {
    throw_not_implemented(k_source, k_setbuf_line);
}

// Reached from in_avail once the window is used up; before that, in_avail answers from the get
// area.
std::streamsize ZipBuffer::showmanyc() {
    throw_not_implemented(k_source, k_showmanyc_line);
}

// Putting back the character just read works inside the window; at the window's first byte the
// call ends up here.
ZipBuffer::int_type ZipBuffer::pbackfail(int_type) {
    throw_not_implemented(k_source, k_pbackfail_line);
}

// No put area is set, so the first character written with sputc arrives here.
ZipBuffer::int_type ZipBuffer::overflow(int_type) {
    throw_not_implemented(k_source, k_overflow_line);
}

std::streamsize ZipBuffer::xsputn(const char_type*, std::streamsize) {
    throw_not_implemented(k_source, k_xsputn_line);
}

}  // namespace orv::file_system_pc::zip
