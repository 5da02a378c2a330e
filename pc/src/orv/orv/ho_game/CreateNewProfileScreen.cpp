/*
 * Lets the player type a name, judges it at each change and turns it into a saved profile.
 * Entering the screen builds the layer, the field and the hidden refusal line, then ties them
 * together: the validator takes the field's font and reports each verdict to the line. The ok
 * button and Enter share one handler, which trims the name, rejects empty and duplicate ones, and
 * only then adds, saves and closes.
 */
#include "orv/ho_game/CreateNewProfileScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OkDialogScreen.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/ho_game/MenuLayers.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/EditControl.h"
#include "orv/user_interface/EditControlRenderable.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/SimpleTrueTypeFontPrimitive.h"
#include "orv/user_interface/TrueTypeTextControl.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <cstddef>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(CreateNewProfileScreen)

namespace {

// Blanks count while typing, because trimming waits for ok: two spaces, "Ann" and three spaces
// fill all 8 units although the name stored is "Ann".
constexpr std::size_t k_max_name_units = 8;
// Names are drawn with the field's font wherever they are shown.
constexpr const wchar_t* k_undrawable_reason = L"That letter cannot be shown.";

bool is_blank(wchar_t c) {
    return (c >= 9 && c <= 13) || c == 32;
}

// The forward search finds the first non-blank and the reverse search the place just past the last
// one, so "  Ann " gives "Ann". In blank or empty text the first iterator ends up at or behind the
// second, and the comparison keeps that reversed range from reaching the string constructor.
std::wstring trimmed(const std::wstring& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), is_blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), is_blank).base();
    return first < last ? std::wstring(first, last) : std::wstring();
}

}  // namespace

PlayerNameValidator::PlayerNameValidator(std::shared_ptr<const render_system::TrueTypeFont> font)
    : m_font(std::move(font)) {}

bool PlayerNameValidator::accept(const std::wstring& new_text) {
    // Typed text arrives as UTF-16 units; a wider character would take two of them.
    std::size_t units = 0;
    bool undrawable = false;
    for (const wchar_t c : new_text) {
        units += static_cast<uint32_t>(c) > 0xFFFF ? 2 : 1;
        // Blanks are drawn as the font's space whether or not it has a glyph of their own.
        if (m_font && !is_blank(c) && c != L'\u00a0' && m_font->m_glyphs.count(c) == 0)
            undrawable = true;
    }
    // Length and glyphs both decide, but the callback hears only about glyphs. A name that is
    // merely too long is refused with false, which hides the line under the field.
    const bool accepted = units <= k_max_name_units && !undrawable;
    if (m_on_judged)
        m_on_judged(undrawable);
    return accepted;
}

CreateNewProfileScreen::CreateNewProfileScreen(user_interface::UserInterfaceContext* context, bool can_cancel)
    : BaseScreenControl(context, "Create New Profile"), m_can_cancel(can_cancel) {}

CreateNewProfileScreen::~CreateNewProfileScreen() = default;

void CreateNewProfileScreen::on_command(const user_interface::Message& message) {
    if (message.code == user_interface::mt_escape && m_enabled && m_can_cancel && m_manager)
        m_manager->pop_screen();
}

void CreateNewProfileScreen::on_enter(base_game::BaseScreensManager*) {
    const std::shared_ptr<base_game::LayeredControls> layer = add_menu_layer(*this, "enter_name");
    if (const auto ok = find_button(*layer, "ok"))
        ok->m_click_callback = boost::bind(&CreateNewProfileScreen::on_ok, this);

    m_name_edit = std::make_shared<user_interface::EditControl>(context(), "book antiqua");
    m_name_edit->set_position(374, 360);
    m_name_edit->set_size(322, 40);
    m_name_edit->m_text_colour = {0.0f, 0.0f, 0.0f, 1.0f};
    m_name_edit->m_edit_renderable->on_colour_changed();
    m_name_edit->m_enter_callback = boost::bind(&CreateNewProfileScreen::on_ok, this);
    // The field has to exist first, since the validator checks glyphs in the very font the field
    // draws with.
    auto validator = std::make_shared<PlayerNameValidator>(m_name_edit->m_edit_renderable->m_text->m_font);
    m_name_edit->m_validator = validator;
    context()->set_focused_control(m_name_edit.get());
    add_child(m_name_edit);

    m_refusal_text = std::make_shared<user_interface::TrueTypeTextControl>(context(), "refusal", "book antiqua", 26, 1);
    m_refusal_text->set_position(282, 404);  // under the field, inside the panel
    m_refusal_text->set_size(460, 32);
    m_refusal_text->m_text_alignment = align_centre_x | align_centre_y;
    m_refusal_text->m_text = k_undrawable_reason;
    m_refusal_text->m_colour = {0.62f, 0.08f, 0.05f, 1.0f};
    m_refusal_text->update_world_colours();
    m_refusal_text->m_visible = false;
    m_refusal_text->disable();
    add_child(m_refusal_text);
    // The callback holds a plain pointer, valid as long as the line exists; the screen's member
    // and its child entry keep it alive.
    validator->m_on_judged = [text = m_refusal_text.get()](bool undrawable) { text->m_visible = undrawable; };
}

void CreateNewProfileScreen::on_ok() {
    const std::wstring name = trimmed(m_name_edit->text());
    if (name.empty())
        return;
    const auto manager = base_game::profiles_manager_provider()->profiles_manager();
    // Compares the trimmed name, so " Ann" counts as a duplicate of "Ann".
    if (std::find(manager->names.begin(), manager->names.end(), name) != manager->names.end()) {
        auto dialog = std::make_shared<base_game::OkDialogScreen>(context(), "same_profile_dialog", width(), height());
        dialog->set_size(width(), height());
        m_manager->push_screen(dialog, base_game::sat_fade, false);
        return;
    }
    // The profile is added before saving so that the stored list already contains it.
    manager->add_profile(name);
    base_game::save_profiles_manager(manager);
    if (m_manager)
        m_manager->pop_screen();
}

}  // namespace orv::ho_game
