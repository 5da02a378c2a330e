/*
 * Reads boost XML archives with its own tag-name check and wide-string decoding. The constructor
 * reads the header, then boost calls load_start and load_end around each named item; the two share
 * m_depth, which tells the unchecked root from nested items. Failures leave as boost exceptions,
 * so callers handle them like the library's own errors.
 */
#include "orv/resource_manager/XmlInputArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/iterators/dataflow_exception.hpp>
#include <boost/archive/xml_archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>

// The archive's templates are compiled here for this archive, as boost compiles them for its own.
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_iarchive.ipp>
#include <boost/archive/impl/xml_iarchive_impl.ipp>

#include <cstring>
#include <cwchar>

namespace boost::archive {
// These instantiations emit the members defined in the .ipp files for this archive type; without
// them the calls to those members would not link.
template class detail::archive_serializer_map<orv::resource_manager::XmlInputArchive>;
template class basic_xml_iarchive<orv::resource_manager::XmlInputArchive>;
template class xml_iarchive_impl<orv::resource_manager::XmlInputArchive>;
}  // namespace boost::archive

namespace orv::resource_manager {

namespace {

[[noreturn]] void throw_stream_error() {
    boost::serialization::throw_exception(
        boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
}

}  // namespace

XmlInputArchive::XmlInputArchive(std::istream& in, unsigned flags) : xml_iarchive_impl(in, flags) {
    // The base constructor does not read the header, so it happens here, before any item; it also
    // sets the library version that loaders query.
    if ((flags & boost::archive::no_header) == 0)
        init();
}

void XmlInputArchive::load_start(const char* name) {
    if (name == nullptr)
        return;
    if (!gimpl->parse_start_tag(get_is()))
        throw_stream_error();
    // The depth is tested before it is raised: the root sees 0 and is skipped, an item directly
    // inside it sees 1 and is checked.
    if (m_depth++ > 0)
        check_tag_name(name);
}

void XmlInputArchive::load_end(const char* name) {
    if (name == nullptr)
        return;
    if (!gimpl->parse_end_tag(get_is()))
        throw_stream_error();
    // Lowered before the test, to mirror load_start: closing that inner item goes from 2 to 1 and
    // is checked, closing the root goes from 1 to 0 and is not.
    if (--m_depth > 0)
        check_tag_name(name);
}

void XmlInputArchive::check_tag_name(const char* expected) const {
    if ((get_flags() & boost::archive::no_xml_tag_checking) != 0)
        return;
    // The parser leaves the name of the last tag it read here, so this check must run before
    // another tag is parsed.
    const std::string& found = gimpl->rv.object_name;
    if (found == expected)
        return;
    // The error keeps 128 bytes of text: a long name from the file is cut short.
    constexpr std::size_t k_shown = 48;
    const std::string message = std::string(expected) + ", found " +
                                (found.size() > k_shown ? found.substr(0, k_shown) + "..." : found);
    boost::serialization::throw_exception(boost::archive::xml_archive_exception(
        boost::archive::xml_archive_exception::xml_archive_tag_mismatch, message.c_str()));
}

void XmlInputArchive::load(std::wstring& text) {
    std::string bytes;
    if (!gimpl->parse_string(get_is(), bytes))
        boost::serialization::throw_exception(boost::archive::xml_archive_exception(
            boost::archive::xml_archive_exception::xml_archive_parsing_error));
    // Cleared only once the string has parsed; a conversion error further on leaves the characters
    // decoded so far.
    text.clear();
    std::mbstate_t state{};
    const char* next = bytes.data();
    const char* const end = next + bytes.size();
    while (next < end) {
        wchar_t code = 0;
        // Decodes by the C locale in force; under UTF-8 the two bytes C3 A9 give one character and
        // used = 2.
        const std::size_t used = std::mbrtowc(&code, next, static_cast<std::size_t>(end - next), &state);
        // -1: not a character; -2: the text ends inside one; 0: an embedded NUL, which boost
        // would also stop at without advancing.
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2) || used == 0)
            boost::serialization::throw_exception(boost::archive::iterators::dataflow_exception(
                boost::archive::iterators::dataflow_exception::invalid_conversion));
        next += used;
        text += code;
    }
}

}  // namespace orv::resource_manager
