#pragma once
#include "orv/base_game/BaseScreenControl.h"

#include <memory>
#include <string>

namespace orv::base_game {
class LayeredControls;
}

namespace orv::ho_game {

class GameScreen;

// The journal: the buttons of the entries the player has met, and one entry's page at a time,
// all controls of the layer file "journal". For an entry e, "e -n" is its button, "e -t" its
// title beside it, "e -r" the button's highlight (optional); "e" and "e -c" are its page. The
// controls of entries the player has not met keep the visibility the layer file gives them.
// Pushed by the chapter map with a slide; its pictures live in the resource group "journal",
// unloaded with the screen.
class JournalScreen : public base_game::BaseScreenControl {
public:
    // Builds the layer inside the group "journal", shows the buttons of `m_journal_entries` and
    // the page of `m_active_journal_entry`. Main thread.
    JournalScreen(user_interface::UserInterfaceContext* context, GameScreen* game_screen);
    ~JournalScreen() override;

    // Escape closes the journal while it is enabled: not during its slide, not when covered.
    void on_command(const user_interface::Message& message) override;

    // Hides the page of every entry the player has, shows the page of `entry`, and makes it the
    // active entry; an entry the player does not have makes the first one active (the journal
    // always opens on a page the player has). An empty journal shows no page and keeps its
    // active entry.
    void show_entry(std::string entry);
    // The map button: the click sound, then back to the map.
    void close();
    // An entry button: the click sound, then its page.
    void on_entry_button(const std::string& entry);

    GameScreen* game_screen;  // not owned; outlives every screen
    std::shared_ptr<base_game::LayeredControls> journal_controls;

private:
    // Shows or hides the control `name`; a name the layer lacks is skipped.
    void set_visible(const std::string& name, bool visible) const;
};

}  // namespace orv::ho_game
