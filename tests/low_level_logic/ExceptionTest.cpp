/*
 * Checks the project's exception type: what the two throwing macros put into it, that copies keep
 * everything, and how its text is built. An exception carries a template with numbered
 * placeholders plus a fixed array of typed arguments, and what() fills the placeholders in. The
 * static assertions at the top are checked during compilation, so breaking one stops the build
 * instead of failing a test.
 */
#include "orv/low_level_logic/Exception.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace orv {
namespace {

static_assert(!std::is_base_of_v<std::exception, Exception>,
              "the standard-family catches of profile loading must let Exception pass");
// The folder and the extension are cut off; a name with neither comes back whole.
static_assert(source_name("/home/build/pc/src/orv/orv/image/Image.cpp") == "Image");
static_assert(source_name("png_codec.cpp") == "png_codec");
static_assert(source_name("ResourcePathManager") == "ResourcePathManager");

// Returns a copy, because the thrown object ends with its handler. ADD_FAILURE() is used since
// FAIL() returns without a value and would not compile in a function that returns one.
Exception catch_unreachable() {
    try {
        ORV_UNREACHABLE("ResourcePathManager::Path");
    } catch (const Exception& e) {
        return e;
    }
    ADD_FAILURE() << "nothing thrown";
    return Exception(MessageFormat(""));
}

TEST(ExceptionTest, UnreachablePointCarriesFileLineAndText) {
    const Exception e = catch_unreachable();
    const MessageFormat& f = e.format();
    EXPECT_EQ(f.template_text, "UNRECHABLE POINT REACHED AT {0}({1}) : {2}");
    // Fatal, unlike the checks around it: the arguments below mean nothing if the count is wrong.
    ASSERT_EQ(f.count, 3);
    EXPECT_EQ(f.arguments[0].kind, MessageFormatArgument::k_text);
    EXPECT_EQ(f.arguments[0].text, "ExceptionTest");  // the bare name, never the build's folder
    EXPECT_EQ(f.arguments[1].kind, MessageFormatArgument::k_number);
    // Only the sign is checked, so the test survives edits that move the macro call.
    EXPECT_GT(f.arguments[1].number, 0.0);
    EXPECT_EQ(f.arguments[2].text, "ResourcePathManager::Path");
    for (std::size_t i = 3; i < MessageFormat::k_max_arguments; ++i)
        EXPECT_EQ(f.arguments[i].kind, MessageFormatArgument::k_empty);
    EXPECT_TRUE(e.message().empty());
}

TEST(ExceptionTest, NotImplementedPointHasTwoArgumentsAndTrailingBlank) {
    try {
        ORV_NOT_IMPLEMENTED();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.format().template_text, "NOT_IMPLEMENTED_POINT_REACHED AT {0}({1}) ");
        EXPECT_EQ(e.format().count, 2);
        EXPECT_EQ(e.format().arguments[0].text, "ExceptionTest");
        EXPECT_EQ(e.format().arguments[2].kind, MessageFormatArgument::k_empty);
    }
}

TEST(ExceptionTest, CopyKeepsTheWholeFormat) {
    const Exception original(MessageFormat("a {0} b {1} c {2}", 1.5, "two", 3));
    const Exception copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.format().template_text, original.format().template_text);
    EXPECT_EQ(copy.format().count, 3);
    for (std::size_t i = 0; i < MessageFormat::k_max_arguments; ++i) {
        EXPECT_EQ(copy.format().arguments[i].kind, original.format().arguments[i].kind);
        EXPECT_EQ(copy.format().arguments[i].text, original.format().arguments[i].text);
        EXPECT_EQ(copy.format().arguments[i].number, original.format().arguments[i].number);
    }
    // Shows the number formatting as well: 1.5 keeps its fraction and 3 is printed without one.
    // The check relies on what() returning a string object, since EXPECT_EQ compares two char
    // pointers by address.
    EXPECT_EQ(copy.what(), "a 1.5 b two c 3");
}

TEST(ExceptionTest, MessageOnlyFormIsTheTemplateItself) {
    const Exception e(MessageFormat("Zip: Signature not supported!"));
    EXPECT_EQ(e.format().count, 0);
    EXPECT_EQ(e.what(), "Zip: Signature not supported!");
}

}  // namespace
}  // namespace orv
