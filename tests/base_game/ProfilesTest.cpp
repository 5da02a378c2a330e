#include "orv/base_game/BaseGameScreen.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/Profile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/StoredFiles.h"
#include "orv/file_system/ReplacingFileStream.h"
#include "orv/input_output/XORWriteStreamFilter.h"

#include "platform/window/MessageBox.h"

#include "support/ChildProcess.h"
#include "support/OptionsWorld.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/iostreams/stream.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using orv::base_game::BaseGameScreen;
using orv::base_game::Profile;
using orv::base_game::ProfilesManager;
using orv::test::read_file;
using orv::test::write_file;

// Stands in for the game's flow screen: a little saved game, and a count of resets.
class FakeGameScreen : public BaseGameScreen {
public:
    FakeGameScreen() : BaseGameScreen(nullptr, "game") {}

    void save_binary(boost::archive::binary_oarchive& archive) const override {
        archive << boost::serialization::make_nvp("m_progress", progress);
        archive << boost::serialization::make_nvp("m_levels", levels);
    }
    void load_binary(orv::resource_manager::BinaryInputArchive& archive) override {
        archive >> boost::serialization::make_nvp("m_progress", progress);
        archive >> boost::serialization::make_nvp("m_levels", levels);
    }
    void reset_progress() override {
        ++resets;
        progress.clear();
        levels.clear();
    }

    std::string progress;
    std::vector<int32_t> levels;
    int resets = 0;
};

// Every file of a folder with its bytes: loading must leave it as it was.
std::map<std::string, std::string> folder_contents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        contents[entry.path().filename().string()] = read_file(entry.path().string());
    return contents;
}

// A profile archive as our save writes it before scrambling, with the publisher text and saved
// game given.
std::string plain_profile(const std::wstring& name, const std::string& publisher, const std::string& progress) {
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
        Profile profile(name, nullptr);
        archive << boost::serialization::make_nvp("_this", profile);
        archive << boost::serialization::make_nvp("publisher_string", publisher);
        FakeGameScreen screen;
        screen.progress = progress;
        screen.save_binary(archive);
    }
    return out.str();
}

// Dates a file by hand, `age` before now: two files written within one tick of the file system's
// coarse clock get the same time, and which was written last would be luck.
void set_write_time(const std::string& path, std::chrono::hours age) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

std::string scrambled(std::string bytes) {
    const std::string key = orv::base_game::k_default_scramble_text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    return bytes;
}

std::string scrambled_profile(const std::wstring& name, const std::string& publisher, const std::string& progress) {
    return scrambled(plain_profile(name, publisher, progress));
}

class ProfilesTest : public ::testing::Test {
protected:
    ProfilesTest() {
        orv::base_game::set_profiles_manager_provider(&screen);
        orv::base_game::forget_reported_stored_file_problems();
        platform::window::set_message_box_hook(
            [this](const std::string&, const std::string& text) { boxes.push_back(text); });
    }
    ~ProfilesTest() override { platform::window::set_message_box_hook({}); }

    ProfilesManager& manager() { return *orv::base_game::profiles_manager_provider()->profiles_manager(); }
    bool save() { return orv::base_game::save_profiles_manager(orv::base_game::profiles_manager_provider()->profiles_manager()); }

    // Starts the program again over the same folder: a new game screen, manager and cache.
    void restart() {
        orv::resource_manager::resource_context_manager()
            .find_context(orv::resource_manager::ResourceID(orv::base_game::rt_profile_id(), "", 0))
            ->release_device_resources(0);
        screen.progress.clear();
        screen.levels.clear();
        screen.resets = 0;
        boxes.clear();
        orv::base_game::forget_reported_stored_file_problems();
        orv::base_game::set_profiles_manager_provider(&screen);
        orv::base_game::load_profiles_manager();
    }

    // A restart over files as something other than our save wrote them: loading must neither
    // throw nor write anything.
    void restart_over_outside_files() {
        const auto before = folder_contents(world.user);
        restart();
        EXPECT_EQ(folder_contents(world.user), before);
    }

    void add_and_save(const std::wstring& name, const std::string& progress) {
        manager().add_profile(name);
        screen.progress = progress;
        ASSERT_TRUE(save());
    }

