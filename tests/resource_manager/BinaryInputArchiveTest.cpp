#include "orv/resource_manager/BinaryInputArchive.h"

#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orv::resource_manager::BinaryInputArchive;

// An archive of one item, and the same archive with the item's 8-byte count (just before its
// `data_size` bytes at the end) set to 2^40.
template <class Item>
std::string saved(const Item& item) {
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
        archive << item;
    }
    return out.str();
}

template <class Item>
std::string with_huge_count(const Item& item, std::size_t data_size) {
    std::string bytes = saved(item);
    const uint64_t huge = uint64_t{1} << 40;
    std::memcpy(bytes.data() + bytes.size() - data_size - sizeof huge, &huge, sizeof huge);
    return bytes;
}

template <class Item>
Item loaded(const std::string& bytes) {
    std::istringstream in(bytes);
    BinaryInputArchive archive(in);
    Item item{};
    archive >> item;
    return item;
}

TEST(BinaryInputArchiveTest, ReadsWhatBoostsBinaryArchiveWrote) {
    EXPECT_EQ(loaded<std::string>(saved(std::string("text"))), "text");
    EXPECT_EQ(loaded<std::wstring>(saved(std::wstring(L"w\u00EFde"))), L"w\u00EFde");
    EXPECT_EQ(loaded<std::vector<int32_t>>(saved(std::vector<int32_t>{1, 2, 3})), (std::vector<int32_t>{1, 2, 3}));
}

// boost sizes a string or a collection by its count before reading it: a damaged count must be
// refused before anything is allocated, not after asking for a terabyte.
TEST(BinaryInputArchiveTest, RefusesCountsLongerThanTheRestOfTheStream) {
    using boost::archive::archive_exception;
    EXPECT_THROW(loaded<std::string>(with_huge_count(std::string("text"), 4)), archive_exception);
    EXPECT_THROW(loaded<std::wstring>(with_huge_count(std::wstring(L"wide"), 4 * sizeof(wchar_t))),
                 archive_exception);
    EXPECT_THROW(loaded<std::vector<int32_t>>(with_huge_count(std::vector<int32_t>{1, 2, 3}, 12)),
                 archive_exception);
}

}  // namespace
