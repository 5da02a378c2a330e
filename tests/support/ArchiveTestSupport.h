#pragma once
#include "orv/resource_manager/XmlInputArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace orv::test {

// Element names of an XML document in document order, each as its path from the root with
// "/" between names ("boost_serialization/_this/m_size"). Reading checks the names of nested
// items only, so layout tests compare these.
std::vector<std::string> xml_element_paths(const std::string& xml);

// The text of the first element at `path` (as xml_element_paths writes it); empty if none.
std::string xml_element_text(const std::string& xml, const std::string& path);

// A complete archive document written by archive library version 5, around `body`.
std::string xml_v5_document(const std::string& body);

template <class T>
std::string save_xml(const T& value, const char* name = "_this") {
    std::ostringstream out;
    {
        boost::archive::xml_oarchive archive(out);
        archive << boost::serialization::make_nvp(name, value);
    }
    return out.str();
}

// Reads through the engine's XML archive, which checks the item names.
template <class T>
void load_xml(const std::string& xml, T& value, const char* name = "_this") {
    std::istringstream in(xml);
    resource_manager::XmlInputArchive archive(in);
    archive >> boost::serialization::make_nvp(name, value);
}

// Round trip through the text and the binary archive (names play no part there).
template <class T>
T round_trip_text(const T& value) {
    std::stringstream stream;
    {
        boost::archive::text_oarchive out(stream);
        out << value;
    }
    T result{};
    boost::archive::text_iarchive in(stream);
    in >> result;
    return result;
}

template <class T>
T round_trip_binary(const T& value) {
    std::stringstream stream;
    {
        boost::archive::binary_oarchive out(stream);
        out << value;
    }
    T result{};
    boost::archive::binary_iarchive in(stream);
    in >> result;
    return result;
}

}  // namespace orv::test
