#include "orv/resource_manager/BinaryInputArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>

// The archive's templates are compiled here for this archive, as boost compiles them for its own.
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_binary_iarchive.ipp>
#include <boost/archive/impl/basic_binary_iprimitive.ipp>

namespace boost::archive {
template class detail::archive_serializer_map<orv::resource_manager::BinaryInputArchive>;
template class basic_binary_iprimitive<orv::resource_manager::BinaryInputArchive, char, std::char_traits<char>>;
template class basic_binary_iarchive<orv::resource_manager::BinaryInputArchive>;
}  // namespace boost::archive

namespace orv::resource_manager {

namespace {

[[noreturn]] void throw_stream_error() {
    boost::serialization::throw_exception(
        boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
}

}  // namespace

// The header is read only once the stream's size is known: its signature is a string too.
BinaryInputArchive::BinaryInputArchive(std::istream& in, unsigned flags)
    : binary_iarchive_impl(in, flags | boost::archive::no_header) {
    std::streambuf& buffer = *in.rdbuf();
    const std::streampos start = buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const std::streampos end = buffer.pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (start != std::streampos(-1) && end != std::streampos(-1) && end >= start &&
        buffer.pubseekpos(start, std::ios_base::in) == start) {
        m_size_known = true;
        m_start = start;
        m_size = static_cast<std::size_t>(end - start);
    }
    init(flags);
}

void BinaryInputArchive::check_length(std::size_t count, std::size_t item_size) {
    if (!m_size_known)
        return;
    // Where the position cannot be told, the whole stream is the bound.
    const std::streamoff here = m_sb.pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    std::size_t left = m_size;
    if (here >= m_start) {
        const auto used = static_cast<std::size_t>(here - m_start);
        left = used < m_size ? m_size - used : 0;
    }
    if (count > left / item_size)
        throw_stream_error();
}

void BinaryInputArchive::load(std::string& text) {
    std::size_t length = 0;
    load(length);
    check_length(length, 1);
    text.resize(length);
    if (length > 0)
        load_binary(text.data(), length);
}

void BinaryInputArchive::load(std::wstring& text) {
    std::size_t length = 0;
    load(length);
    check_length(length, sizeof(wchar_t));
    text.resize(length);
    if (length > 0)
        load_binary(text.data(), length * sizeof(wchar_t));
}

// Every stored item takes at least one byte, except objects of empty classes: those are counted
// against the bytes as well, which no stored collection comes near.
void BinaryInputArchive::load_override(boost::serialization::collection_size_type& count) {
    binary_iarchive_impl::load_override(count);
    check_length(count, 1);
}

}  // namespace orv::resource_manager
