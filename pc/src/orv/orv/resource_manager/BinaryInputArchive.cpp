#include "orv/resource_manager/BinaryInputArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/detail/basic_iserializer.hpp>
#include <boost/archive/detail/basic_pointer_iserializer.hpp>
#include <boost/serialization/extended_type_info.hpp>
#include <boost/serialization/throw_exception.hpp>

#include <utility>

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

using boost::archive::archive_exception;

[[noreturn]] void throw_stream_error() {
    boost::serialization::throw_exception(archive_exception(archive_exception::input_stream_error));
}

[[noreturn]] void throw_unregistered_class() {
    boost::serialization::throw_exception(archive_exception(archive_exception::unregistered_class));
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

namespace orv::resource_manager {

bool BinaryInputArchive::ByClass::operator()(const Serializer* a, const Serializer* b) const {
    return *a < *b;
}

bool BinaryInputArchive::is_registered(const Serializer& serializer) const {
    return m_class_ids.contains(&serializer);
}

int BinaryInputArchive::register_class(const Serializer& serializer) {
    return m_class_ids.emplace(&serializer, static_cast<int>(m_class_ids.size())).first->second;
}

void BinaryInputArchive::register_basic_serializer(const Serializer& serializer) {
    register_class(serializer);
    binary_iarchive_impl::register_basic_serializer(serializer);
}

// An object read as a member: boost registers its class (unless it is the body of a pointer just
// read, whose class is registered already), then may read its class preamble and object id.
void BinaryInputArchive::load_object(void* object, const Serializer& serializer) {
    m_reading = Reading::object;
    m_class_id = register_class(serializer);
    binary_iarchive_impl::load_object(object, serializer);
}

// A pointer: the class id comes first (the static type was registered just before), with a class
// name when the class is new and may be a derived one, then the preamble and the object id.
const BinaryInputArchive::PointerSerializer* BinaryInputArchive::load_pointer(void*& object,
                                                                              const PointerSerializer* static_type,
                                                                              Finder finder) {
    m_reading = Reading::pointer;
    m_class_id = -1;
    m_static_type = static_type;
    m_finder = finder;
    m_expect_class_name = false;
    return binary_iarchive_impl::load_pointer(object, static_type, finder);
}

void BinaryInputArchive::load_override(boost::archive::class_id_type& id) {
    binary_iarchive_impl::load_override(id);
    if (m_reading != Reading::pointer)
        throw_stream_error();  // boost reads class ids for pointers only
    const int value = id;
    const int known = static_cast<int>(m_class_ids.size());
    if (value == BOOST_SERIALIZATION_NULL_POINTER_TAG) {
        m_reading = Reading::nothing;
        return;
    }
    if (value < 0 || value > known)
        throw_stream_error();
    m_class_id = value;
    if (value < known)
        return;
    // A new class: boost registers it and takes the id read as its own, so the class must not
    // have an id already. A pointer to a polymorphic or abstract type names its class first.
    if (!m_static_type || m_static_type->get_basic_serializer().is_polymorphic()) {
        m_expect_class_name = true;
        return;
    }
    if (is_registered(m_static_type->get_basic_serializer()))
        throw_stream_error();
    register_class(m_static_type->get_basic_serializer());
}

void BinaryInputArchive::load_override(boost::archive::class_name_type& name) {
    binary_iarchive_impl::load_override(name);
    if (!m_expect_class_name)
        throw_stream_error();  // read only for a new class of a pointer
    m_expect_class_name = false;
    const char* key = name.t;
    const boost::serialization::extended_type_info* type =
        key[0] != '\0' ? boost::serialization::extended_type_info::find(key) : nullptr;
    if (!type)
        throw_unregistered_class();
    // An exported class that this archive cannot read through a pointer has no serializer here.
    const PointerSerializer* serializer = m_finder(*type);
    if (!serializer)
        throw_unregistered_class();
    if (is_registered(serializer->get_basic_serializer()))
        throw_stream_error();
    register_class(serializer->get_basic_serializer());
}

void BinaryInputArchive::load_override(boost::archive::object_id_type& id) {
    binary_iarchive_impl::load_override(id);
    const Reading reading = std::exchange(m_reading, Reading::nothing);
    if (reading == Reading::nothing)
        throw_stream_error();
    const std::size_t value = id;
    if (value == m_objects.size()) {
        m_objects.push_back({m_class_id, reading == Reading::pointer});
        return;
    }
    // An earlier object: boost hands its address to the pointer, or skips a member read again.
    if (value > m_objects.size() || m_objects[value].class_id != m_class_id)
        throw_stream_error();
    if (reading == Reading::pointer && !m_objects[value].through_pointer)
        throw_stream_error();
}

}  // namespace orv::resource_manager
