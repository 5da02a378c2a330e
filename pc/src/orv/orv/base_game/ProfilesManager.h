#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/BaseResource.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orv::base_game {

class BaseGameScreen;
class Profile;

// The list of player profiles: the players' names (the first is the current player), the file
// that holds each one's profile, and the current Profile. Stored in the per-user folder as the
// XML file "default.pm", loaded once at start and saved whenever the game saves; saving it
// saves the current profile too. One manager lives for the whole program (see
// ProfilesManagerProvider); the profiles context loads into it and never replaces it.
//
// Profile files are "profile_<number>.profile", numbered in order of the first appearance of a
// name; numbers are never reused, and a name keeps its file after its removal from the list.
class ProfilesManager : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    // `game_screen` is not owned; it is told to forget its progress before a player changes.
    explicit ProfilesManager(BaseGameScreen* game_screen);

    int32_t type_id() const override { return static_type_id(); }
    // Reads "default.pm", then loads the first player's profile into the game screen. A damaged
    // file never fails the caller: the game screen's progress is reset, the manager keeps what
    // was read up to the damage, no profile is loaded and `list_damaged` turns true (the
    // profiles context then repairs the list, see `recover_profiles`). A file name in the list
    // that is not a profile file name is treated as absent, so nothing outside the per-user
    // folder is ever read or written.
    void load(std::istream& in) override;
    bool list_damaged() const { return m_list_damaged; }
    // Writes "default.pm", then saves the current profile through the profiles context. Errors
    // of writing the list pass to the caller; save_profiles_manager learns the profile's outcome.
    void save(std::ostream& out) const override;
    // Writes "default.pm" alone; the current profile's file is not touched. For a repaired list,
    // which must reach the disk before the game holds anything of the player worth saving.
    void save_list(std::ostream& out) const;

    // Repairs a list that could not be read: the players of the profile files found (file name and
    // player's name, the most recently played first) join the names read before the damage, the
    // next new file number passes every file found, and the first player's profile is loaded.
    void recover_profiles(const std::vector<std::pair<std::string, std::wstring>>& found);

    // Makes `name` the current player, at the front of the list (a name already listed is
    // listed again), with its old file or a new one, and a fresh current profile. Nothing is read.
    void add_profile(const std::wstring& name);
    // A new Profile of the first name, made current, with the ResourceID of that name's file
    // (a name without a file gets the next new one). Nothing is read from the file here.
    std::shared_ptr<Profile> create_current_profile();
    // A copy of the name at `index`.
    std::wstring profile_name(std::size_t index) const;
    // Makes the player at `index` current: swaps it with the first name, resets the game
    // screen's progress, drops the profiles context's cache and loads that player's profile.
    void select_profile(std::size_t index);

    // True for "profile_<decimal digits>.profile".
    static bool is_profile_file_name(const std::string& file_name);

    template <class Archive>
    void serialize(Archive& archive, unsigned version);

    std::shared_ptr<Profile> current;
    std::vector<std::wstring> names;
    std::map<std::wstring, std::string> m_profile_files;
    BaseGameScreen* game_screen;
    int32_t m_profile_file_index = 0;  // the number of the next new profile file

private:
    // The file of `name`; a name without one gets the next new file number whose file neither
    // exists nor belongs to another name, so no player's saved game is ever given to another.
    const std::string& profile_file(const std::wstring& name);
    // Loads the first name's profile through the profiles context, which makes it current.
    void load_current_profile();

    template <class Archive>
    void load_items(Archive& archive);
    template <class Archive>
    void save_items(Archive& archive);

    friend bool save_profiles_manager(const std::shared_ptr<ProfilesManager>& manager);
    friend bool save_profiles_list(const std::shared_ptr<ProfilesManager>& manager);

    // Saves the current profile (nothing without one); false when it could not be written.
    bool save_current_profile() const;

    bool m_list_damaged = false;
    mutable std::optional<bool> m_profile_saved;  // the last `save`'s profile outcome; empty before it
    bool m_list_alone = false;                    // `save` writes the list without the current profile
};

// Holds the program's one ProfilesManager, made for the game screen, with the ResourceID of
// "default.pm" (type rt_profiles_manager, device 0). The profiles context reads the manager
// from the process-wide provider.
class ProfilesManagerProvider {
public:
    explicit ProfilesManagerProvider(BaseGameScreen* game_screen);

    const std::shared_ptr<ProfilesManager>& profiles_manager() const { return m_profiles_manager; }

private:
    std::shared_ptr<ProfilesManager> m_profiles_manager;
};

// Installs a new provider for `game_screen` as the process-wide one, releasing the former one; a
// null screen only releases it. Called at start-up on the main thread, after the game screen
// exists and before the profiles list is loaded.
void set_profiles_manager_provider(BaseGameScreen* game_screen);
// The process-wide provider; empty until one is set.
std::shared_ptr<ProfilesManagerProvider> profiles_manager_provider();
// Loads "default.pm" into the provider's manager (a missing file leaves it empty).
void load_profiles_manager();
// Drops the profiles context's cache and saves `manager` ("default.pm", then the current profile)
// through it. False when either file could not be written: that file is then as it was, and the
// player has been told (report_stored_file_problem). Never throws.
bool save_profiles_manager(const std::shared_ptr<ProfilesManager>& manager);
// As save_profiles_manager, "default.pm" alone: the current profile's file stays as it is.
bool save_profiles_list(const std::shared_ptr<ProfilesManager>& manager);

}  // namespace orv::base_game
