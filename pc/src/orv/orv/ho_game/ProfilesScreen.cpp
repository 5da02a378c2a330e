#include "orv/ho_game/ProfilesScreen.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/DialogButtons.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/YesNoDialogScreen.h"
#include "orv/ho_game/CreateNewProfileScreen.h"
#include "orv/ho_game/MenuLayers.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <boost/bind/bind.hpp>

#include <cstddef>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(ProfilesScreen)

namespace {

constexpr std::size_t k_slots = 5;
constexpr std::size_t k_max_profiles = 5;

std::shared_ptr<base_game::ProfilesManager> profiles() {
    return base_game::profiles_manager_provider()->profiles_manager();
}

// A plain control "cell" at `x`, `y` on `screen` holding the layer `layer_file`, sized as the
// layer was authored.
std::shared_ptr<user_interface::BaseControl> add_cell(base_game::BaseScreenControl& screen, float x, float y,
                                                      const std::string& layer_file,
                                                      std::shared_ptr<base_game::LayeredControls>& layer) {
    auto cell = std::make_shared<user_interface::BaseControl>("cell", screen.context());
    screen.add_child(cell);
    cell->set_position_rounded(x, y);
    layer = std::make_shared<base_game::LayeredControls>(screen.context(), cell.get(),
                                                         base_game::get_level_desc(layer_file));
    cell->set_size(static_cast<float>(layer->original_width), static_cast<float>(layer->original_height));
    return cell;
}

// A player's name as a slot draws it, right-aligned in 268 x 32 pixels, in `colour`.
std::shared_ptr<user_interface::TrueTypeTextControl> make_name_text(base_game::BaseScreenControl& screen,
                                                                    const user_interface::BaseControl::Colour& colour) {
    auto text = std::make_shared<user_interface::TrueTypeTextControl>(screen.context(), "", "book antiqua", 26, 1);
    text->set_position(0, -8);
    text->set_size(268, 32);
    text->m_text_alignment = user_interface::BaseControl::align_right | user_interface::BaseControl::align_centre_y;
    text->m_colour = colour;
    text->update_world_colours();
    return text;
}

}  // namespace

ProfilesScreen::ProfilesScreen(user_interface::UserInterfaceContext* context)
    : BaseScreenControl(context, "Profiles") {}

ProfilesScreen::~ProfilesScreen() = default;

void ProfilesScreen::on_enter(base_game::BaseScreensManager*) {
    const std::shared_ptr<base_game::LayeredControls> layer = add_menu_layer(*this, "profiles");
    if (const auto create = find_button(*layer, "create"))
        create->m_click_callback = boost::bind(&ProfilesScreen::on_create_clicked, this);

    for (std::size_t slot = 0; slot < k_slots; ++slot) {
        const float x = 283.0f;
        const float y = 267.0f + 48.0f * static_cast<float>(slot);
        ProfileCell cell;

        std::shared_ptr<base_game::LayeredControls> cell_layer;
        cell.profile_cell = add_cell(*this, x, y, "profile_cell", cell_layer);
        wire_button_highlights(*cell_layer);
        if (const auto remove = find_button(*cell_layer, "delete"))
            remove->m_click_callback = boost::bind(&ProfilesScreen::on_delete_clicked, this, slot);

        // The name itself, always shown; the holder's copy over it is the hover highlight. The
        // highlight animation starts unseen, so a name only inside the holder would show only
        // while the mouse is over it.
        cell.name_text = make_name_text(*this, {0.831f, 0.635f, 0.277f, 1.0f});
        cell.name_text->set_position(90, 10 - 8);
        cell.name_text->disable();  // the clicks belong to the "name" hit area under it
        cell.profile_cell->add_child(cell.name_text);
        cell.lit_name_text = make_name_text(*this, {1.0f, 0.86f, 0.52f, 1.0f});

        // The name lights itself up: the holder of the lit text is the highlight of the cell's "name".
        auto holder = std::make_shared<base_game::AnimatedControl>(context(), "");
        holder->set_position(90, 10);
        holder->set_size(cell.lit_name_text->width(), cell.lit_name_text->height());
        holder->add_child(cell.lit_name_text);
        // Without its "name" hit area a cell shows the name plainly and cannot be chosen.
        if (const auto name = cell_layer->find_control("name")) {
            name->m_click_callback = boost::bind(&ProfilesScreen::on_profile_clicked, this, slot);
            base_game::add_button_hover(*name, holder, "main_menu_on_mouse_over");
        }
        holder->disable();
        cell.profile_cell->add_child(holder);

        std::shared_ptr<base_game::LayeredControls> empty_layer;
        cell.empty_cell = add_cell(*this, x, y, "empty_profile_cell", empty_layer);
        for (const auto& control : empty_layer->controls)
            control->disable();

        cell.profile_cell->m_visible = false;
        cell.empty_cell->m_visible = false;
        m_cells.push_back(std::move(cell));
    }
    refresh_cells();
}

void ProfilesScreen::on_activate() {
    refresh_cells();
}

void ProfilesScreen::refresh_cells() {
    const auto manager = profiles();
    const std::size_t count = manager->names.size();
    for (std::size_t slot = 0; slot < m_cells.size(); ++slot) {
        ProfileCell& cell = m_cells[slot];
        cell.profile_cell->m_visible = slot < count;
        cell.empty_cell->m_visible = slot >= count;
        if (slot < count) {
            cell.name_text->m_text = manager->profile_name(slot);
            cell.lit_name_text->m_text = cell.name_text->m_text;
        }
    }
}

void ProfilesScreen::on_profile_clicked(std::size_t slot) {
    base_game::play_answer_sound();
    const auto manager = profiles();
    manager->select_profile(slot);
    base_game::save_profiles_manager(manager);
    if (m_manager)
        m_manager->pop_screen();
}

void ProfilesScreen::on_delete_clicked(std::size_t slot) {
    base_game::play_answer_sound();
    auto dialog = std::make_shared<base_game::YesNoDialogScreen>(context(), "delete_profile_dialog", width(),
                                                                 height());
    dialog->m_result_callback = boost::bind(&ProfilesScreen::on_delete_answer, this, slot, boost::placeholders::_1);
    dialog->set_size(width(), height());
    m_manager->push_screen(dialog, base_game::sat_fade, false);
}

void ProfilesScreen::on_delete_answer(std::size_t slot, int answer) {
    if (answer != 1)
        return;
    const auto manager = profiles();
    if (slot >= manager->names.size())
        return;
    manager->names.erase(manager->names.begin() + static_cast<std::ptrdiff_t>(slot));
    // The current profile and the game state still belong to the removed player: without this,
    // the next saves would go to that player's file and the new first player's game would never
    // be loaded.
    if (slot == 0 && !manager->names.empty())
        manager->select_profile(0);
    base_game::save_profiles_manager(manager);
    refresh_cells();
    if (manager->names.empty())
        add_action_after_show(
            std::make_shared<base_game::CallbackAction>(boost::bind(&ProfilesScreen::open_create_profile_screen, this)),
            0.0f);
}

void ProfilesScreen::on_create_clicked() {
    base_game::play_answer_sound();
    open_create_profile_screen();
}

void ProfilesScreen::open_create_profile_screen() {
    const auto manager = profiles();
    if (manager->names.size() >= k_max_profiles)
        return;
    auto screen = std::make_shared<CreateNewProfileScreen>(context(), !manager->names.empty());
    screen->set_size(width(), height());
    m_manager->push_screen(screen, base_game::sat_fade, false);
}

}  // namespace orv::ho_game
