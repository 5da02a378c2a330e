#pragma once
#include <boost/archive/binary_iarchive_impl.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/serialization/array_optimization.hpp>
#include <boost/serialization/collection_size_type.hpp>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace boost::archive::detail {
class basic_iserializer;
class basic_pointer_iserializer;
}  // namespace boost::archive::detail

namespace boost::serialization {
class extended_type_info;
}

namespace orv::resource_manager {

// boost's binary input archive (same format), with every length read from the file checked
// before anything is allocated for it. boost sizes a string or a collection by the count in the
// file before reading its items, so a damaged count asks for up to 2^64 bytes. Here a string, a
// wide string or a collection counting more items than there are bytes left in the stream is
// refused with boost's stream error. Over a stream that cannot tell its size nothing is checked.
//
// boost also trusts the class ids and object ids that come with every pointer and every tracked
// object: a class id past its table or an object id of an object of another class is used as an
// index or an address as it stands. This archive keeps the same tables as boost beside it and
// refuses, before boost uses them, a class id that is neither known nor exactly the next new
// one (or that would register a class twice), and an object id that is neither the next new one
// nor an object read before of the same class. A pointer may only refer to an object that was
// itself read through a pointer: boost made that one on the heap, whereas an object read as a
// member lives inside another, where a shared pointer must never take it over.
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
    void load_override(boost::archive::class_id_type& id);
    void load_override(boost::archive::class_name_type& name);
    void load_override(boost::archive::object_id_type& id);

    // These hide boost's own, which the serialization templates call on this archive type; each
    // notes what the ids read next belong to, then lets boost do the work.
    using Serializer = boost::archive::detail::basic_iserializer;
    using PointerSerializer = boost::archive::detail::basic_pointer_iserializer;
    using Finder = const PointerSerializer* (*)(const boost::serialization::extended_type_info&);
    void register_basic_serializer(const Serializer& serializer);
    void load_object(void* object, const Serializer& serializer);
    const PointerSerializer* load_pointer(void*& object, const PointerSerializer* static_type, Finder finder);

private:
    // Raises the stream error unless `count` items of `item_size` bytes fit in what is left.
    void check_length(std::size_t count, std::size_t item_size);

    // Registers `serializer` under the next class id unless its class has one, as boost does.
    int register_class(const Serializer& serializer);
    bool is_registered(const Serializer& serializer) const;

    // Orders serializers by their class, as boost's table does (two copies of one serializer
    // from different modules are one class).
    struct ByClass {
        bool operator()(const Serializer* a, const Serializer* b) const;
    };
    std::map<const Serializer*, int, ByClass> m_class_ids;

    struct ObjectEntry {
        int class_id;
        bool through_pointer;
    };
    std::vector<ObjectEntry> m_objects;  // by object id

    // What the next class id, class name or object id read belongs to. boost reads them only
    // right after entering load_object or load_pointer, before anything nested is loaded.
    enum class Reading { nothing, object, pointer };
    Reading m_reading = Reading::nothing;
    int m_class_id = -1;  // of the object or pointer being read
    const PointerSerializer* m_static_type = nullptr;  // of the pointer being read
    Finder m_finder = nullptr;
    bool m_expect_class_name = false;

    bool m_size_known = false;
    std::size_t m_size = 0;  // bytes of the stream from the archive's start
    std::streamoff m_start = 0;
};

}  // namespace orv::resource_manager

// Classes exported for pointer serialization also get a loader for this archive.
BOOST_SERIALIZATION_REGISTER_ARCHIVE(orv::resource_manager::BinaryInputArchive)
// boost's binary output archive writes collections of plain values as one block; read them so.
BOOST_SERIALIZATION_USE_ARRAY_OPTIMIZATION(orv::resource_manager::BinaryInputArchive)
