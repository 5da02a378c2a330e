#pragma once
#include <boost/archive/binary_iarchive_impl.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/serialization/array_optimization.hpp>
#include <boost/serialization/collection_size_type.hpp>

#include <cstddef>
#include <istream>
#include <string>

namespace orv::resource_manager {

// boost's binary input archive (same format), with every length read from the file checked
// before anything is allocated for it. boost sizes a string or a collection by the count in the
// file before reading its items, so a damaged count asks for up to 2^64 bytes. Here a string, a
// wide string or a collection counting more items than there are bytes left in the stream is
// refused with boost's stream error. Over a stream that cannot tell its size nothing is checked.
class BinaryInputArchive
    : public boost::archive::binary_iarchive_impl<BinaryInputArchive, char, std::char_traits<char>> {
public:
    // Reads the standard header unless `flags` hold no_header, as boost's own archive does.
    explicit BinaryInputArchive(std::istream& in, unsigned flags = 0);

    using binary_iarchive_impl::load;
    void load(std::string& text);
    void load(std::wstring& text);

    using binary_iarchive_impl::load_override;
    void load_override(boost::serialization::collection_size_type& count);

private:
    // Raises the stream error unless `count` items of `item_size` bytes fit in what is left.
    void check_length(std::size_t count, std::size_t item_size);

    bool m_size_known = false;
    std::size_t m_size = 0;  // bytes of the stream from the archive's start
    std::streamoff m_start = 0;
};

}  // namespace orv::resource_manager

// Classes exported for pointer serialization also get a loader for this archive.
BOOST_SERIALIZATION_REGISTER_ARCHIVE(orv::resource_manager::BinaryInputArchive)
// boost's binary output archive writes collections of plain values as one block; read them so.
BOOST_SERIALIZATION_USE_ARRAY_OPTIMIZATION(orv::resource_manager::BinaryInputArchive)
