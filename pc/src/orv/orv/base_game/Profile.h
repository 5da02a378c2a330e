#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/BaseResource.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include <istream>
#include <ostream>
#include <string>

namespace orv::base_game {

class BaseGameScreen;

// One player's saved game: the player's name and, in the same file, what the game screen keeps
// of that player's progress. Stored in the per-user folder as "profile_<number>.profile" (the
// profiles manager names the file): a boost binary archive of the items "_this" (this profile),
// "publisher_string" (the scramble text) and the game screen's "_this", scrambled byte by byte
// with the scramble text, so that it is neither readable nor editable as plain data.
//
// Made by the profiles manager for the current player; loading pours the saved game into the
// game screen, saving takes it from there.
class Profile : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    // `game_screen` is not owned; the profile reads and writes its saved game.
    Profile(std::wstring name, BaseGameScreen* game_screen);

    int32_t type_id() const override { return static_type_id(); }
    // Reads the name, checks the publisher text and has the game screen read its saved game. A
    // damaged, foreign, plain or empty file never fails the caller: the game screen's progress is
    // reset, the profile keeps what it read and `load_failed` turns true. Only Exception (never
    // raised by the reading itself) passes.
    void load(std::istream& in) override;
    bool load_failed() const { return m_load_failed; }
    // The player's name from a profile file, without its saved game; false when the file is not
    // one of ours or is damaged before the saved game begins.
    static bool read_name(std::istream& in, std::wstring& name);
    // Writes the profile and the game screen's saved game. Errors of the archive pass to the
    // caller; a write that failed below the archive leaves `out` failed.
    void save(std::ostream& out) const override;

    // The item "_this" of the file: "Base", then "m_name".
    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
        archive& boost::serialization::make_nvp("m_name", m_name);
    }

    std::wstring m_name;
    BaseGameScreen* game_screen;

private:
    bool m_load_failed = false;
};

// The program's scramble text: the XOR key of every profile file and the publisher text inside
// it. A file written with one text cannot be read with another. Set it, if at all, before any
// profile is read or written; an empty text is refused (raises Exception).
inline constexpr const char* k_default_scramble_text = "Nimbrel";
const std::string& scramble_text();
void set_scramble_text(std::string text);

}  // namespace orv::base_game
