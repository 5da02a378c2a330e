/*
 * Turns archive XML into flat lists of element paths and looks up single texts, so tests can
 * compare a saved layout by name and order. Each query parses the document afresh, and malformed
 * XML makes the parser throw.
 */
#include "support/ArchiveTestSupport.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

namespace orv::test {

namespace {

using boost::property_tree::ptree;

// Walks depth first and adds a parent before its children, which gives document order. Repeated
// elements give repeated paths.
void collect(const ptree& node, const std::string& prefix, std::vector<std::string>& out) {
    for (const auto& [name, child] : node) {
        // The property tree stores attributes and comments as child nodes under these names; they
        // are not elements.
        if (name == "<xmlattr>" || name == "<xmlcomment>")
            continue;
        const std::string path = prefix.empty() ? name : prefix + "/" + name;
        out.push_back(path);
        collect(child, path, out);
    }
}

ptree parse(const std::string& xml) {
    std::istringstream in(xml);
    ptree tree;
    boost::property_tree::read_xml(in, tree);
    return tree;
}

}  // namespace

std::vector<std::string> xml_element_paths(const std::string& xml) {
    std::vector<std::string> paths;
    collect(parse(xml), "", paths);
    return paths;
}

std::vector<std::string> xml_item_paths(const std::string& xml) {
    std::vector<std::string> items;
    const std::string root = "boost_serialization/_this/";
    // Keeps paths that start with the root and cuts it off: "boost_serialization/_this/m_size"
    // becomes "m_size". The "_this" element itself lacks the final slash and drops out.
    for (const std::string& path : xml_element_paths(xml))
        if (path.rfind(root, 0) == 0)
            items.push_back(path.substr(root.size()));
    return items;
}

std::string xml_element_text(const std::string& xml, const std::string& path) {
    const ptree tree = parse(xml);
    // The default separator is a dot; "/" matches the paths collect builds.
    const auto found = tree.get_child_optional(ptree::path_type(path, '/'));
    return found ? found->data() : std::string();
}

std::string xml_v5_document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
           "<!DOCTYPE boost_serialization>\n"
           "<boost_serialization signature=\"serialization::archive\" version=\"5\">\n" +
           body + "\n</boost_serialization>\n";
}

}  // namespace orv::test