    orv::test::OptionsWorld world;
    FakeGameScreen screen;
    std::vector<std::string> boxes;  // what the player was told, in order
};

TEST_F(ProfilesTest, FirstStartAddSaveAndLoadAgain) {
    orv::base_game::load_profiles_manager();
    EXPECT_TRUE(manager().names.empty());
    EXPECT_FALSE(manager().current);

    manager().add_profile(L"Ann");
    EXPECT_EQ(screen.resets, 1);
    EXPECT_EQ(manager().names, std::vector<std::wstring>{L"Ann"});
    EXPECT_EQ(manager().m_profile_files.at(L"Ann"), "profile_0.profile");
    EXPECT_EQ(manager().m_profile_file_index, 1);
    ASSERT_TRUE(manager().current);
    EXPECT_EQ(manager().current->m_name, L"Ann");

    screen.progress = "chapter 2";
    screen.levels = {3, 1, 4};
    ASSERT_TRUE(save());
    // Both files, and no temporary file left behind.
    EXPECT_EQ(folder_contents(world.user).size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(world.user + "default.pm"));
    EXPECT_TRUE(std::filesystem::exists(world.user + "profile_0.profile"));

    restart();
    EXPECT_EQ(manager().names, std::vector<std::wstring>{L"Ann"});
    EXPECT_EQ(manager().m_profile_file_index, 1);
    ASSERT_TRUE(manager().current);
    EXPECT_EQ(manager().current->m_name, L"Ann");
    EXPECT_EQ(screen.progress, "chapter 2");
    EXPECT_EQ(screen.levels, (std::vector<int32_t>{3, 1, 4}));
    EXPECT_EQ(screen.resets, 0);
}

TEST_F(ProfilesTest, SelectingSwapsWithTheFirstNameAndLoadsThatPlayersGame) {
    add_and_save(L"Cid", "game of Cid");
    add_and_save(L"Bob", "game of Bob");
    add_and_save(L"Ann", "game of Ann");
    EXPECT_EQ(manager().names, (std::vector<std::wstring>{L"Ann", L"Bob", L"Cid"}));

    const struct {
        std::size_t index;
        std::vector<std::wstring> names;
        std::string progress;
    } steps[] = {
        {2, {L"Cid", L"Bob", L"Ann"}, "game of Cid"},
        {1, {L"Bob", L"Cid", L"Ann"}, "game of Bob"},
        {0, {L"Bob", L"Cid", L"Ann"}, "game of Bob"},
        {2, {L"Ann", L"Cid", L"Bob"}, "game of Ann"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.index);
        const int resets = screen.resets;
        manager().select_profile(step.index);
        EXPECT_EQ(manager().names, step.names);
        EXPECT_EQ(screen.resets, resets + 1);
        EXPECT_EQ(screen.progress, step.progress);
        ASSERT_TRUE(manager().current);
        EXPECT_EQ(manager().current->m_name, step.names.front());
        EXPECT_EQ(manager().current->resource_id().name(), manager().m_profile_files.at(step.names.front()));
    }
}

TEST_F(ProfilesTest, RemovingAndAddingAgainReusesTheFile) {
    add_and_save(L"Ann", "a");
    add_and_save(L"Bob", "b");
    manager().names.erase(manager().names.begin() + 1);  // Ann, as the profiles screen does
    ASSERT_TRUE(save());
    manager().add_profile(L"Ann");
    EXPECT_EQ(manager().m_profile_files.at(L"Ann"), "profile_0.profile");
    EXPECT_EQ(manager().m_profile_file_index, 2);
    EXPECT_EQ(manager().current->resource_id().name(), "profile_0.profile");
}

// A player whose file is missing still becomes current, so that the next save writes that
// player's file instead of the former player's with a fresh game.
TEST_F(ProfilesTest, SelectingAPlayerWithoutAFileNeverOverwritesAnotherPlayer) {
    add_and_save(L"Bob", "game of Bob");
    add_and_save(L"Ann", "game of Ann");
    std::filesystem::remove(world.user + "profile_0.profile");  // Bob's
    const std::string anns_file = read_file(world.user + "profile_1.profile");
    manager().select_profile(1);
    EXPECT_EQ(manager().current->m_name, L"Bob");
    ASSERT_TRUE(save());
    EXPECT_EQ(read_file(world.user + "profile_1.profile"), anns_file);
    EXPECT_TRUE(std::filesystem::exists(world.user + "profile_0.profile"));
}

