/*
 * Checks how option groups are read from text, handed out as typed values and written back to
 * their .dat files. The first two tests load an OptionsFile from a string, and the rest call
 * get_options_file against the user and program folders of an OptionsWorld. A group is opened by
 * name, its values are requested with a default and changed through the returned pointer, and one
 * call then saves the open groups. Later tests spoil a step with a locked folder, an oversized
 * file or a junk default. Groups stay in memory between calls, so playing a second start needs
 * clear_options_files first.
 */
#include "orv/base_game/OptionsFile.h"
#include "orv/file_system/DataFileError.h"
#include "orv/low_level_logic/Exception.h"

#include "platform/window/MessageBox.h"

#include "support/ChildProcess.h"
#include "support/OptionsWorld.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <vector>


namespace orv::base_game {
namespace {

namespace fs = std::filesystem;
using test::OptionsWorld;

// Parses through an in-memory stream, so the tests that use it need no folder and leave nothing on
// disk.
OptionsFile file_of(const std::string& text) {
    OptionsFile file;
    std::istringstream in(text);
    file.load(in);
    return file;
}

// Moves the file's write time into the past, so a larger age means an older file. The tests set
// ages by hand because files written moments apart could otherwise compare as equally old.
void set_age(const std::string& path, std::chrono::seconds age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

// A token without an equals sign becomes its own key and value, and a lone "=" gives an empty key
// with an empty value. That is why "a = b" yields three entries, while "b=x=y" keeps the second
// "=" in its value. Carriage return, vertical tab and form feed separate tokens just as blanks do.
TEST(OptionsFileTest, ReadsWhitespaceSeparatedTokensSplitAtTheFirstEquals) {
    const struct {
        const char* text;
        std::map<std::string, std::string> raw;
    } cases[] = {
        {"a=b\nc=d\n", {{"a", "b"}, {"c", "d"}}},
        {"a = b", {{"a", "a"}, {"", ""}, {"b", "b"}}},  // three tokens
        {"  a=1\r\n\tb=x=y\v\fc=\r\n", {{"a", "1"}, {"b", "x=y"}, {"c", ""}}},
        {"k=1 k=2", {{"k", "2"}}},  // the later token wins
        {"last=no_line_end", {{"last", "no_line_end"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(file_of(c.text).raw_values, c.raw);
    }
}

TEST(OptionsFileTest, TypedParametersReadTheFileTextOnlyOnTheFirstRequest) {
    // The blanks around the last "=" split that pair into three tokens, so sound.music_volume
    // holds its own name as text and 0.5 ends up as a separate key.
    OptionsFile file = file_of(
        "b1=true b2=True b3=1 f1=0.5 f2=2.5x f3=x s=hello.dictionary sound.music_volume = 0.5");
    const struct {
        const char* key;
        bool value;
    } bools[] = {{"b1", true}, {"b2", false}, {"b3", false}, {"missing", true}};
    // Each request passes true as the default, so a false result can only come from the file's
    // text: "True" and "1" are present but do not count as true. The missing key shows the default
    // itself.
    for (const auto& c : bools)
        EXPECT_EQ(file.get_bool_parameter(c.key, true)->value, c.value) << c.key;
    EXPECT_EQ(file.get_float_parameter("f1", 9)->value, 0.5f);
    EXPECT_EQ(file.get_float_parameter("f2", 9)->value, 2.5f);
    EXPECT_EQ(file.get_float_parameter("f3", 9)->value, 0.0f);
    EXPECT_EQ(file.get_float_parameter("sound.music_volume", 1)->value, 0.0f);  // atof of its own key
    EXPECT_EQ(file.get_string_parameter("s", "resources.dictionary")->value, "hello.dictionary");

    // The text has no "volume", so this request creates the parameter from its default. The next
    // one gets the same object back, with the changed 0.75 and not its own default of 1.0.
    const auto first = file.get_float_parameter("volume", 0.25f);
    first->value = 0.75f;
    EXPECT_EQ(file.get_float_parameter("volume", 1.0f), first);
    EXPECT_EQ(first->value, 0.75f);
    // The name already belongs to a float, and asking for it as another type throws instead of
    // converting.
    EXPECT_THROW(file.get_bool_parameter("volume", true), Exception);
}

TEST(OptionsFileTest, ANewUserFolderGetsAnEmptyFileAndShutdownWritesEveryKeySorted) {
    OptionsWorld world;
    OptionsFile& config = get_options_file("config");
    EXPECT_EQ(&get_options_file("config"), &config);
    ASSERT_TRUE(fs::exists(world.user + "config.dat"));
    EXPECT_EQ(test::read_file(world.user + "config.dat"), "");

    // The keys are requested out of order, graphics before game, so the sorted file below cannot
    // simply echo the order of the calls.
    config.get_bool_parameter("graphics.fullscreen", true);
    config.get_bool_parameter("game.need_splash", false);
    // The change is made through the returned pointer alone. The save must pick it up from the
    // shared object, as nothing hands the new value back to the group.
    config.get_float_parameter("sound.music_volume", 1.0f)->value = 0.5f;
    config.get_float_parameter("sound.sfx_volume", 1.0f)->value = 1e6f;
    config.get_string_parameter("locale.dictionary", "resources.dictionary");
    // A key that no typed request ever asked for must survive the save, so that options unknown to
    // the program are not dropped.
    config.raw_values["aaa.unknown"] = "kept";
    get_options_file("game").get_float_parameter("game.chapter_1_timer", 1800.0f);
    save_options_files();

    EXPECT_EQ(test::read_file(world.user + "config.dat"),
              "aaa.unknown=kept\n"
              "game.need_splash=false\n"
              "graphics.fullscreen=true\n"
              "locale.dictionary=resources.dictionary\n"
              "sound.music_volume=0.5\n"
              "sound.sfx_volume=1e+06\n");
    EXPECT_EQ(test::read_file(world.user + "game.dat"), "game.chapter_1_timer=1800\n");
    // The size reported by the group has to match the bytes just written, line ends included.
    EXPECT_EQ(config.stream_size(), static_cast<int32_t>(fs::file_size(world.user + "config.dat")));
    // The saves went through the temporary file, which is gone again.
    EXPECT_FALSE(fs::exists(world.user + "temp_options_file"));
}

// The default wins when there is no user file, whatever its own age, or when it is the newer of
// the two. Against a user file one hour old, a default of one minute replaces it and one of five
// hours does not.
TEST(OptionsFileTest, ADefaultBesideTheProgramReplacesAMissingOrOlderUserFileOnly) {
    const struct {
        const char* what;
        bool user_file;
        std::chrono::seconds default_age;  // the user's file is an hour old
        bool replaced;
    } cases[] = {
        {"no user file", false, std::chrono::hours(5), true},
        {"newer default", true, std::chrono::minutes(1), true},
        {"older default", true, std::chrono::hours(5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsWorld world;
        test::write_file(world.program + "config.dat", "graphics.fullscreen=false\n");
        set_age(world.program + "config.dat", c.default_age);
        if (c.user_file) {
            test::write_file(world.user + "config.dat", "graphics.fullscreen=true\nsound.sfx_volume=0.3\n");
            set_age(world.user + "config.dat", std::chrono::hours(1));
        }
        OptionsFile& config = get_options_file("config");
        // The default holds false and the user's file true, so the value tells which file was
        // read: replaced gives false, kept gives true.
        EXPECT_EQ(config.get_bool_parameter("graphics.fullscreen", true)->value, !c.replaced);
        // 25 characters hold either "graphics.fullscreen=false" without its line end or
        // "graphics.fullscreen=true" with it, so one length serves both outcomes.
        EXPECT_EQ(test::read_file(world.user + "config.dat").substr(0, 25),
                  c.replaced ? "graphics.fullscreen=false" : "graphics.fullscreen=true\n");
        EXPECT_EQ(test::read_file(world.program + "config.dat"), "graphics.fullscreen=false\n");
        EXPECT_FALSE(fs::exists(world.user + "temp_options_file"));
    }
}

TEST(OptionsFileTest, ASaveIntoAReadOnlyFolderFailsLoudlyAndKeepsTheOldFile) {
    OptionsWorld world;
    test::write_file(world.user + "config.dat", "graphics.fullscreen=true\n");
    OptionsFile& config = get_options_file("config");
    config.get_bool_parameter("graphics.fullscreen", true)->value = false;
    get_options_file("game");  // saved before the folder locks; must still be tried after the failure
    ::chmod(world.user.c_str(), 0555);
    // Mode 0555 forbids creating entries in the folder, but root ignores permission bits, so the
    // save has to run without privileges. The verdict comes back as a number: 0 is right, 1 means
    // the save claimed success, 2 means the messages were wrong.
    const int status = test::run_unprivileged_in_child([] {
        std::vector<std::string> boxes;
        platform::window::set_message_box_hook([&](const std::string&, const std::string& text) { boxes.push_back(text); });
        if (save_options_files())
            return 1;
        // One message for each group, config before game, proves that the first failure did not
        // end the loop over the groups.
        return boxes.size() == 2 && boxes[0].find("config.dat") != std::string::npos &&
                       boxes[1].find("game.dat") != std::string::npos
                   ? 0
                   : 2;
    });
    ::chmod(world.user.c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::read_file(world.user + "config.dat"), "graphics.fullscreen=true\n");
    EXPECT_FALSE(fs::exists(world.user + "temp_options_file"));
}

// A valid file with megabytes appended would keep the player waiting before the window opens: it
// is refused at once as damaged, kept aside, and the defaults hold.
TEST(OptionsFileTest, AnOversizedFileIsKeptAsideAndTheDefaultsHold) {
    OptionsWorld world;
    std::vector<std::string> boxes;
    platform::window::set_message_box_hook([&](const std::string&, const std::string& text) { boxes.push_back(text); });
    // 2 << 20 is 2097152 blanks. Blanks only separate tokens, so the content is still one valid
    // option and the size alone is the reason to refuse it.
    const std::string oversized = "graphics.fullscreen=false\n" + std::string(2 << 20, ' ');
    test::write_file(world.user + "config.dat", oversized);
    // The file says false and the requested default is true, so true shows that nothing was taken
    // from the refused file.
    EXPECT_TRUE(get_options_file("config").get_bool_parameter("graphics.fullscreen", true)->value);
    EXPECT_EQ(test::read_file(world.user + "config.dat.damaged"), oversized);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("config.dat"), std::string::npos) << boxes[0];
    EXPECT_TRUE(save_options_files());
    platform::window::set_message_box_hook({});
}

// The defaults beside the program are installed data: junk in their place is named as damaged
// game data, as the start-up names any, and is never copied over the player's options, however
// often the game is started.
TEST(OptionsFileTest, AJunkDefaultIsNamedAsDamagedDataAndNeverReachesThePlayersFolder) {
    const std::string players = "graphics.fullscreen=false\nsound.sfx_volume=0.3\n";
    const struct {
        const char* what;
        bool folder;     // a folder named like the default, else a default with megabytes appended
        bool user_file;  // the player has options of their own, older than the default
    } cases[] = {
        {"oversized, over the player's options", false, true},
        {"oversized, no options of the player's yet", false, false},
        {"a folder, over the player's options", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsWorld world;
        const std::string junk = world.program + "config.dat";
        if (c.folder)
            fs::create_directory(junk);
        else
            test::write_file(junk, "graphics.fullscreen=true\n" + std::string(2 << 20, ' '));
        // The player's file is an hour old and the junk was written just now, so by age alone the
        // default would be copied over it.
        if (c.user_file) {
            test::write_file(world.user + "config.dat", players);
            set_age(world.user + "config.dat", std::chrono::hours(1));
        }
        // The second pass starts from whatever the first left behind, and would reveal a partial
        // copy that is then taken for the player's own file.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            try {
                get_options_file("config");
                ADD_FAILURE() << "the junk default was taken";
            } catch (const file_system::DataFileError& failure) {
                // The error must name the installed default and not the player's file, since the
                // advice to reinstall the game only helps with the former.
                EXPECT_EQ(failure.file(), junk);
                EXPECT_NE(file_system::describe_for_player(failure).find("reinstall the game"),
                          std::string::npos)
                    << failure.what();
            }
            // Drops the groups held in memory, so that the next pass reads the disk again as a new
            // start would.
            clear_options_files();
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(world.user))
                names.push_back(entry.path().filename().string());
            // The whole listing is compared, so a stray temporary file or a ".damaged" copy fails
            // too. At most one name is expected, so the unspecified order of a directory listing
            // does not matter.
            EXPECT_EQ(names,
                      c.user_file ? std::vector<std::string>{"config.dat"} : std::vector<std::string>{});
            if (c.user_file) {
                // Not EXPECT_EQ: a failure would print megabytes of blanks.
                EXPECT_TRUE(test::read_file(world.user + "config.dat") == players)
                    << "the player's options are now " << fs::file_size(world.user + "config.dat")
                    << " bytes";
            }
        }
    }
}

}  // namespace
}  // namespace orv::base_game
