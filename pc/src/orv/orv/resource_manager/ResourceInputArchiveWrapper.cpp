/*
 * Checks the tail of an XML archive after its items are read: what remains must be the closing
 * root tag, give or take white space.
 */
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>

#include <iterator>
#include <string>

namespace orv::resource_manager {

void require_closing_root_tag(std::istream& document) {
    // Drains the stream to its end, so nothing can be read from it afterwards.
    std::string rest(std::istreambuf_iterator<char>(document), {});
    const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!rest.empty() && is_space(rest.back()))
        rest.pop_back();
    std::size_t first = 0;
    while (first < rest.size() && is_space(rest[first]))
        ++first;
    // The comparison runs to the end of the text, so a missing tag and extra data after it both
    // throw.
    if (rest.compare(first, std::string::npos, "</boost_serialization>") != 0)
        boost::serialization::throw_exception(
            boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
}

}  // namespace orv::resource_manager