TEST_F(ProfilesTest, EveryByteOfASavedProfileIsThePlainArchiveXorTheKey) {
    add_and_save(L"Ann", "chapter 1");
    const std::string scrambled = read_file(world.user + "profile_0.profile");

    std::ostringstream plain_stream;
    {
        boost::archive::binary_oarchive archive(plain_stream);
        Profile profile(L"Ann", nullptr);
        archive << boost::serialization::make_nvp("_this", profile);
        const std::string publisher = "Nimbrel";
        archive << boost::serialization::make_nvp("publisher_string", publisher);
        screen.save_binary(archive);
    }
    const std::string plain = plain_stream.str();
    ASSERT_EQ(scrambled.size(), plain.size());
    const std::string key = "Nimbrel";
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(static_cast<char>(plain[i] ^ key[i % 7]), scrambled[i]) << "offset " << i;
}

// The list written the way the archive writes wide names (std::map<std::wstring, std::string>
// and std::wstring items): the file must not change by our storing names as UTF-8 text.
struct WideProfilesList : orv::resource_manager::BaseResource {
    int32_t type_id() const override { return 0; }
    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
        archive& boost::serialization::make_nvp("profiles", count);
        archive& boost::serialization::make_nvp("m_profile_file_index", index);
        archive& boost::serialization::make_nvp("m_profile_files", files);
        for (std::wstring& name : names)
            archive& boost::serialization::make_nvp("profile_name", name);
    }
    int32_t count = 0;
    int32_t index = 0;
    std::map<std::wstring, std::string> files;
    std::vector<std::wstring> names;
};

TEST_F(ProfilesTest, NonAsciiNamesSurviveInTheSameFileFormat) {
    const std::vector<std::wstring> names = {L"Zo\u00EB <&>", L"\u00C6r\u00F8", L"\u041C\u0430\u0440\u0430"};
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        add_and_save(*name, "progress");
    const std::string written = read_file(world.user + "default.pm");

    WideProfilesList wide;
    wide.count = 3;
    wide.index = 3;
    wide.files = {{names[2], "profile_0.profile"}, {names[1], "profile_1.profile"}, {names[0], "profile_2.profile"}};
    wide.names = names;
    std::ostringstream expected;
    {
        boost::archive::xml_oarchive archive(expected);
        archive << boost::serialization::make_nvp("_this", wide);
    }
    EXPECT_EQ(written, expected.str());

    restart();
    EXPECT_EQ(manager().names, names);
    EXPECT_EQ(manager().m_profile_files.at(names[1]), "profile_1.profile");
}

// The edit field hands in UTF-16 units; a character outside the first plane is a surrogate pair,
// which the C library's wide conversion refuses to write.
TEST_F(ProfilesTest, ANameWithASurrogatePairSurvives) {
    const std::wstring name = {L'A', wchar_t(0xD83D), wchar_t(0xDE00)};
    add_and_save(name, "progress");
    restart();
    EXPECT_EQ(manager().names, std::vector<std::wstring>{name});
    EXPECT_EQ(screen.progress, "progress");
}

