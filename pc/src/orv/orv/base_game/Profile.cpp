/*
 * Stores one player's name and game progress in a single scrambled stream. Saving writes the
 * profile, the scramble text and the game screen's data through the XOR filter; loading reads them
 * back in that order and stops at the first error. read_name shares the first two steps through
 * read_head and leaves the progress unread. Both directions take the key from the one program-wide
 * scramble text.
 */
#include "orv/base_game/Profile.h"

#include "orv/base_game/BaseGameScreen.h"
#include "orv/input_output/XORReadStreamFilter.h"
#include "orv/input_output/XORWriteStreamFilter.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/iostreams/stream.hpp>
#include <boost/serialization/nvp.hpp>

#include <stdexcept>
#include <utility>

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(Profile)

namespace {

std::string& scramble_text_storage() {
    // A function-local static is built on first use, so the text is ready even for code that runs
    // during static initialisation.
    static std::string text = k_default_scramble_text;
    return text;
}

}  // namespace

const std::string& scramble_text() {
    return scramble_text_storage();
}

void set_scramble_text(std::string text) {
    if (text.empty())
        throw Exception(MessageFormat("the scramble text of profiles cannot be empty"));
    scramble_text_storage() = std::move(text);
}

Profile::Profile(std::wstring name, BaseGameScreen* game_screen)
    : m_name(std::move(name)), game_screen(game_screen) {}

namespace {

// Reads the items before the saved game: the profile itself, then the publisher text, which must
// be ours. Raises a std exception for anything else.
void read_head(resource_manager::BinaryResourceInputArchive& archive, Profile& profile) {
    const std::string& key = scramble_text();
    // A binary archive holds no item names, so the order here must match the order in save.
    archive >> boost::serialization::make_nvp("_this", profile);
    std::string publisher;
    archive >> boost::serialization::make_nvp("publisher_string", publisher);
    // Our own files hold the text itself; a text around it is accepted as well.
    if (publisher.size() < key.size() || publisher.find(key) == std::string::npos)
        throw std::runtime_error("wrong publisher string");
}

}  // namespace

void Profile::load(std::istream& in) {
    // Cleared first, so the flag tells about the latest load only.
    m_load_failed = false;
    try {
        boost::iostreams::stream<input_output::XORReadStreamFilter> plain(
            input_output::XORReadStreamFilter(in, scramble_text()));
        resource_manager::BinaryResourceInputArchive archive(plain, m_resource_id.device_index());
        read_head(archive, *this);
        // Read last, so a file with the wrong publisher text never reaches the game screen.
        if (game_screen)
            game_screen->load_binary(archive);
    } catch (const std::exception&) {
        m_load_failed = true;
        // The error may have come halfway through the game screen's own reading, so its progress
        // is reset rather than left mixed.
        if (game_screen)
            game_screen->reset_progress();
    }
}

bool Profile::read_name(std::istream& in, std::wstring& name) {
    try {
        boost::iostreams::stream<input_output::XORReadStreamFilter> plain(
            input_output::XORReadStreamFilter(in, scramble_text()));
        resource_manager::BinaryResourceInputArchive archive(plain, 0);
        // A throwaway profile without a game screen takes the data, so neither the current
        // player's profile nor the progress is touched.
        Profile profile({}, nullptr);
        read_head(archive, profile);
        // Assigned only after the publisher check, so `name` keeps its old value when false is
        // returned.
        name = std::move(profile.m_name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Profile::save(std::ostream& out) const {
    const std::string& key = scramble_text();
    boost::iostreams::stream<input_output::XORWriteStreamFilter> scrambled(input_output::XORWriteStreamFilter(out, key));
    {
        boost::archive::binary_oarchive archive(scrambled);
        archive << boost::serialization::make_nvp("_this", *this);
        archive << boost::serialization::make_nvp("publisher_string", key);
        if (game_screen)
            game_screen->save_binary(archive);
    }
    // The archive is gone first: the stream's last buffered bytes pass the filter on closing.
    scrambled.close();
}

}  // namespace orv::base_game
