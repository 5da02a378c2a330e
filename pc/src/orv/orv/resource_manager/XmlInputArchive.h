#pragma once
#include <boost/archive/detail/register_archive.hpp>
#include <boost/archive/xml_iarchive.hpp>

#include <istream>
#include <string>

namespace orv::resource_manager {

// boost's XML input archive, with the element-name check made safe. Every named item's start and
// end tags must carry the name the loading code asks for (the root item excepted, as in boost);
// otherwise the archive raises boost's tag-mismatch error naming both. boost 1.74's own check
// compares the expected name at the closing tag's length, reading past the name's end when the
// tag in the file is longer, so it is replaced here by a whole-string comparison.
// A wide string whose UTF-8 ends inside a character is refused as a conversion error; boost's
// conversion waits for the rest of the character and never returns.
class XmlInputArchive : public boost::archive::xml_iarchive_impl<XmlInputArchive> {
public:
    // Reads the standard header unless `flags` hold no_header, as boost's own archive does.
    explicit XmlInputArchive(std::istream& in, unsigned flags = 0);

    // Called by the archive around every named item (null names are unnamed items).
    void load_start(const char* name);
    void load_end(const char* name);

    using xml_iarchive_impl<XmlInputArchive>::load;
    void load(std::wstring& text);

private:
    // Raises the tag-mismatch error unless the tag just parsed is named `expected`.
    void check_tag_name(const char* expected) const;

    unsigned m_depth = 0;  // items open around the next tag; 0 at the root item
};

}  // namespace orv::resource_manager

// Classes exported for pointer serialization also get a loader for this archive.
BOOST_SERIALIZATION_REGISTER_ARCHIVE(orv::resource_manager::XmlInputArchive)
