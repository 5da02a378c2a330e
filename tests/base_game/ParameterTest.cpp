/*
 * Checks the tree of named text values that saved state is kept in, and the stack used to write
 * and read it. ParameterStack starts at a root node; pushing descends into a child and popping
 * climbs back, so each push needs its pop. When reading, ParameterScope makes that pair by its
 * lifetime. One sample tree from written_state is read back by name and index, probed for missing
 * entries, sent through the archive kinds and finally cut short to see the load fail.
 */
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ParameterScope.h"
#include "orv/base_game/ParameterStack.h"

#include "support/ArchiveTestSupport.h"

#include <boost/serialization/extended_type_info.hpp>
#include <gtest/gtest.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orv::base_game {
namespace {

using ParameterPtr = std::shared_ptr<Parameter>;

// Lists direct children only, in the order they were added and with duplicates kept, so a
// comparison checks order as well as presence.
std::vector<std::string> child_names(const Parameter& node) {
    std::vector<std::string> names;
    for (const ParameterPtr& child : node.parameters())
        names.push_back(child->name());
    return names;
}

// What a level writes: a counted list, a few leaves, a nested section.
ParameterPtr written_state() {
    auto root = std::make_shared<Parameter>("ho_level_0");
    ParameterStack stack(root);
    // push_int adds a child and makes it the top, so the three strings land under "items". The add
    // calls create leaves and leave the top where it is.
    stack.push_int("items", 3);
    for (const char* item : {"cup", "key", "lamp"})
        stack.add_string("item", item);
    stack.pop();
    stack.add_float("base_hint", 12.5f);
    stack.add_bool("hint_enabled", true);
    stack.add_int("skips", -2);
    // "hinge" is pushed while "door" is on top, which nests it one level deeper. The two pops
    // below leave hinge and then door.
    stack.push_bool("door", false);
    stack.push_float("hinge", 0.1f);
    stack.add_string("colour", "");
    stack.pop();
    stack.pop();
    // The root counts as one level, so a balanced writer ends at depth 1, not 0.
    EXPECT_EQ(stack.depth(), 1u);
    EXPECT_EQ(stack.top(), root);
    return root;
}

TEST(ParameterTest, TheReaderMirrorsTheWriter) {
    const ParameterPtr root = written_state();
    EXPECT_EQ(child_names(*root),
              (std::vector<std::string>{"items", "base_hint", "hint_enabled", "skips", "door"}));
    EXPECT_EQ(child_names(*root->find_child("items")), (std::vector<std::string>{"item", "item", "item"}));

    ParameterStack stack(root);
    {
        // The scope enters the child when constructed and leaves it when destroyed, so the
        // surrounding braces decide how long "items" is the top and what the index reads refer to.
        ParameterScope items(stack, "items");
        EXPECT_EQ(items.value(), "3");
        EXPECT_EQ(stack.top(), root->find_child("items"));
        EXPECT_EQ(stack.read_string_at(0), "cup");
        EXPECT_EQ(stack.read_string_at(2), "lamp");
    }
    EXPECT_EQ(stack.read_float("base_hint"), 12.5f);
    EXPECT_TRUE(stack.read_bool("hint_enabled"));
    // Written as an int and read as a float: the node keeps only the text "-2", so the reader is
    // not bound to the kind that was written.
    EXPECT_EQ(stack.read_float("skips"), -2.0f);
    {
        ParameterScope door(stack, "door");
        EXPECT_EQ(door.value(), "false");
        // Goes by position inside "door", whose first child is "hinge". Scopes declared later are
        // destroyed first, so hinge is left before door.
        ParameterScope hinge(stack, std::size_t{0});
        EXPECT_EQ(hinge.value(), "0.1");
        EXPECT_EQ(stack.read_string("colour"), "");
        EXPECT_EQ(stack.depth(), 3u);
    }
    EXPECT_EQ(stack.depth(), 1u);
}

TEST(ParameterTest, ValuesAreStoredAsText) {
    // The loop runs over a braced list whose elements spell out their type, so the struct needs a
    // name here.
    struct FloatCase {
        float value;
        const char* text;
    };
    for (const FloatCase& c :
         {FloatCase{0.5f, "0.5"}, FloatCase{120.25f, "120.25"}, FloatCase{0.1f, "0.1"},
          FloatCase{12.5f, "12.5"}, FloatCase{1e6f, "1e+06"}, FloatCase{1234567.0f, "1.23457e+06"},
          FloatCase{1e-5f, "1e-05"}, FloatCase{-3.0f, "-3"}}) {
        SCOPED_TRACE(c.text);
        auto root = std::make_shared<Parameter>();
        ParameterStack stack(root);
        stack.add_float("f", c.value);
        EXPECT_EQ(stack.read_string("f"), c.text);
        // Compared with the text and not with the original value, because six significant digits
        // may lose some: 1234567 is stored as 1.23457e+06 and reads back as 1234570.
        EXPECT_FLOAT_EQ(stack.read_float("f"), std::atof(c.text));
    }
    // The smallest int32_t is built by subtraction because 2147483648 does not fit an int, so the
    // plain literal with a minus sign would have a wider type.
    EXPECT_EQ(Parameter("n", int32_t{-2147483647 - 1}).value(), "-2147483648");
    EXPECT_EQ(Parameter("b", false).value(), "false");
    EXPECT_EQ(Parameter("s", "true").value(), "true");  // a literal is text, not a bool
    EXPECT_EQ(Parameter("e").value(), "");
}

TEST(ParameterTest, OnlyTheExactWordTrueReadsAsTrue) {
    auto root = std::make_shared<Parameter>();
    ParameterStack stack(root);
    const char* const words[] = {"true", "TRUE", "True", "1", " true", ""};
    // Each word is stored under its own text as the name, which lets the checks below ask for it
    // directly. The empty word goes under "empty" instead.
    for (const char* word : words)
        stack.add_string(word[0] ? word : "empty", word);
    EXPECT_TRUE(stack.read_bool("true"));
    for (const char* name : {"TRUE", "True", "1", " true", "empty"})
        EXPECT_FALSE(stack.read_bool(name)) << name;
    // Numbers are read from the front of the text as far as they go: "twelve" has none and gives
    // 0, while "2.5cm" gives 2.5.
    stack.add_string("words", "twelve");
    stack.add_string("prefix", "2.5cm");
    EXPECT_EQ(stack.read_float("words"), 0.0f);
    EXPECT_EQ(stack.read_float("prefix"), 2.5f);
}

// A lookup by name stops at the first match, so the second "x" can be entered only by its position
// among the children. The inner "v" tells which of the two was entered.
TEST(ParameterTest, DuplicateNamesAreReachedOnlyByIndex) {
    auto root = std::make_shared<Parameter>();
    ParameterStack stack(root);
    stack.push_string("x", "first");
    stack.add_int("v", 1);
    stack.pop();
    stack.push_string("x", "second");
    stack.add_int("v", 2);
    stack.pop();

    EXPECT_EQ(stack.read_string("x"), "first");
    {
        ParameterScope by_name(stack, "x");
        EXPECT_EQ(stack.read_float("v"), 1.0f);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        ParameterScope by_index(stack, i);
        EXPECT_EQ(stack.read_float("v"), static_cast<float>(i + 1));
    }
}

// Level code reads only what it wrote, but a tree from an older save may lack a name: reading it
// must neither crash nor unbalance the stack.
TEST(ParameterTest, MissingNamesAndIndexesReadAsEmpty) {
    const ParameterPtr root = written_state();
    ParameterStack stack(root);
    EXPECT_EQ(stack.read_string("nothing"), "");
    EXPECT_FALSE(stack.read_bool("nothing"));
    EXPECT_EQ(stack.read_float("nothing"), 0.0f);
    EXPECT_EQ(stack.read_string_at(99), "");
    {
        // A scope over a missing name still adds a level, which its destructor then takes off
        // again. A scope opened inside it does the same, hence depth 3: the root, the missing node
        // and the one below it.
        ParameterScope missing(stack, "nothing");
        EXPECT_EQ(missing.value(), "");
        EXPECT_EQ(stack.read_string_at(0), "");
        ParameterScope deeper(stack, std::size_t{5});
        EXPECT_EQ(deeper.value(), "");
        EXPECT_EQ(stack.depth(), 3u);
    }
    {
        // The root has five children, so index 5 is the first one past the end.
        ParameterScope past_end(stack, std::size_t{5});
        EXPECT_EQ(past_end.value(), "");
    }
    EXPECT_EQ(stack.depth(), 1u);
    EXPECT_EQ(root->parameters().size(), 5u);  // reading added nothing

    stack.pop();  // the root stays
    EXPECT_EQ(stack.top(), root);
    // Adding after the surplus pop shows that the stack still has the root to write to.
    stack.add_int("after", 1);
    EXPECT_EQ(root->parameters().back()->name(), "after");
}

// Compares names, values and child order at every level by calling itself on each pair of
// children.
void expect_same_tree(const Parameter& loaded, const Parameter& saved) {
    EXPECT_EQ(loaded.name(), saved.name());
    EXPECT_EQ(loaded.value(), saved.value());
    // ASSERT leaves this call when the counts differ, so the loop below never indexes past the
    // shorter list.
    ASSERT_EQ(loaded.parameters().size(), saved.parameters().size()) << saved.name();
    for (std::size_t i = 0; i < saved.parameters().size(); ++i)
        expect_same_tree(*loaded.parameters()[i], *saved.parameters()[i]);
}

TEST(ParameterTest, TreesRoundTripInEveryArchiveKind) {
    const ParameterPtr saved = written_state();

    const std::string xml = test::save_xml(saved);
    ParameterPtr from_xml;
    test::load_xml(xml, from_xml);
    // The pointer is dereferenced on the next line, so a null result has to end the test here.
    ASSERT_NE(from_xml, nullptr);
    expect_same_tree(*from_xml, *saved);
    expect_same_tree(*test::round_trip_binary(saved), *saved);
    expect_same_tree(*test::round_trip_text(saved), *saved);

    // The node's items in order, then the children in the library's shared-pointer form.
    const std::vector<std::string> paths = test::xml_element_paths(xml);
    const std::vector<std::string> head(paths.begin(), paths.begin() + 9);
    // Item names and their order are part of the saved form. The round trips above would still
    // pass if writer and reader changed together, so the layout is pinned here as well.
    EXPECT_EQ(head, (std::vector<std::string>{
                        "boost_serialization", "boost_serialization/_this", "boost_serialization/_this/px",
                        "boost_serialization/_this/px/m_name", "boost_serialization/_this/px/m_value",
                        "boost_serialization/_this/px/m_parameters",
                        "boost_serialization/_this/px/m_parameters/count",
                        "boost_serialization/_this/px/m_parameters/item_version",
                        "boost_serialization/_this/px/m_parameters/item"}));
    // The first child is "items", whose value is the count 3.
    EXPECT_EQ(test::xml_element_text(xml, "boost_serialization/_this/px/m_parameters/item/px/m_value"), "3");
}

TEST(ParameterTest, TheClassIsExportedUnderItsKey) {
    // Looks the class up by its registered text and gives null when nothing is registered under
    // it. Boost can write this key into archives for objects saved through a base pointer, so
    // changing it can make older saves unreadable.
    const auto* info = boost::serialization::extended_type_info::find("orv::base_game::Parameter");
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->get_key(), "orv::base_game::Parameter");
    EXPECT_EQ(Parameter().type_id(), Parameter::static_type_id());
}

// A damaged saved game must give the archive library's own error, which the profile code catches.
// The library (1.74) does not free the nodes it had allocated for a pointer whose load failed, so
// leak checking is paused for the failing loads only.
TEST(ParameterTest, DamagedBinaryTreesFailAsArchiveErrors) {
    // The writing archive lives in its own block because it finishes its output when destroyed;
    // the bytes are taken only after that.
    std::stringstream stream;
    {
        boost::archive::binary_oarchive out(stream);
        out << written_state();
    }
    const std::string bytes = stream.str();
    // Half the length cuts the tree in the middle, while one byte less fails only at the very end,
    // with almost everything already loaded.
    for (const std::size_t length : {bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        std::istringstream in(bytes.substr(0, length));
        boost::archive::binary_iarchive archive(in);
        ParameterPtr loaded;
#ifdef __SANITIZE_ADDRESS__
        // Lasts until the end of this loop pass, so leaks from the rest of the test are still
        // reported.
        __lsan::ScopedDisabler partial_loads_leak;
#endif
        EXPECT_THROW(archive >> loaded, std::exception);
    }
}

}  // namespace
}  // namespace orv::base_game
