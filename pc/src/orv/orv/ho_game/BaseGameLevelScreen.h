#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/low_level_logic/TypeId.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orv::base_game {
class Parameter;
}

namespace orv::ho_game {

class GameScreen;

// The root of every level screen. A level screen has two names: its control name is the chapter
// level id ("level_20"), shared by all screens of one level of a chapter, and `level_name`
// ("yacht_minigame") tells the screens of that level apart. The game screen keys saved states by
// the pair and its level bookkeeping by the level id.
//
// The constructor and `build_scene` run on the loader thread, before the screen enters the tree;
// everything else on the main thread. Playable levels derive from SimpleGameLevelScreen, never
// from this class directly.
class BaseGameLevelScreen : public base_game::BaseScreenControl {
    ORV_TYPE_ID_DECLARE()

public:
    // Takes the game screen's size. `game_screen` outlives every level screen.
    BaseGameLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                        const std::string& level_name, GameScreen* game_screen);
    ~BaseGameLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // No cursor at all while the level slides in: the system cursor and an image cursor are hidden.
    void on_activate() override;
    // The level's cursor "pointer.cur", as an image cursor when there is one, else the system's.
    void on_shown() override;

    // The level hooks, in this order.

    // Builds the scene, once per screen and chapter (the game screen sets `scene_built` first).
    // `state` is empty for a level never built before. Loader thread. Does nothing here.
    virtual void build_scene(const std::shared_ptr<base_game::Parameter>& state);
    // The items still to find, shown on the level's pin. 0 here.
    virtual uint32_t items_left() const;
    // Restores the level from a tree `save_state` wrote. Does nothing here.
    virtual void load_state(const std::shared_ptr<base_game::Parameter>& state);
    // The level's state as a tree; empty here.
    virtual std::shared_ptr<base_game::Parameter> save_state() const;

    // What the game screen stores when it leaves or saves the level: `save_state`.
    std::shared_ptr<base_game::Parameter> get_state() const;
    // Hands the level's end to the game screen under the level id, so that a level of several
    // screens goes on with its next screen. Runs as an action once the level is shown again.
    void on_level_done();

    GameScreen* game_screen;    // not owned
    bool scene_built = false;   // set by the game screen just before `build_scene`
    bool level_done = false;    // completed, timed out or skipped: nothing is left to find
    std::string level_name;
    // The level factory's name of the screen's class, set by the factory: what makes a fresh
    // screen when a build has failed. Empty for a screen made outside the factory.
    std::string class_name;
};

}  // namespace orv::ho_game