// The first player's profile file as something other than our save wrote: the game starts
// afresh for that player with a word, nothing throws or hangs, and the file is kept aside before
// any save replaces it.
TEST_F(ProfilesTest, ADamagedProfileIsKeptAsideAndTheGameStartsAfresh) {
    add_and_save(L"Ann", "saved game");
    const std::string good = read_file(world.user + "profile_0.profile");
    std::string flipped = good;
    for (std::size_t i = 20; i < flipped.size(); i += 3)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    std::string one_byte = good;
    one_byte[10] = static_cast<char>(one_byte[10] ^ 0x01);  // inside the archive's signature
    // The name's 8-byte length (just before its 4-byte characters) set to 2^40.
    std::string huge_name = plain_profile(L"Ann", "Nimbrel", "x");
    const std::wstring ann = L"Ann";
    const std::size_t name_at = huge_name.find(std::string(reinterpret_cast<const char*>(ann.data()), 3 * sizeof(wchar_t)));
    ASSERT_NE(name_at, std::string::npos);
    huge_name[name_at - 3] = 1;
    huge_name = scrambled(huge_name);
    const struct {
        const char* what;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"empty", "", false},
        {"truncated", good.substr(0, good.size() / 2), false},
        {"damaged", flipped, false},
        {"one byte flipped", one_byte, false},
        {"written without the filter", plain_profile(L"Ann", "Nimbrel", "x"), false},
        {"short publisher", scrambled_profile(L"Ann", "Nimbre", "x"), false},
        {"no publisher", scrambled_profile(L"Ann", "Someone else", "x"), false},
        {"huge name length", huge_name, false},
        {"oversized", good + std::string(orv::base_game::k_stored_file_size_limit, '\0'), false},
        {"publisher inside other text", scrambled_profile(L"Ann", "(c) Nimbrel 2013", "from outside"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(world.user + "profile_0.profile.damaged");
        write_file(world.user + "profile_0.profile", c.bytes);
        restart();
        EXPECT_EQ(manager().names, std::vector<std::wstring>{L"Ann"});
        ASSERT_TRUE(manager().current);
        EXPECT_EQ(screen.resets, c.loads ? 0 : 1);
        EXPECT_EQ(screen.progress, c.loads ? "from outside" : "");
        if (c.loads) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        EXPECT_EQ(read_file(world.user + "profile_0.profile.damaged"), c.bytes);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("profile_0.profile.damaged"), std::string::npos) << boxes[0];
        screen.progress = "new game";
        ASSERT_TRUE(save());
        EXPECT_EQ(read_file(world.user + "profile_0.profile.damaged"), c.bytes);
    }
}

// A profile the system will not let us read may be whole: the player is told, starts afresh, and
// no save replaces it. The save reports the failure instead of claiming success.
TEST_F(ProfilesTest, AnUnreadableProfileIsLeftAloneAndNeverSavedOver) {
    add_and_save(L"Ann", "saved game");
    const std::string path = world.user + "profile_0.profile";
    const std::string good = read_file(path);
    ::chmod(world.user.c_str(), 0777);
    ::chmod(path.c_str(), 0);
    const int status = orv::test::run_unprivileged_in_child([&] {
        restart();
        if (!screen.progress.empty() || manager().names != std::vector<std::wstring>{L"Ann"} || boxes.size() != 1 ||
            boxes[0].find("profile_0.profile") == std::string::npos)
            return 2;
        screen.progress = "new game";
        return save() ? 3 : boxes.size() == 2 ? 0 : 4;
    });
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file(path), good);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

