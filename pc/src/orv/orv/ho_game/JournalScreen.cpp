/*
 * Shows the journal entries that the game screen has recorded and lets the player switch between
 * them. The constructor reveals and wires the buttons of those entries, then opens the one last
 * active. show_entry does the switching and writes the choice back to the game screen, so the
 * selection outlives this screen. Controls are found by entry name plus a suffix, and set_visible
 * passes over names the layer lacks.
 */
#include "orv/ho_game/JournalScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/MapButtons.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceGroupScope.h"
#include "orv/user_interface/Message.h"

#include <algorithm>

namespace orv::ho_game {

namespace {

// Names both the resource group and the layer file, so renaming it changes both.
constexpr const char* k_group = "journal";

}  // namespace

JournalScreen::JournalScreen(user_interface::UserInterfaceContext* context, GameScreen* game_screen)
    : BaseScreenControl(context, "Journal"), game_screen(game_screen) {
    // Opened before the layer is loaded, so its resources belong to the group the destructor
    // unloads.
    const resource_manager::ResourceGroupScope group(k_group);
    m_width = game_screen->width();
    m_height = game_screen->height();
    notify_size_changed();

    journal_controls = std::make_shared<base_game::LayeredControls>(context, this, base_game::get_level_desc(k_group));
    disable_all_but_n_buttons(*journal_controls);
    wire_n_button_highlights(*journal_controls);
    if (const auto map_button = journal_controls->find_control("map_menu -n"))
        map_button->m_click_callback = [this] { close(); };

    // Only recorded entries are revealed and wired; controls of other entries keep the visibility
    // they had once the layer was built. Each callback holds its own copy of the name.
    for (const std::string& entry : game_screen->m_journal_entries) {
        set_visible(entry + " -n", true);
        set_visible(entry + " -t", true);
        set_visible(entry + " -r", true);
        if (const auto button = journal_controls->find_control(entry + " -n"))
            button->m_click_callback = [this, entry] { on_entry_button(entry); };
    }
    show_entry(game_screen->m_active_journal_entry);
}

JournalScreen::~JournalScreen() {
    resource_manager::resource_context_manager().unload_group(k_group);
    journal_controls.reset();
}

void JournalScreen::on_command(const user_interface::Message& message) {
    if (message.code == user_interface::mt_escape && m_enabled)
        close();
}

// Taken by value because the constructor passes m_active_journal_entry itself, which this method
// overwrites.
void JournalScreen::show_entry(std::string entry) {
    const std::vector<std::string>& entries = game_screen->m_journal_entries;
    for (const std::string& other : entries) {
        set_visible(other, false);
        set_visible(other + " -c", false);
    }
    // Leaves the stored active entry untouched and guards the front() call below, which needs at
    // least one entry.
    if (entries.empty())
        return;
    set_visible(entry, true);
    set_visible(entry + " -c", true);
    // Keeps the stored name within the recorded list: a name not found there is replaced by the
    // first entry.
    if (std::find(entries.begin(), entries.end(), entry) != entries.end())
        game_screen->m_active_journal_entry = entry;
    else if (!entries.empty())
        game_screen->m_active_journal_entry = entries.front();
}

// Needs a manager to be set, so it is valid only while the screen is managed; the pop is the last
// step.
void JournalScreen::close() {
    base_game::play_sound_effect(base_game::sound_effects_volume(), "button_0.ogg");
    m_manager->pop_screen();
}

void JournalScreen::on_entry_button(const std::string& entry) {
    base_game::play_sound_effect(base_game::sound_effects_volume(), "button_0.ogg");
    show_entry(entry);
}

void JournalScreen::set_visible(const std::string& name, bool visible) const {
    if (const auto control = journal_controls->find_control(name))
        control->m_visible = visible;
}

}  // namespace orv::ho_game
