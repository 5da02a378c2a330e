/*
 * Feeds the XML loader damaged documents and expects it to refuse them rather than load something
 * else. One test uses tags that differ from the name the loader asks for, the other wide texts
 * with incomplete or invalid UTF-8. Both also load an intact document built by the same helper, so
 * a refusal can't be blamed on the wrapping.
 */
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"
#include "orv/resource_manager/SegmentSizeResource.h"

#include "support/ArchiveTestSupport.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_archive_exception.hpp>
#include <boost/serialization/string.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>

namespace orv::resource_manager {
namespace {

// Puts one item inside `_this`, so the cases differ in nothing but that item.
std::string segment_file(const std::string& item) {
    return test::xml_v5_document("<_this class_id=\"0\" tracking_level=\"0\" version=\"0\">" + item + "</_this>");
}

TEST(XmlInputArchiveTest, ItemsNamedOtherwiseThanTheLoaderAsksAreRefused) {
    // A tag far longer than the one asked for must end in the same tag mismatch as a short one.
    const std::string long_name(100000, 'm');
    const struct {
        const char* what;
        std::string item;
    } cases[] = {
        {"another name", "<m_other>12</m_other>"},
        {"misspelt", "<m_sise>12</m_sise>"},
        {"a prefix", "<m_siz>12</m_siz>"},
        {"longer", "<m_size_>12</m_size_>"},
        {"a very long name", "<" + long_name + ">12</" + long_name + ">"},
        {"the right start, another end", "<m_size>12</m_other>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SegmentSizeResource resource("segment");
        std::istringstream in(segment_file(c.item));
        try {
            resource.load(in);
            // Reached only if the load returns. ADD_FAILURE lets the loop go on to the remaining
            // cases.
            ADD_FAILURE() << "loaded " << resource.size();
        } catch (const boost::archive::xml_archive_exception& e) {
            EXPECT_EQ(e.code, boost::archive::xml_archive_exception::xml_archive_tag_mismatch);
            // The message must give the name asked for and then the one found, so that a damaged
            // file can be diagnosed.
            EXPECT_NE(std::string(e.what()).find("m_size, found "), std::string::npos) << e.what();
        }
    }

    SegmentSizeResource resource("segment");
    std::istringstream in(segment_file("<m_size>12</m_size>"));
    resource.load(in);
    EXPECT_EQ(resource.size(), 12);
}

struct Caption {
    std::wstring text;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("m_text", text);
    }
};

Caption load_caption(const std::string& text) {
    std::istringstream in(test::xml_v5_document(
        "<_this class_id=\"0\" tracking_level=\"0\" version=\"0\"><m_text>" + text + "</m_text></_this>"));
    Caption caption;
    // A caption holds no resource ids, so there is no device to pass on.
    read_xml_archive(in, k_no_device, [&](XmlInputArchive& archive) {
        archive >> boost::serialization::make_nvp("_this", caption);
    });
    return caption;
}

// boost's own conversion waits forever for the rest of a character cut off by the end of the text.
TEST(XmlInputArchiveTest, WideTextsEndingInsideACharacterAreRefused) {
    // The conversion to wide characters depends on the locale, so it is set to UTF-8 here and put
    // back to "C" at the end for the tests that follow.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    EXPECT_EQ(load_caption("gr\xC3\xBC\xC3\x9F").text, L"gr\u00fc\u00df");
    // C3 starts a character of two bytes and E2 82 are the first two of three, so both texts end
    // too early. FF never occurs in UTF-8.
    for (const char* damaged : {"gr\xC3", "\xE2\x82", "\xFF"}) {
        SCOPED_TRACE(damaged);
        EXPECT_ANY_THROW(load_caption(damaged));
    }
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace orv::resource_manager