// "default.pm" damaged or unreadable: it is kept aside, the players come back from their profile
// files, the player is told, and a player added afterwards gets a file of its own.
TEST_F(ProfilesTest, ADamagedPlayersListLosesNobody) {
    add_and_save(L"Bob", "game of Bob");
    add_and_save(L"Ann", "game of Ann");
    set_write_time(world.user + "profile_0.profile", std::chrono::hours(2));  // Bob's
    set_write_time(world.user + "profile_1.profile", std::chrono::hours(1));  // Ann's, who played last
    // Damaged, so left out of the list, but its number is never given to a new player.
    write_file(world.user + "profile_2.profile", "damaged");
    const std::string good = read_file(world.user + "default.pm");
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    std::string flipped = good;
    flipped[good.find("<profiles>") + 1] ^= 0x01;
    std::string random(300, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);
    const struct {
        const char* what;
        std::string text;
        bool unreadable;
    } cases[] = {
        {"emptied", "", false},
        {"cut", good.substr(0, good.size() / 2), false},
        {"random", random, false},
        {"one byte flipped", flipped, false},
        {"oversized", good + std::string(orv::base_game::k_stored_file_size_limit, ' '), false},
        {"not XML", "profiles: Ann, Bob", false},
        {"count 0 before names", replaced("<profiles>2<", "<profiles>0<"), false},
        {"huge count", replaced("<profiles>2<", "<profiles>2000000000<"), false},
        {"another item name", replaced("m_profile_file_index>", "m_profile_file_indey>"), false},
        {"unreadable", good, true},
    };
    const auto before = folder_contents(world.user);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string list = world.user + "default.pm";
        write_file(list, c.text);
        ::chmod(list.c_str(), c.unreadable ? 0 : 0644);
        ::chmod(world.user.c_str(), 0777);
        const int status = orv::test::run_unprivileged_in_child([&] {
            restart();
            if (boxes.size() != 1 || boxes[0].find("default.pm") == std::string::npos)
                return 2;
            const std::vector<std::wstring> recovered = manager().names;
            if (recovered.size() != 2 || recovered[0] != L"Ann" || recovered[1] != L"Bob" ||
                screen.progress != "game of Ann")
                return 3;
            manager().add_profile(L"Cid");
            screen.progress = "game of Cid";
            return save() ? 0 : 4;
        });
        ::chmod(world.user.c_str(), 0755);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(read_file(list + ".damaged"), c.text);
        for (const char* file : {"profile_0.profile", "profile_1.profile", "profile_2.profile"})
            EXPECT_EQ(read_file(world.user + file), before.at(file)) << file;

        restart();
        EXPECT_EQ(manager().names, (std::vector<std::wstring>{L"Cid", L"Ann", L"Bob"}));
        EXPECT_EQ(manager().m_profile_files.at(L"Cid"), "profile_3.profile");
        EXPECT_EQ(screen.progress, "game of Cid");
        manager().select_profile(2);
        EXPECT_EQ(screen.progress, "game of Bob");

        // Back to the two players for the next case.
        std::filesystem::remove(list + ".damaged");
        std::filesystem::remove(world.user + "profile_3.profile");
        write_file(list, good);
    }
}

