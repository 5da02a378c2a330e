#pragma once
#include "orv/resource_manager/BinaryInputArchive.h"

#include <boost/archive/binary_oarchive.hpp>

namespace orv::base_game {

// The screen that holds the current player's saved game, as the profiles see it: the profile
// writes the saved game into its archive, reads it back, and has the screen start afresh when a
// player changes or a profile cannot be read. The game's flow screen implements it; the screen
// and control side of the class (a screen in the screens manager, its XML and text forms) comes
// with the screens.
class BaseGameScreen {
public:
    virtual ~BaseGameScreen() = default;

    // Writes the saved game into the profile's open archive as the item "_this". Errors of the
    // archive pass to the caller.
    virtual void save_binary(boost::archive::binary_oarchive& archive) = 0;
    // Reads the item "_this" that `save_binary` wrote, replacing the saved game. Errors of the
    // archive pass to the caller, which then calls `reset_progress`.
    virtual void load_binary(resource_manager::BinaryInputArchive& archive) = 0;
    // Forgets the player's progress. Called before a profile is added or selected and after a
    // profile or the profiles list failed to load. Does nothing here.
    virtual void reset_progress() {}
};

}  // namespace orv::base_game
