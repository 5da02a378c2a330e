/*
 * Loads two generated files through the game's own readers: the config beside the program, and the
 * dictionary source, compared with the word table it was generated from.
 */
#include "orv/base_game/Dictionary.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/OptionsFile.h"

#include "support/OptionsWorld.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BuildDataFolder.h"
#include "demo_data/GameFramework.h"

namespace {

using namespace orv::base_game;

// The build's program folder is only read: the user's copy goes to the test's own folder.
TEST(GeneratedGameFrameworkTest, TheDefaultConfigBesideTheProgramStartsTheGameInAWindow) {
    const char* bin = std::getenv("ORV_BIN_DIR");
    // Building a std::string from a null pointer is undefined, so an unset variable has to end the
    // test here.
    ASSERT_NE(bin, nullptr);
    orv::test::OptionsWorld world(std::string(bin) + "/");
    ASSERT_TRUE(std::filesystem::exists(world.program + "config.dat"));
    // The fallback passed in is true, so false can only have come from the file.
    EXPECT_FALSE(get_options_file("config").get_bool_parameter("graphics.fullscreen", true)->value);
    EXPECT_EQ(orv::test::read_file(world.user + "config.dat"), "graphics.fullscreen=false\n");
}

TEST(GeneratedGameFrameworkTest, TheDictionaryHoldsEveryWordWithItsForms) {
    orv::test::OptionsWorld world;
    std::filesystem::copy_file(orv::test::build_data_folder() + "en/resources/resources.dictionary",
                               world.dictionaries + "resources.dictionary");
    // The dictionary is shared by the whole process; words left by another test would upset the
    // size check.
    dictionary().clear();
    load_dictionary_source("resources.dictionary");
    EXPECT_EQ(dictionary().size(), orv::demo_data::dictionary_words().size());
    for (const auto& word : orv::demo_data::dictionary_words()) {
        SCOPED_TRACE(word.key);
        // A count of 1 must select the first form and 7 the last.
        EXPECT_EQ(dictionary_text(word.key, 1), word.forms.front());
        EXPECT_EQ(dictionary_text(word.key, 7), word.forms.back());
    }
}

}  // namespace
