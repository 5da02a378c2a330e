#include "orv/ho_game/GameScreen.h"

#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/SimpleMusicTheme.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/ho_game/IntroScreen.h"
#include "orv/ho_game/LoadingScreen.h"
#include "orv/ho_game/MainMenuScreen.h"
#include "orv/ho_game/NewSplashScreen.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/ho_game/TutorialPromtDialogScreen.h"
#include "orv/render_system/RenderContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceGroupScope.h"
#include "orv/resource_manager/SegmentSizeResource.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "platform/kernel/Kernel.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/bind/bind.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <cstdlib>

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
        if (m_loader_thread->joinable())
            m_loader_thread->join();
        m_loader_thread.reset();
    }
}

void GameScreen::on_update(float dt) {
    // Checked before the actions run, so a close held during a loading step is answered in the
    // update after the one whose hand-off ended the step.
    if (m_is_close_held && !m_is_loading) {
        m_is_close_held = false;
        on_window_close();
    }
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

void GameScreen::on_enter(base_game::BaseScreensManager* manager) {
    BaseGameScreen::on_enter(manager);
    add_action(std::make_shared<base_game::CallbackAction>(boost::bind(&GameScreen::start, this)), 0.0f);
}

namespace {

// The menus' music, looped under the menus until a chapter's music replaces it.
void push_menu_theme() {
    base_game::MusicThemeManager::instance().push_theme(std::make_shared<base_game::SimpleMusicTheme>(
        sound_system::get_streamed_sound_2d("menu_theme.ogg", 0), true));
}

}  // namespace

void GameScreen::start() {
    m_need_splash = base_game::get_options_file("config").get_bool_parameter("game.need_splash", true)->value;
    if (m_need_splash) {
        m_splash_screen = std::make_shared<NewSplashScreen>(width(), height(), context());
        m_splash_screen->finished_callback = boost::bind(&GameScreen::on_splash_finished, this);
        m_manager->push_screen(m_splash_screen, base_game::sat_slide, false);
        return;
    }
    // The splash's end starts the menu music; without a splash nothing else would.
    push_menu_theme();
    start_loading_step(boost::bind(&GameScreen::load_menus, this), true);
}

void GameScreen::load_menus() {
    run_loader_body("default", LoadingEnd::after_group_closes, [] {}, [this]() -> boost::function<void()> {
        m_main_menu = std::make_shared<MainMenuScreen>(context(), this);
        m_main_menu->set_bonus_visible(m_is_freeplay_mode_available);
        std::make_shared<HelpScreen>(this).reset();
        std::make_shared<TutorialPromtDialogScreen>(this).reset();
        m_intro_screen = std::make_shared<IntroScreen>(width(), height(), context());
        m_intro_screen->finished_callback = boost::bind(&GameScreen::on_intro_finished, this);
        return boost::bind(&GameScreen::on_menus_loaded, this);
    });
}

void GameScreen::on_menus_loaded() {
    release_loader_thread();
    m_manager->switch_screen(m_intro_screen, base_game::sat_slide, false);
}

void GameScreen::load_level_screen(std::shared_ptr<SimpleGameLevelScreen> level_screen) {
    run_loader_body(
        level_screen->level_name, LoadingEnd::before_group_closes,
        [] { std::srand(platform::kernel::GetTickCount()); },
        [this, level_screen]() -> boost::function<void()> {
            const LevelKey key(level_screen->m_name, level_screen->level_name);
            const auto stored = m_progress_levels.find(key);
            const std::shared_ptr<base_game::Parameter> state =
                stored == m_progress_levels.end() ? nullptr : stored->second;
            if (!level_screen->scene_built) {
                level_screen->scene_built = true;
                level_screen->build_scene(state);
            }
            m_current_level = level_screen;
            if (stored == m_progress_levels.end()) {
                // A first visit stores the state at once, so the saved game knows the level.
                m_progress_levels[key] = level_screen->get_state();
                m_level_numbers[level_screen->m_name] = level_screen->items_left();
            }
            return boost::bind(&GameScreen::on_level_loaded, this, level_screen);
        });
}

void GameScreen::on_level_loaded(std::shared_ptr<SimpleGameLevelScreen> level_screen) {
    m_manager->switch_screen(level_screen, base_game::sat_slide, true);
    release_loader_thread();
}

void GameScreen::complete_level_screen(const std::string& level_id, const std::string& screen_name) {
    m_current_level.reset();
    const LevelKey key(level_id, screen_name);
    m_progress_levels.erase(key);
    m_level_numbers.erase(level_id);
    m_complete_levels.push_back(key);
    auto& screens = m_level_screens[level_id];
    const auto screen = std::find_if(screens.begin(), screens.end(),
                                     [&](const auto& level) { return level->level_name == screen_name; });
    if (screen != screens.end())
        screens.erase(screen);
}

void GameScreen::finish_level(const std::string&) {
    m_current_level.reset();
    if (m_chapter_screen)
        m_manager->switch_screen(m_chapter_screen, base_game::sat_slide, false);
}

void GameScreen::return_to_chapter(SimpleGameLevelScreen* level_screen) {
    m_current_level.reset();
    m_progress_levels[{level_screen->m_name, level_screen->level_name}] = level_screen->get_state();
    m_level_numbers[level_screen->m_name] = level_screen->items_left();
    if (m_chapter_screen)
        m_manager->switch_screen(m_chapter_screen, base_game::sat_slide, false);
}

void GameScreen::on_splash_finished() {
    push_menu_theme();
    start_loading_step(boost::bind(&GameScreen::load_menus, this), false);
    m_splash_screen.reset();
}

void GameScreen::on_intro_finished() {
    m_manager->switch_screen(m_main_menu, base_game::sat_slide, false);
    m_intro_screen.reset();
}

void GameScreen::show_bonus_if_available() {
    if (m_main_menu)
        m_main_menu->set_bonus_visible(m_is_freeplay_mode_available);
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
    if (m_main_menu)
        m_main_menu->set_bonus_visible(false);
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
    if (m_is_loading) {
        m_is_close_held = true;
        return;
    }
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
    if (m_current_level) {
        m_progress_levels[{m_current_level->m_name, m_current_level->level_name}] = m_current_level->get_state();
        m_level_numbers[m_current_level->m_name] = m_current_level->items_left();
    }
    if (const auto provider = base_game::profiles_manager_provider())
        base_game::save_profiles_manager(provider->profiles_manager());
    if (m_quit_hook)
        m_quit_hook();
}

uint32_t GameScreen::level_items_left(const std::string& level_id) const {
    const auto level = m_level_screens.find(level_id);
    if (level == m_level_screens.end() || level->second.empty())
        return 0;
    return level->second.front()->items_left();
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

void GameScreen::start_loading_step(boost::function<void()> loader, bool push) {
    m_is_loading = true;
    m_loading_screen = std::make_shared<LoadingScreen>(width(), height(), context());
    if (push)
        m_manager->push_screen(m_loading_screen, base_game::sat_slide, false);
    else
        m_manager->switch_screen(m_loading_screen, base_game::sat_slide, false);
    m_loading_screen->add_action_after_show(
        std::make_shared<base_game::CallbackAction>(boost::bind(&GameScreen::start_loader_thread, this, loader)),
        0.0f);
}

void GameScreen::start_loader_thread(boost::function<void()> loader) {
    if (m_loader_thread && m_loader_thread->joinable())
        m_loader_thread->detach();
    m_loader_thread = std::make_shared<boost::thread>(std::move(loader));
}

void GameScreen::run_loader_body(const std::string& group, LoadingEnd end, const boost::function<void()>& prepare,
                                 const boost::function<boost::function<void()>()>& build) {
    graphics::GraphicsDevice& device = context()->render_context()->device();
    device.begin_loading("loading");
    prepare();
    const std::shared_ptr<resource_manager::SegmentSizeResource> segment = resource_manager::get_segment_size(group);
    const auto expected = static_cast<uint32_t>(segment ? segment->size() : 0);
    {
        // Weak: the resource manager keeps a closed group's progress function to the end of the
        // process, and a screen must not outlive the user-interface context it was made with.
        const std::weak_ptr<LoadingScreen> loading_screen = m_loading_screen;
        const resource_manager::ResourceGroupScope scope(group, [loading_screen, expected](int32_t loaded) {
            if (const auto screen = loading_screen.lock())
                screen->set_progress(static_cast<uint32_t>(loaded), expected);
        });
        boost::function<void()> hand_off = build();
        add_action(std::make_shared<base_game::CallbackAction>(std::move(hand_off)), 0.0f);
        if (end == LoadingEnd::before_group_closes)
            device.end_loading();
    }
    if (end == LoadingEnd::after_group_closes)
        device.end_loading();
}

void GameScreen::release_loader_thread() {
    if (m_loader_thread && m_loader_thread->joinable())
        m_loader_thread->detach();
    m_loader_thread.reset();
    m_is_loading = false;
}

}  // namespace orv::ho_game