// A repaired list is on the disk before the game goes on: a start that ends right after the
// repair, killed or crashed before any save, leaves a list the next start reads as it is. Only
// the list is written; the saved game is not even touched. A fresh install has nothing to repair.
TEST_F(ProfilesTest, ARepairedPlayersListOutlivesAStartEndedBeforeAnySave) {
    orv::base_game::load_profiles_manager();
    EXPECT_TRUE(manager().names.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(folder_contents(world.user).empty());

    add_and_save(L"Ann", "game of Ann");
    const std::string game = world.user + "profile_0.profile";
    const std::string anns_game = read_file(game);
    const std::string list = world.user + "default.pm";
    const struct {
        const char* what;
        bool missing;
        std::vector<std::string> files;
    } cases[] = {
        {"emptied", false, {"default.pm", "default.pm.damaged", "profile_0.profile"}},
        // As a first save leaves it when the list failed to write, or a start ended between the
        // damaged list's moving aside and the repaired one's writing.
        {"missing", true, {"default.pm", "profile_0.profile"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(list + ".damaged");
        if (c.missing)
            std::filesystem::remove(list);
        else
            write_file(list, "");
        set_write_time(game, std::chrono::hours(1));
        const auto game_time = std::filesystem::last_write_time(game).time_since_epoch().count();

        restart();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("default.pm"), std::string::npos) << boxes[0];
        EXPECT_EQ(manager().names, std::vector<std::wstring>{L"Ann"});
        EXPECT_EQ(screen.progress, "game of Ann");
        EXPECT_EQ(read_file(game), anns_game);
        EXPECT_EQ(std::filesystem::last_write_time(game).time_since_epoch().count(), game_time);

        // The game ends here without saving; the next start has only the disk.
        restart();
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(manager().names, std::vector<std::wstring>{L"Ann"});
        EXPECT_EQ(screen.progress, "game of Ann");
        std::vector<std::string> files;
        for (const auto& [file, bytes] : folder_contents(world.user))
            files.push_back(file);
        EXPECT_EQ(files, c.files);
    }
}

// A repaired list that cannot be written still lets the game start with the players found; the
// player is told, as of any save that failed, and nothing in the folder changes.
TEST_F(ProfilesTest, ARepairedPlayersListThatCannotBeWrittenStillStartsTheGame) {
    add_and_save(L"Ann", "game of Ann");
    std::filesystem::remove(world.user + "default.pm");
    const auto before = folder_contents(world.user);
    ::chmod(world.user.c_str(), 0555);
    const int status = orv::test::run_unprivileged_in_child([&] {
        restart();
        if (manager().names != std::vector<std::wstring>{L"Ann"} || screen.progress != "game of Ann")
            return 2;
        if (boxes.size() != 2 ||
            boxes[1].find("The list of players could not be saved") == std::string::npos ||
            boxes[1].find("default.pm") == std::string::npos)
            return 3;
        return 0;
    });
    ::chmod(world.user.c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder_contents(world.user), before);
}

// Lists that read well are not repairs, even when odd: nothing is moved or said.
TEST_F(ProfilesTest, AnOddButReadablePlayersListIsTakenAsItIs) {
    add_and_save(L"Bob", "game of Bob");
    add_and_save(L"Ann", "game of Ann");
    const std::string good = read_file(world.user + "default.pm");
    manager().names.clear();
    ASSERT_TRUE(save());
    const std::string no_names = read_file(world.user + "default.pm");
    std::string cut_character = good;
    cut_character.replace(cut_character.find("<profile_name>Ann<"), 18, "<profile_name>Ann\xC3<");
    const struct {
        const char* what;
        std::string text;
        std::vector<std::wstring> names;
    } cases[] = {
        {"name cut inside a character", cut_character, {L"Ann\uFFFD", L"Bob"}},
        {"no names", no_names, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(world.user + "default.pm", c.text);
        restart_over_outside_files();
        EXPECT_EQ(manager().names, c.names);
        EXPECT_TRUE(boxes.empty());
    }
}

// A folder where a stored file belongs must not stop the game: it starts with defaults, the
// player is told which file, and the saves say they failed rather than claim success.
TEST_F(ProfilesTest, AFolderInPlaceOfAStoredFileNeverStopsTheGame) {
    const auto open_options = [] {
        for (const char* group : {"config", "developer", "game"})
            orv::base_game::get_options_file(group).get_bool_parameter("system.custom_cursors", true);
    };
    for (const std::string file : {"config.dat", "developer.dat", "game.dat", "default.pm", "profile_0.profile"}) {
        SCOPED_TRACE(file);
        orv::base_game::clear_options_files();
        std::filesystem::remove_all(world.user);
        std::filesystem::create_directories(world.user);
        add_and_save(L"Ann", "game of Ann");
        open_options();
        orv::base_game::clear_options_files();
        std::filesystem::remove(world.user + file);
        std::filesystem::create_directories(world.user + file + "/inside");

        restart();
        open_options();
        screen.progress = "later game";
        const bool options_saved = orv::base_game::save_options_files();
        const bool profile_saved = save();
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes[0].find(file), std::string::npos) << boxes[0];
        if (file == "default.pm") {
            // Kept aside, so that the list can be written again; the player came back.
            EXPECT_TRUE(std::filesystem::is_directory(world.user + "default.pm.damaged/inside"));
            EXPECT_EQ(manager().names, std::vector<std::wstring>{L"Ann"});
            EXPECT_TRUE(options_saved && profile_saved);
            continue;
        }
        EXPECT_TRUE(std::filesystem::is_directory(world.user + file + "/inside"));
        EXPECT_EQ(options_saved, file == "profile_0.profile");
        EXPECT_EQ(profile_saved, file != "profile_0.profile");
    }
}

// The disk fills up while the game closes, anywhere in its saves: a save either replaces its file
// whole or leaves it byte for byte, no temporary file stays, a failure is told and reported, and
// the next start has the progress of the last good save.
TEST_F(ProfilesTest, AFullDiskDuringTheClosingSavesLosesNothing) {
    add_and_save(L"Bob", "game of Bob");
    add_and_save(L"Ann", "game of Ann");
    for (const char* group : {"config", "developer", "game"})
        orv::base_game::get_options_file(group).get_bool_parameter("graphics.fullscreen", true);
    ASSERT_TRUE(orv::base_game::save_options_files());
    const auto before = folder_contents(world.user);
    const auto put_back = [&] {
        std::filesystem::remove_all(world.user);
        std::filesystem::create_directories(world.user);
        for (const auto& [name, bytes] : before)
            write_file(world.user + name, bytes);
    };
    for (const char* group : {"config", "developer", "game"})
        orv::base_game::get_options_file(group).get_bool_parameter("graphics.fullscreen", true)->value = false;
    manager().add_profile(L"Cid");  // the list changes too
    manager().select_profile(1);
    screen.progress = "later game of Ann, " + std::string(200, '~');
    ASSERT_TRUE(orv::base_game::save_options_files() && save());
    const auto after = folder_contents(world.user);
    std::size_t total = 0;  // what the saves write: every file but Bob's profile
    for (const char* written : {"config.dat", "developer.dat", "game.dat", "default.pm", "profile_1.profile"})
        total += after.at(written).size();

    for (std::size_t budget = 0; budget < total; budget += 1 + total / 40) {
        SCOPED_TRACE(budget);
        put_back();
        boxes.clear();
        orv::base_game::forget_reported_stored_file_problems();
        orv::file_system::set_write_budget_for_tests(budget);
        const bool options_saved = orv::base_game::save_options_files();
        const bool profiles_saved = save();
        orv::file_system::set_write_budget_for_tests(std::nullopt);
        const auto contents = folder_contents(world.user);
        ASSERT_EQ(contents.size(), before.size());
        for (const auto& [name, bytes] : contents) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(bytes == before.at(name) || bytes == after.at(name));
        }
        EXPECT_FALSE(options_saved && profiles_saved);
        ASSERT_FALSE(boxes.empty());
        for (const std::string& box : boxes)
            EXPECT_NE(box.find("No space left on device"), std::string::npos) << box;
        if (!profiles_saved) {
            EXPECT_EQ(contents.at("profile_1.profile"), before.at("profile_1.profile"));
        }
    }

    put_back();
    orv::file_system::set_write_budget_for_tests(0);
    EXPECT_FALSE(orv::base_game::save_options_files());
    EXPECT_FALSE(save());
    orv::file_system::set_write_budget_for_tests(std::nullopt);
    EXPECT_EQ(folder_contents(world.user), before);
    orv::base_game::clear_options_files();
    orv::resource_manager::resource_context_manager()
        .find_context(orv::resource_manager::ResourceID(orv::base_game::rt_options_id(), "", 0))
        ->release_device_resources(0);
    restart();
    EXPECT_EQ(manager().names, (std::vector<std::wstring>{L"Ann", L"Bob"}));
    EXPECT_EQ(screen.progress, "game of Ann");
    EXPECT_TRUE(orv::base_game::get_options_file("config").get_bool_parameter("graphics.fullscreen", false)->value);
}

// File names in "default.pm" come from outside: only "profile_<number>.profile" is a profile,
// anything else is as if the name had no file, so nothing is read or written elsewhere.
TEST_F(ProfilesTest, FileNamesThatAreNotProfileFilesAreTreatedAsAbsent) {
    add_and_save(L"Ann", "game of Ann");
    const std::string good = read_file(world.user + "default.pm");
    std::filesystem::create_directories(world.folder + "elsewhere");
    const std::string outside = scrambled_profile(L"Ann", "Nimbrel", "read from outside");
    write_file(world.folder + "elsewhere/profile_0.profile", outside);
    write_file(world.folder + "outside.profile", outside);
    for (const std::string file : {"../outside.profile", "../elsewhere/profile_0.profile", "/tmp/profile_0.profile",
                                   "profile_.profile", "profile_1.profile.bak", "default.pm"}) {
        SCOPED_TRACE(file);
        std::string text = good;
        text.replace(text.find("profile_0.profile"), 17, file);
        write_file(world.user + "default.pm", text);
        restart();
        EXPECT_EQ(screen.progress, "");
        ASSERT_TRUE(save());
        EXPECT_EQ(read_file(world.folder + "outside.profile"), outside);
        EXPECT_EQ(read_file(world.folder + "elsewhere/profile_0.profile"), outside);
        EXPECT_TRUE(ProfilesManager::is_profile_file_name(manager().m_profile_files.at(L"Ann")));
    }
}

}  // namespace
