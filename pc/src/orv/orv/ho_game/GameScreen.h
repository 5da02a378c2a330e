#pragma once
#include "orv/base_game/BaseGameScreen.h"

#include <boost/function.hpp>

namespace orv::ho_game {

// The game's flow controller and the holder of the saved game: the bottom screen of the screens
// manager, saved inside the current profile. This is the least the application needs of it: the
// hooks it fills, the close handling and the saved-game slots.
class GameScreen : public base_game::BaseGameScreen {
public:
    // `width` and `height` are the size of the design area the screen fills (1024x768).
    GameScreen(user_interface::UserInterfaceContext* context, float width, float height);

    // The window's close callback: saves the profiles list with the current profile, then asks
    // the application to quit through the quit hook.
    void on_window_close();

    // The saved game as the item "_this": "Base", then the saved-game members.
    void save_xml(boost::archive::xml_oarchive& archive) const override;
    void save_binary(boost::archive::binary_oarchive& archive) const override;
    void save_text(boost::archive::text_oarchive& archive) const override;
    void load_xml(boost::archive::xml_iarchive& archive) override;
    void load_binary(resource_manager::BinaryInputArchive& archive) override;
    void load_text(boost::archive::text_iarchive& archive) override;
    // Forgets the player's progress; called before the current profile changes.
    void reset_progress() override;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("Base",
                                                boost::serialization::base_object<base_game::BaseGameScreen>(*this));
    }

    // Filled by the application after construction: switches full screen on (true) or off.
    boost::function<void(bool)> m_fullscreen_hook;
    // Filled by the application after construction: ends the program's frame loop.
    boost::function<void()> m_quit_hook;
};

}  // namespace orv::ho_game
