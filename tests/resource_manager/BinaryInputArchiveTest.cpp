#include "orv/resource_manager/BinaryInputArchive.h"

#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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

// A small graph with every kind of id the library stores: a tracked member, a class first met
// through a pointer, a shared object, a back pointer and a second class.
struct Leaf {
    int32_t mark = 0;
    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive & mark;
    }
};

struct Node {
    int32_t mark = 0;
    std::shared_ptr<Node> child;
    Node* parent = nullptr;  // not owned
    std::shared_ptr<Leaf> leaf;
    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive & mark & child & parent & leaf;
    }
};

struct Holder {
    Node member;  // tracked: its class is also read through pointers
    std::shared_ptr<Node> owner;
    std::shared_ptr<Node> again;
    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive & member & owner & again;
    }
};

constexpr int32_t k_member_mark = 0x4D4D4D4D;
constexpr int32_t k_owner_mark = 0x41414141;
constexpr int32_t k_child_mark = 0x42424242;
constexpr int32_t k_leaf_mark = 0x4C4C4C4C;

std::string graph_file() {
    Holder holder;
    holder.member.mark = k_member_mark;
    holder.owner = std::make_shared<Node>();
    holder.owner->mark = k_owner_mark;
    holder.owner->child = std::make_shared<Node>();
    holder.owner->child->mark = k_child_mark;
    holder.owner->child->parent = holder.owner.get();
    holder.owner->leaf = std::make_shared<Leaf>();
    holder.owner->leaf->mark = k_leaf_mark;
    holder.again = holder.owner;
    const std::string bytes = saved(holder);
    holder.owner->child->parent = nullptr;
    return bytes;
}

std::size_t offset_of(const std::string& bytes, int32_t mark) {
    const std::size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&mark), sizeof mark));
    EXPECT_NE(at, std::string::npos);
    return at;
}

template <class Value>
void put(std::string& bytes, std::size_t at, Value value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

TEST(BinaryInputArchiveTest, ReadsSharedObjectsAndBackPointersAsBoostWroteThem) {
    const auto holder = loaded<Holder>(graph_file());
    EXPECT_EQ(holder.member.mark, k_member_mark);
    ASSERT_NE(holder.owner, nullptr);
    EXPECT_EQ(holder.again, holder.owner);
    ASSERT_NE(holder.owner->child, nullptr);
    EXPECT_EQ(holder.owner->child->mark, k_child_mark);
    EXPECT_EQ(holder.owner->child->parent, holder.owner.get());
    ASSERT_NE(holder.owner->leaf, nullptr);
    EXPECT_EQ(holder.owner->leaf->mark, k_leaf_mark);
    holder.owner->child->parent = nullptr;
}

// boost indexes its tables with the class id and takes an object's address by its object id as
// stored: the damaged ids below crashed, read past a table, handed a member to a shared pointer or
// read a Node as a Leaf. An object id past the next one was ignored; it is refused as damage.
TEST(BinaryInputArchiveTest, RefusesClassAndObjectIdsThatNameNoFittingEntry) {
    const std::string bytes = graph_file();
    // Before a pointer's object: its class id (2 bytes), then its object id (4 bytes). Five
    // classes are known when the child is read (Holder, Node, shared_ptr<Node>, then with the
    // member's empty leaf shared_ptr<Leaf> and Leaf): 5 would be a new one.
    const std::size_t owner_object_id = offset_of(bytes, k_owner_mark) - 4;
    const std::size_t child_object_id = offset_of(bytes, k_child_mark) - 4;
    const std::size_t child_class_id = child_object_id - 2;
    const std::size_t leaf_object_id = offset_of(bytes, k_leaf_mark) - 4;
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"class id past the table", [&](std::string& b) { put<int16_t>(b, child_class_id, 40); }},
        {"negative class id", [&](std::string& b) { put<int16_t>(b, child_class_id, -3); }},
        {"known class as a new one", [&](std::string& b) { put<int16_t>(b, child_class_id, 5); }},
        {"object id past the next", [&](std::string& b) { put<uint32_t>(b, child_object_id, 9); }},
        {"pointer to a member", [&](std::string& b) { put<uint32_t>(b, owner_object_id, 0); }},
        {"object of another class", [&](std::string& b) { put<uint32_t>(b, leaf_object_id, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = bytes;
        c.damage(damaged);
#ifdef __SANITIZE_ADDRESS__
        __lsan::ScopedDisabler partial_loads_leak;  // boost keeps what a failed pointer load made
#endif
        try {
            loaded<Holder>(damaged);
            ADD_FAILURE() << "loaded";
        } catch (const boost::archive::archive_exception& e) {
            // Refused here, before the library looked anything up with the id.
            EXPECT_EQ(e.code, boost::archive::archive_exception::input_stream_error) << e.what();
        }
    }
}

}  // namespace
