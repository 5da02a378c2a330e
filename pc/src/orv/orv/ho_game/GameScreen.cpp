#include "orv/ho_game/GameScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/bind/bind.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(GameScreen)

GameScreen::GameScreen(user_interface::UserInterfaceContext* context, float width, float height)
    : BaseGameScreen(context, "game screen") {
    set_size(width, height);
    if (context)
        context->cursor_manager()->set_cursor("default.cur");
}

GameScreen::~GameScreen() {
    if (m_loader_thread) {
        m_loader_thread->join();
        m_loader_thread.reset();
    }
}

void GameScreen::on_update(float dt) {
    BaseGameScreen::on_update(dt);
    if (!m_is_clock_running)
        return;
    if (m_is_freeplay_mode)
        m_elapsed_time += dt;
    else if (!m_is_relaxed_mode)
        m_timer -= dt;
}

void GameScreen::on_command(const user_interface::Message& message) {
    if (message.code == user_interface::mt_deactivate)
        m_is_paused = true;
    else if (message.code == user_interface::mt_activate)
        m_is_paused = false;
}

void GameScreen::save_xml(boost::archive::xml_oarchive& archive) const {
    archive << boost::serialization::make_nvp("_this", *this);
}

void GameScreen::save_binary(boost::archive::binary_oarchive& archive) const {
    archive << boost::serialization::make_nvp("_this", *this);
}

void GameScreen::save_text(boost::archive::text_oarchive& archive) const {
    archive << boost::serialization::make_nvp("_this", *this);
}

void GameScreen::load_xml(boost::archive::xml_iarchive& archive) {
    archive >> boost::serialization::make_nvp("_this", *this);
}

void GameScreen::load_binary(resource_manager::BinaryInputArchive& archive) {
    archive >> boost::serialization::make_nvp("_this", *this);
}

void GameScreen::load_text(boost::archive::text_iarchive& archive) {
    archive >> boost::serialization::make_nvp("_this", *this);
}

void GameScreen::reset_progress() {
    clear_chapter_progress();
    m_current_chapter_name.clear();
    m_journal_entries.clear();
    m_active_journal_entry.clear();
    m_need_help_screen = true;
    m_need_help_promt = true;
    m_is_freeplay_mode_available = false;
}

void GameScreen::clear_chapter_progress() {
    m_pending_scenarios.clear();
    m_chapter_screen.reset();
    m_level_screens.clear();
    m_level_links.clear();
    m_complete_levels.clear();
    m_progress_levels.clear();
    m_level_numbers.clear();
}

void GameScreen::on_window_close() {
    if (!m_is_quit_dialog_shown)
        save_and_quit();
}

void GameScreen::show_quit_dialog() {
    auto dialog = std::make_shared<base_game::YesNoCancelDialogScreen>(context(), "quit_game_dialog", width(),
                                                                       height());
    // Set once the dialog exists: a dialog that could not be built must not block window closes.
    m_is_quit_dialog_shown = true;
    dialog->m_result_callback = boost::bind(&GameScreen::on_quit_dialog_answer, this, boost::placeholders::_1);
    dialog->set_size(width(), height());
    m_manager->push_screen(dialog, base_game::sat_fade, false);
}

void GameScreen::on_quit_dialog_answer(int32_t answer) {
    if (answer == 1)
        save_and_quit();
    m_is_quit_dialog_shown = false;
}

void GameScreen::save_and_quit() {
    if (const auto provider = base_game::profiles_manager_provider())
        base_game::save_profiles_manager(provider->profiles_manager());
    if (m_quit_hook)
        m_quit_hook();
}

void GameScreen::add_journal_entry(const std::string& name) {
    m_journal_entries.push_back(name);
    set_active_journal_entry(name);
}

void GameScreen::set_active_journal_entry(const std::string& name) {
    if (std::find(m_journal_entries.begin(), m_journal_entries.end(), name) != m_journal_entries.end())
        m_active_journal_entry = name;
    else if (!m_journal_entries.empty())
        m_active_journal_entry = m_journal_entries.front();
}

}  // namespace orv::ho_game
