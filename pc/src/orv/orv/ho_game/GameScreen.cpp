/*
 * Runs the game from splash to quit: menus, chapter maps, levels, cutscenes and the progress saved
 * between them. Long work goes through a loading step, which shows a loading screen and then
 * starts a thread; the thread builds the next screen and queues a hand-off, and the hand-off
 * releases the loader and switches screens on the main thread. The loader writes tables that a
 * save reads, so window closes are held while a step runs. Story and free play share the level
 * entry points and branch on the mode flag.
 */
#include "orv/ho_game/GameScreen.h"

#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/base_game/SimpleMusicTheme.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/file_system/DataFileError.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CommonScenarioScreen.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/ho_game/IntroScreen.h"
#include "orv/ho_game/LoadingScreen.h"
#include "orv/ho_game/MainMenuScreen.h"
#include "orv/ho_game/NewSplashScreen.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/ho_game/TutorialPromtDialogScreen.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/RenderContext.h"
#include "orv/resource_manager/BaseResourceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourceGroupScope.h"
#include "orv/resource_manager/SegmentSizeResource.h"
#include "orv/sound_system/SoundResourceContext.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "platform/kernel/Kernel.h"
#include "platform/window/MessageBox.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/bind/bind.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(GameScreen)

struct GameScreen::LoaderEnd {
    // Guards the two flags below, which the loader thread writes and wait_until_saveable reads
    // from another thread.
    std::mutex lock;
    std::condition_variable ended_signal;
    bool ended = false;       // the loader has returned or raised: it writes no table any more
    bool ran_to_end = false;  // it returned
};

GameScreen::GameScreen(user_interface::UserInterfaceContext* context, float width, float height)
    : BaseGameScreen(context, "game screen") {
    set_size(width, height);
    if (context)
        context->cursor_manager()->set_cursor("default.cur");
}

GameScreen::~GameScreen() {
    // The loader's body uses this screen's members, so a thread still owned here must return
    // before they are destroyed.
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
        // Cleared before the call, so one held close is answered once.
        m_is_close_held = false;
        on_window_close();
    }
    BaseGameScreen::on_update(dt);
    if (!m_is_clock_running)
        return;
    // Free play counts up from 0 and the story counts down to its limit: with a dt of 0.5, 1800
    // seconds become 1799.5. A relaxed story game changes neither value, and while the clock is
    // stopped this point is not reached.
    if (m_is_freeplay_mode)
        m_elapsed_time += dt;
    else if (!m_is_relaxed_mode)
        m_timer -= dt;
}

// The pause follows the window's activation; messages with other codes change nothing here.
void GameScreen::on_command(const user_interface::Message& message) {
    if (message.code == user_interface::mt_deactivate)
        m_is_paused = true;
    else if (message.code == user_interface::mt_activate)
        m_is_paused = false;
}

void GameScreen::on_enter(base_game::BaseScreensManager* manager) {
    BaseGameScreen::on_enter(manager);
    // Queued instead of called, so start pushes its first screen when the actions run and not
    // inside the manager's own enter call.
    add_action(std::make_shared<base_game::CallbackAction>(boost::bind(&GameScreen::start, this)), 0.0f);
}

namespace {

// False when the progress could not be saved; the save has told the player which file and why.
bool save_profile() {
    const auto provider = base_game::profiles_manager_provider();
    return provider && base_game::save_profiles_manager(provider->profiles_manager());
}

void unload_group(const std::string& name) {
    resource_manager::resource_context_manager().unload_group(name);
}

// What a finished level's end still has to play, kept among the level states so that a saved game
// written mid-end stays readable by builds that do not know it: to them it is the state of a level
// that no chapter has, never read.
const GameScreen::LevelKey k_owed_end_key("", "owed_level_end");

// Whether `name` is a chapter of the game: the story's or the developer chapter.
bool is_game_chapter(const std::string& name) {
    return name == k_universal_chapter || std::any_of(chapter_rows().begin(), chapter_rows().end(),
                                                      [&name](const ChapterRow& row) { return row.name == name; });
}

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
        // Connected before the screen is pushed, because this callback is what leads from the
        // splash to the loading of the menus.
        m_splash_screen->finished_callback = boost::bind(&GameScreen::on_splash_finished, this);
        m_manager->push_screen(m_splash_screen, base_game::sat_slide, false);
        return;
    }
    // The splash's end starts the menu music; without a splash nothing else would.
    push_menu_theme();
    // Pushed, since there is no splash to replace; on_splash_finished passes false and lets the
    // loading screen take the splash's place.
    start_loading_step(boost::bind(&GameScreen::load_menus, this), true);
}

// Runs on the loader thread. The main menu and the intro are built and kept; the hand-off shows
// the intro, whose end leads to the main menu.
void GameScreen::load_menus() {
    run_loader_body("default", LoadingEnd::after_group_closes, [] {}, [this]() -> boost::function<void()> {
        m_main_menu = std::make_shared<MainMenuScreen>(context(), this);
        m_main_menu->set_bonus_visible(m_is_freeplay_mode_available);
        // These two are made and dropped at once: what their construction loads is loaded while
        // the "default" group is open and the loading screen is up, and the objects themselves are
        // not needed yet.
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

// Runs on the loader thread. The scene is built from the state stored for this screen, or from
// null on a first visit. The returned hand-off is on_level_loaded, or on_level_load_failed when
// build_scene raised; the second one gets the reason and a replacement screen.
void GameScreen::load_level_screen(std::shared_ptr<SimpleGameLevelScreen> level_screen) {
    run_loader_body(
        level_screen->level_name, LoadingEnd::before_group_closes,
        [] { std::srand(platform::kernel::GetTickCount()); },
        [this, level_screen]() -> boost::function<void()> {
            // The key pairs the level id with the name of one screen in it, so a level with two
            // screens keeps two separate states.
            const LevelKey key(level_screen->m_name, level_screen->level_name);
            const auto stored = m_progress_levels.find(key);
            const std::shared_ptr<base_game::Parameter> state =
                stored == m_progress_levels.end() ? nullptr : stored->second;
            if (!level_screen->scene_built) {
                // Marked before the build, and the mark is taken back in the handler below.
                // enter_level reads it to tell a screen it can show at once from one that has to
                // be loaded.
                level_screen->scene_built = true;
                // Damaged level data ends the level, not the game.
                try {
                    level_screen->build_scene(state);
                } catch (...) {
                    level_screen->scene_built = false;
                    // Read inside the handler, while the exception is still the current one.
                    std::string reason = resource_manager::describe_current_failure();
                    // The build has hung part of its scene on the screen already (controls, sounds,
                    // item patterns): built again, the level would have two. The next entry builds
                    // a fresh screen instead.
                    return boost::bind(&GameScreen::on_level_load_failed, this, level_screen,
                                       remake_level_screen(*level_screen), std::move(reason));
                }
            }
            // Reached after a good build only: a failed one has returned above, so save_game is
            // not given a half-built level to ask for its state.
            m_current_level = level_screen;
            if (stored == m_progress_levels.end()) {
                // A first visit stores the state at once, so the saved game knows the level.
                m_progress_levels[key] = level_screen->get_state();
                // The count is kept beside the state because a chapter loaded from a saved game
                // has unbuilt screens, which get this number through restore_chapter_progress.
                m_level_numbers[level_screen->m_name] = level_screen->items_left();
            }
            return boost::bind(&GameScreen::on_level_loaded, this, level_screen);
        });
}

void GameScreen::on_level_loaded(std::shared_ptr<SimpleGameLevelScreen> level_screen) {
    m_manager->switch_screen(level_screen, base_game::sat_slide, true);
    release_loader_thread();
}

// Makes a fresh, unbuilt screen of the same class and level id. The result is null when the level
// is not registered, the class name is empty, the given screen is not among the level's own, or
// the construction fails. A free-play screen gives null, as it is not put in m_level_screens.
std::shared_ptr<SimpleGameLevelScreen> GameScreen::remake_level_screen(const SimpleGameLevelScreen& failed) {
    const auto level = m_level_screens.find(failed.m_name);
    if (level == m_level_screens.end() || failed.class_name.empty() ||
        std::none_of(level->second.begin(), level->second.end(),
                     [&failed](const auto& screen) { return screen.get() == &failed; }))
        return nullptr;
    try {
        std::shared_ptr<SimpleGameLevelScreen> fresh =
            m_level_classes.construct(failed.class_name, context(), failed.m_name, this);
        // The saved count has to be carried over by hand: restore_chapter_progress set it on the
        // failed screen and does not run again for the new one.
        if (fresh)
            fresh->stored_items_left = failed.stored_items_left;
        return fresh;
    } catch (...) {
        // Made once already from the same data; the failure the player is told is the build's.
        return nullptr;
    }
}

void GameScreen::on_level_load_failed(std::shared_ptr<SimpleGameLevelScreen> level_screen,
                                      std::shared_ptr<SimpleGameLevelScreen> fresh, std::string reason) {
    release_loader_thread();
    // These cutscenes were queued for the end of the level, which this entry will not reach.
    m_pending_scenarios.clear();
    // The failed screen is never entered again: a level must not be played on a half-built scene.
    const auto level = m_level_screens.find(level_screen->m_name);
    if (level != m_level_screens.end()) {
        auto& screens = level->second;
        if (const auto failed = std::find(screens.begin(), screens.end(), level_screen);
            failed != screens.end()) {
            // Replaced in its own place, because enter_level plays the front screen and the order
            // must hold. Without a replacement the place is erased; if the list is then empty,
            // enter_level ignores the level.
            if (fresh)
                *failed = std::move(fresh);
            else
                screens.erase(failed);
        }
    }
    platform::window::MessageBoxA(
        nullptr, ("The level \"" + level_screen->level_name + "\" could not be loaded: " + reason).c_str(),
        "Exception", platform::window::MB_OK);
    // The progress stays as the last save left it; the player is back where the level was chosen.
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
    // The XML archive writes this name as a tag and checks it on reading, so it must match the one
    // in load_xml.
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

// Wipes what belongs to one player, beyond what a chapter change clears: the journal and its
// stored copy, the best times, the help flags and the access to free play.
void GameScreen::reset_progress() {
    clear_chapter_progress();
    m_current_chapter_name.clear();
    m_journal_entries.clear();
    m_active_journal_entry.clear();
    // Another player's (or a fresh) profile takes over: nothing of the former player's may be
    // saved into it. A player's own best times come back with their profile.
    m_stored_journal_entries.clear();
    m_stored_journal_entry.clear();
    m_level_timings.clear();
    m_need_help_screen = true;
    m_need_help_promt = true;
    m_is_freeplay_mode_available = false;
    if (m_main_menu)
        m_main_menu->set_bonus_visible(false);
}

// Drops the map, its level screens, their links and the stored states together, so that none of
// these tables is left speaking of another's chapter. The chapter name, the clock, the journal and
// the best times stay, because restarts and chapter changes go through here too.
void GameScreen::clear_chapter_progress() {
    m_pending_scenarios.clear();
    m_chapter_screen.reset();
    m_level_screens.clear();
    m_level_links.clear();
    m_complete_levels.clear();
    m_progress_levels.clear();
    m_level_numbers.clear();
}

// During a loading step the close is put off, as the loader may be changing the tables a save
// would write; on_update calls again once the step is over. While the quit dialog is up a further
// close is ignored, unless the session is ending.
void GameScreen::on_window_close() {
    if (m_is_loading) {
        m_is_close_held = true;
        return;
    }
    if (!m_is_quit_dialog_shown || m_is_session_ending)
        save_and_quit();
}

void GameScreen::on_session_end() {
    // Set before the call, which reads it. It stays set, so a close held by a loading step still
    // gets past an open quit dialog when it is repeated.
    m_is_session_ending = true;
    on_window_close();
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
    // The answer 1 saves and quits. Other answers just take the dialog's mark away, after which
    // window closes work again.
    if (answer == 1)
        save_and_quit();
    m_is_quit_dialog_shown = false;
}

void GameScreen::save_and_quit() {
    // The save stands before the hook, so the progress is written before anything the hook does to
    // end the program.
    save_game();
    if (m_quit_hook)
        m_quit_hook();
}

// Brings the tables up to date with the level being played and then writes the profile. Without a
// current level there is no board to store, and the tables are saved as they stand.
void GameScreen::save_game() {
    if (m_current_level && m_is_freeplay_mode) {
        // A free-play board is not kept across a close: its clock would start again from 0 on it.
        forget_level_states(m_current_level->m_name);
    } else if (m_current_level) {
        m_progress_levels[{m_current_level->m_name, m_current_level->level_name}] = m_current_level->get_state();
        m_level_numbers[m_current_level->m_name] = m_current_level->items_left();
    }
    save_profile();
}

// Asks the front screen, the one enter_level would play next. The result 0 can also mean that the
// level is unknown or has no screens left.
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

// A name not in the journal selects the first entry instead, and an empty journal leaves the
// active name as it was. With the entries "vesk" and "pellam", any third name makes "vesk" active.
void GameScreen::set_active_journal_entry(const std::string& name) {
    if (std::find(m_journal_entries.begin(), m_journal_entries.end(), name) != m_journal_entries.end())
        m_active_journal_entry = name;
    else if (!m_journal_entries.empty())
        m_active_journal_entry = m_journal_entries.front();
}

// Joins the two halves of a loading step. enter_freeplay_level calls the halves itself, because it
// has to open a resource group between them.
void GameScreen::start_loading_step(boost::function<void()> loader, bool push) {
    bring_in_loading_screen(push);
    start_loader_after_show(std::move(loader));
}

void GameScreen::bring_in_loading_screen(bool push) {
    // From here until release_loader_thread window closes are held, which includes the time before
    // the thread exists.
    m_is_loading = true;
    m_loading_screen = std::make_shared<LoadingScreen>(width(), height(), context());
    if (push)
        m_manager->push_screen(m_loading_screen, base_game::sat_slide, false);
    else
        m_manager->switch_screen(m_loading_screen, base_game::sat_slide, false);
}

void GameScreen::start_loader_after_show(boost::function<void()> loader) {
    // The thread is started by an action of the loading screen, not by this call. In the gap there
    // is a loading step without a thread, a case wait_until_saveable tests for.
    m_loading_screen->add_action_after_show(
        std::make_shared<base_game::CallbackAction>(boost::bind(&GameScreen::start_loader_thread, this, loader)),
        0.0f);
}

void GameScreen::start_loader_thread(boost::function<void()> loader) {
    // Detached and not joined, since a join would make the main thread wait for the old loader.
    if (m_loader_thread && m_loader_thread->joinable())
        m_loader_thread->detach();
    // A failure may not leave the thread (the process would end on the spot): it is raised again
    // on the main thread, in the next update, where the program's top level reports it.
    const auto end = std::make_shared<LoaderEnd>();
    // The member lets wait_until_saveable watch this loader. The thread holds its own share, so a
    // detached loader can still report its end after the member has moved on to a newer step.
    m_loader_end = end;
    m_loader_thread = std::make_shared<boost::thread>([this, loader = std::move(loader), end] {
        std::exception_ptr failure;
        try {
            loader();
        } catch (const std::exception& raised) {
            // The file is known on this thread only.
            const std::string& file = resource_manager::failed_resource_file();
            // With a file name known, the failure becomes one that carries the file and the
            // original text; otherwise the first exception is kept with its own type.
            failure = file.empty() ? std::current_exception()
                                   : std::make_exception_ptr(file_system::DataFileError(file, MessageFormat(raised.what())));
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued before the end is announced, so whoever is woken by the signal finds the failure
        // already waiting.
        if (failure)
            add_action(std::make_shared<base_game::CallbackAction>([failure] { std::rethrow_exception(failure); }), 0.0f);
        {
            // Both flags change under one lock: a waiter that sees the end also sees whether it
            // was a good one.
            const std::lock_guard lock(end->lock);
            end->ended = true;
            end->ran_to_end = !failure;
        }
        // Signalled with the lock already given back, so the woken thread can take it at once.
        end->ended_signal.notify_all();
    });
}

// The frame shared by the loaders here: prepare, open the resource group, build, close the group,
// queue the hand-off. What build returns is the part that must run on the main thread. The `end`
// argument decides whether the device's loading ends inside the group, after it, or not in this
// call.
void GameScreen::run_loader_body(const std::string& group, LoadingEnd end, const boost::function<void()>& prepare,
                                 const boost::function<boost::function<void()>()>& build) {
    graphics::GraphicsDevice& device = context()->render_context()->device();
    device.begin_loading("loading");
    // Must come before the group opens. load_chapter unloads the old chapter's group in it, and on
    // a restart that group has the same name as the one opened below, so a later unload would drop
    // the new resources.
    prepare();
    const std::shared_ptr<resource_manager::SegmentSizeResource> segment = resource_manager::get_segment_size(group);
    // The total that the loading screen's progress is measured against; a group without a size
    // resource gives 0.
    const auto expected = static_cast<uint32_t>(segment ? segment->size() : 0);
    boost::function<void()> hand_off;
    {
        // Weak: the resource manager keeps a closed group's progress function to the end of the
        // process, and a screen must not outlive the user-interface context it was made with.
        const std::weak_ptr<LoadingScreen> loading_screen = m_loading_screen;
        const resource_manager::ResourceGroupScope scope(group, [loading_screen, expected](int32_t loaded) {
            if (const auto screen = loading_screen.lock())
                screen->set_progress(static_cast<uint32_t>(loaded), expected);
        });
        hand_off = build();
        if (end == LoadingEnd::before_group_closes)
            device.end_loading();
    }
    // Queued only once the group is closed: the hand-off runs on the main thread, and whatever
    // it creates there (a cutscene, a map) must not be counted to this group.
    add_action(std::make_shared<base_game::CallbackAction>(std::move(hand_off)), 0.0f);
    if (end == LoadingEnd::after_group_closes)
        device.end_loading();
}

// Called by the hand-offs. The loader queues its hand-off before it has quite ended, so it is let
// go here instead of joined, and the main thread does not wait for its last steps. Clearing the
// flag lets a held window close through in the next update.
void GameScreen::release_loader_thread() {
    if (m_loader_thread && m_loader_thread->joinable())
        m_loader_thread->detach();
    m_loader_thread.reset();
    m_is_loading = false;
}

// Tells whether the tables may be saved now, waiting at most `bound` for a running loader. Without
// a loading step the answer is true at once. It is false when the loader has not started, when the
// time runs out, and when the loader failed.
bool GameScreen::wait_until_saveable(std::chrono::milliseconds bound) {
    if (!m_is_loading)
        return true;
    // Before its loader starts, a step's tables are what its caller left: often already cleared.
    if (!m_loader_thread || m_loader_thread->get_id() == boost::this_thread::get_id())
        return false;
    LoaderEnd& end = *m_loader_end;
    std::unique_lock lock(end.lock);
    // The condition is tested before the first wait and after each wake-up, so a loader that ended
    // earlier and a wake-up without a signal are both handled.
    if (!end.ended_signal.wait_for(lock, bound, [&end] { return end.ended; }))
        return false;
    // A loader that failed has ended, but it may have cleared the chapter's tables and not
    // rebuilt them: what the player had is in the last saved game.
    return end.ran_to_end;
}

void GameScreen::start_new_game(bool relaxed) {
    m_is_relaxed_mode = relaxed;
    m_is_freeplay_mode = false;
    m_need_help_screen = true;
    m_need_help_promt = true;
    // The journal must be ready before the loading step: load_chapter copies it as the one a
    // restart goes back to.
    start_new_journal();
    clear_chapter_progress();
    init_chapters();
    // An empty chapter list starts no load, and the player stays on the present screen.
    if (!m_chapters.empty())
        start_loading_step(boost::bind(&GameScreen::load_chapter, this, false), false);
}

// A map still in memory is simply shown again. Otherwise the chapter list is rebuilt, cut down to
// the saved chapter and loaded with the saved progress, unless the chapter is unknown or its time
// has run out.
void GameScreen::continue_game() {
    m_is_freeplay_mode = false;
    if (m_chapter_screen) {
        m_is_clock_running = true;
        m_manager->switch_screen(m_chapter_screen, base_game::sat_slide, false);
        return;
    }
    init_chapters();
    if (m_chapters.empty())
        return;
    // Copied because the next call empties the list when the saved chapter is not in it, and a
    // fresh start then needs the full list again.
    std::vector<ChapterDesc> chapters = m_chapters;
    skip_finished_chapters();
    if (m_chapters.empty()) {
        // A chapter of the other chapter set (the story's while the developer chapter is on, or
        // the other way round) is left as saved: playing here would write over it.
        if (is_game_chapter(m_current_chapter_name))
            return;
        // A saved chapter the game does not have: its progress means nothing here, so the story
        // starts again from the first chapter, as a new game does.
        m_chapters = std::move(chapters);
        clear_chapter_progress();
        start_new_journal();
        start_loading_step(boost::bind(&GameScreen::load_chapter, this, false), false);
        return;
    }
    // The mode is tested first because a relaxed game is loaded with its timer at 0; by the clock
    // alone it would be restarted at every continue.
    if (!m_is_relaxed_mode && m_timer <= 0.0f) {
        // Saved after the clock ran out (a close on the time-is-up dialog): the restart the
        // dialog would have led to.
        clear_chapter_progress();
        restart_chapter();
        return;
    }
    start_loading_step(boost::bind(&GameScreen::load_chapter, this, true), false);
}

void GameScreen::start_new_journal() {
    m_journal_entries.clear();
    m_active_journal_entry.clear();
    add_journal_entry("vesk");
    // Adding an entry also makes it the active one, so the journal starts with this second entry
    // selected.
    add_journal_entry("pellam");
}

// The list comes from the first source that applies: the chapter source set on this object, the
// developer chapter, or the story rows with their time limits. Earlier contents are dropped, so
// the result begins again with the first chapter.
void GameScreen::init_chapters() {
    m_chapters.clear();
    m_chapter_scenarios.clear();
    if (m_chapter_source) {
        m_chapters = m_chapter_source->chapters;
        m_chapter_scenarios = m_chapter_source->intros;
        return;
    }
    if (base_game::get_options_file("developer").get_bool_parameter("game.universal_chapter", false)->value) {
        m_chapters.emplace_back(boost::bind(&GameScreen::build_universal_chapter, this), k_universal_chapter,
                                k_universal_chapter_time_limit);
        return;
    }
    // Matched to the chapter rows by index, so the order counts. A sixth row would find no builder
    // here, and at() would raise std::out_of_range.
    const std::vector<void (GameScreen::*)()> builders = {&GameScreen::build_chapter_0, &GameScreen::build_chapter_1,
                                                          &GameScreen::build_chapter_2, &GameScreen::build_chapter_3,
                                                          &GameScreen::build_chapter_4};
    base_game::OptionsFile& options = base_game::get_options_file("game");
    for (std::size_t i = 0; i < chapter_rows().size(); ++i) {
        const ChapterRow& row = chapter_rows()[i];
        // The option is in minutes and the clock runs in seconds: the default 30 becomes 1800.
        const float minutes = options.get_float_parameter(row.timer_option, 30.0f)->value;
        m_chapters.emplace_back(boost::bind(builders.at(i), this), row.name, minutes * 60.0f);
    }
    // Just the intros are gathered here, keyed by chapter name; build_story_chapter collects the
    // cutscenes that belong to levels.
    for (const ScenarioRow& row : scenario_rows())
        if (row.place == ScenarioPlace::chapter_intro)
            m_chapter_scenarios[row.key] = row.scenario;
}

// Removes the chapters before the current one, which stays at the front: of A, B and C with B
// current, A goes. If the name is not found, the search ends at end() and the whole list goes,
// which continue_game takes as an unknown chapter.
void GameScreen::skip_finished_chapters() {
    const auto current = std::find_if(m_chapters.begin(), m_chapters.end(),
                                      [this](const ChapterDesc& chapter) { return chapter.name == m_current_chapter_name; });
    m_chapters.erase(m_chapters.begin(), current);
}

// Screens registered under one level id form a queue in the order of the calls, and the front one
// is played first.
void GameScreen::register_level_screen(const std::string& slot, std::shared_ptr<SimpleGameLevelScreen> screen,
                                       const std::string& level_id) {
    if (m_chapter_screen)
        m_chapter_screen->add_level_pin(level_id, slot);
    m_level_screens[level_id].push_back(std::move(screen));
    // Creates the level's list of prerequisites, or empties it. An empty list means free to open,
    // so links have to be added after the level's last registration.
    m_level_links[level_id].clear();
}

// Opens the levels whose prerequisites are gone. An opened level leaves m_level_links, so a later
// call does not open its pin a second time.
void GameScreen::open_available_levels() {
    for (auto level = m_level_links.begin(); level != m_level_links.end();) {
        if (!level->second.empty()) {
            ++level;
            continue;
        }
        // Copied because the erase on the next line destroys the key, while the pin is opened
        // after it.
        const std::string level_id = level->first;
        level = m_level_links.erase(level);
        if (m_chapter_screen)
            m_chapter_screen->open_level_pin(level_id);
    }
}

// Strikes the level from the lists of those waiting for it. If C waits for A and B, finishing A
// leaves B; finishing B leaves an empty list, and the next open_available_levels opens C.
void GameScreen::remove_prerequisite(const std::string& level_id) {
    for (auto& [level, prerequisites] : m_level_links) {
        const auto found = std::find(prerequisites.begin(), prerequisites.end(), level_id);
        if (found != prerequisites.end())
            prerequisites.erase(found);
    }
}

// Repeats the saved completions on newly built tables. Each finished screen is taken out of its
// level; once a level has no screens left, it goes from the table, stops holding others back and
// has its pin marked as done. A level with one of two screens finished stays, with the second at
// the front.
void GameScreen::restore_chapter_progress() {
    for (const auto& [level_id, screen_name] : m_complete_levels) {
        const auto level = m_level_screens.find(level_id);
        if (level == m_level_screens.end())
            continue;
        const std::string& done_name = screen_name;  // clang 14 cannot capture a structured binding
        std::erase_if(level->second, [&](const auto& screen) { return screen->level_name == done_name; });
        if (!level->second.empty())
            continue;
        m_level_screens.erase(level);
        remove_prerequisite(level_id);
        if (m_chapter_screen)
            m_chapter_screen->mark_level_pin_done(level_id, true);
    }
    for (const auto& [level_id, count] : m_level_numbers) {
        const auto level = m_level_screens.find(level_id);
        // There is one count for a level, and it belongs to the front screen, the one
        // level_items_left asks.
        if (level != m_level_screens.end() && !level->second.empty())
            level->second.front()->stored_items_left = static_cast<int32_t>(count);
    }
}

void GameScreen::enter_level(const std::string& level_id) {
    if (m_is_freeplay_mode) {
        enter_freeplay_level(level_id);
        return;
    }
    const auto level = m_level_screens.find(level_id);
    if (level == m_level_screens.end() || level->second.empty())
        return;
    const std::shared_ptr<SimpleGameLevelScreen> screen = level->second.front();
    // Only the last screen finishes the level and can open others, so the cutscenes for newly
    // opened levels are queued with that one.
    const bool is_last_screen = level->second.size() == 1;
    if (screen->scene_built) {
        // Entered again after the map button: the screen is the current level once more (a close
        // stores its progress) and frees the same opening cutscenes as a first entry.
        m_current_level = screen;
        if (is_last_screen)
            queue_opening_scenarios(level_id);
        m_manager->switch_screen(screen, base_game::sat_slide, true);
        return;
    }
    // Saved before the loading step, because afterwards the loader thread writes to the same
    // tables.
    save_profile();
    if (is_last_screen)
        queue_opening_scenarios(level_id);
    start_loading_step(boost::bind(&GameScreen::load_level_screen, this, screen), false);
}

// Finds the levels that finishing this one will open: those for which it is the single
// prerequisite left. With C waiting for A and B, entering A queues nothing while B is unfinished;
// entering B after A is done queues C. The old queue is cleared, so entering twice does not double
// it.
void GameScreen::queue_opening_scenarios(const std::string& level_id) {
    m_pending_scenarios.clear();
    for (const auto& [level, prerequisites] : m_level_links)
        if (prerequisites.size() == 1 && prerequisites.front() == level_id && m_opening_scenarios.count(level))
            m_pending_scenarios.push_back(level);
}

// Records one finished screen and saves. Its resources, state and count go, and the screen leaves
// its level. Links and pins of other levels are left to finish_level; if the game is closed in
// between, restore_chapter_progress reaches the same result from m_complete_levels.
void GameScreen::complete_level_screen(const std::string& level_id, const std::string& screen_name,
                                       bool played_to_end) {
    if (m_is_freeplay_mode) {
        forget_level_states(level_id);
        complete_freeplay_level_screen(screen_name);
        // Before the level's dialog shows: the time is worked out and saved now, so a close on
        // the dialog cannot lose a new best time.
        record_freeplay_time(level_id, played_to_end);
        save_profile();
        return;
    }
    unload_group(screen_name);
    m_current_level.reset();
    m_progress_levels.erase(LevelKey(level_id, screen_name));
    m_level_numbers.erase(level_id);
    m_complete_levels.emplace_back(level_id, screen_name);
    const auto level = m_level_screens.find(level_id);
    if (level != m_level_screens.end()) {
        auto& screens = level->second;
        const auto done = std::find_if(screens.begin(), screens.end(),
                                       [&](const auto& screen) { return screen->level_name == screen_name; });
        if (done != screens.end())
            screens.erase(done);
        if (screens.empty()) {
            if (m_chapter_screen)
                m_chapter_screen->mark_level_pin_done(level_id, false);
            // Saved with the level: a close before the level's end has played keeps its cutscenes.
            store_owed_scenarios(m_after_level_scenarios.count(level_id) ? level_id : std::string());
        }
    }
    save_profile();
}

// Rewrites the record of what a level's end still has to show: at most one "after_level" item and
// one "opening" item for each queued level. With nothing left the record is removed.
// on_chapter_continued reads the same item names, so both must change together.
void GameScreen::store_owed_scenarios(const std::string& after_level) {
    if (after_level.empty() && m_pending_scenarios.empty()) {
        m_progress_levels.erase(k_owed_end_key);
        return;
    }
    auto owed = std::make_shared<base_game::Parameter>("owed_level_end");
    if (!after_level.empty())
        owed->parameters().push_back(std::make_shared<base_game::Parameter>("after_level", after_level));
    for (const std::string& level_id : m_pending_scenarios)
        owed->parameters().push_back(std::make_shared<base_game::Parameter>("opening", level_id));
    m_progress_levels[k_owed_end_key] = std::move(owed);
}

void GameScreen::forget_level_states(const std::string& level_id) {
    // The id alone is compared, so the states of all the level's screens go.
    std::erase_if(m_progress_levels, [&level_id](const auto& entry) { return entry.first.first == level_id; });
    m_level_numbers.erase(level_id);
}

// Expects complete_level_screen to have removed the finished screen; otherwise the front screen
// would be the same one again. A story clock that has run out comes first and restarts the
// chapter. Next comes a further screen of the same level, and a level with none left opens others
// and plays its cutscenes.
void GameScreen::finish_level(const std::string& level_id, bool played_to_end) {
    if (m_is_freeplay_mode) {
        finish_freeplay_level(level_id, played_to_end);
        return;
    }
    if (!m_is_relaxed_mode && m_timer <= 0.0f) {
        restart_chapter();
        return;
    }
    m_current_level.reset();
    const auto level = m_level_screens.find(level_id);
    if (level != m_level_screens.end() && !level->second.empty()) {
        enter_level(level_id);
        return;
    }
    // The prerequisite has to go first, as open_available_levels looks for lists that are already
    // empty.
    remove_prerequisite(level_id);
    open_available_levels();
    play_level_end_scenarios(level_id);
}

// The cutscene after the level comes first, and its end callback goes on to the queued openings. A
// level without such a cutscene goes straight to the queue.
void GameScreen::play_level_end_scenarios(const std::string& level_id) {
    const auto after = m_after_level_scenarios.find(level_id);
    if (after == m_after_level_scenarios.end()) {
        play_pending_scenarios();
        return;
    }
    const auto& cursors = context()->cursor_manager();
    cursors->set_cursor("wait.ani");
    auto cutscene = std::make_shared<CommonScenarioScreen>(context(), after->second.layer, this, after->second,
                                                           boost::bind(&GameScreen::play_pending_scenarios, this));
    m_manager->switch_screen(std::move(cutscene), base_game::sat_fade, false);
    cursors->set_cursor("default.cur");
    // Makes sure a second finish does not play it again. The iterator `after` is invalid from here
    // on, so the record is used above this line.
    m_after_level_scenarios.erase(level_id);
    // The cutscene has added its journal entry: it is owed no more.
    store_owed_scenarios({});
}

// Shows one cutscene and gives itself as the callback for its end, so the queue is worked off one
// call at a time. With two queued, the third call finds none, removes the owed record and returns
// to the map.
void GameScreen::play_pending_scenarios() {
    if (m_pending_scenarios.empty()) {
        store_owed_scenarios({});
        if (m_chapter_screen)
            m_manager->switch_screen(m_chapter_screen, base_game::sat_slide, false);
        return;
    }
    const std::string level_id = m_pending_scenarios.front();
    const ScenarioDesc record = m_opening_scenarios[level_id];
    auto cutscene = std::make_shared<CommonScenarioScreen>(context(), record.layer, this, record,
                                                           boost::bind(&GameScreen::play_pending_scenarios, this));
    m_manager->switch_screen(std::move(cutscene), base_game::sat_fade, false);
    // Taken off the queue after the cutscene was made, so a failure in making it leaves the entry
    // in place. The shortened queue is then stored, and a save from now on owes only the rest.
    m_pending_scenarios.erase(m_pending_scenarios.begin());
    store_owed_scenarios({});
}

void GameScreen::return_to_chapter(SimpleGameLevelScreen* level_screen) {
    if (m_is_freeplay_mode) {
        // No time is stored: the level was left, not finished.
        complete_level_screen(level_screen->m_name, level_screen->level_name, false);
        m_manager->switch_screen(m_chapter_screen, base_game::sat_slide, false);
        return;
    }
    // The state is stored right below, so a later save_game has no level left to ask. The built
    // screen itself stays in m_level_screens, and enter_level can show it again without loading.
    m_current_level.reset();
    m_progress_levels[LevelKey(level_screen->m_name, level_screen->level_name)] = level_screen->get_state();
    m_level_numbers[level_screen->m_name] = level_screen->items_left();
    save_profile();
    m_manager->switch_screen(m_chapter_screen, base_game::sat_slide, false);
}

void GameScreen::restart_chapter() {
    if (m_chapters.empty())
        return;
    unload_group(m_chapters.front().name);
    // Back to the journal as it was when the chapter began, which load_chapter stored; entries
    // gained since then are lost with the progress.
    m_active_journal_entry = m_stored_journal_entry;
    m_journal_entries = m_stored_journal_entries;
    save_profile();
    start_loading_step(boost::bind(&GameScreen::load_chapter, this, false), false);
}

// The front of the list is the chapter just finished, and removing it puts the next one where
// load_chapter looks. After the last chapter free play is unlocked, the story's progress is
// cleared and the player returns to the menu.
void GameScreen::complete_chapter() {
    if (m_chapters.empty())
        return;
    unload_group(m_chapters.front().name);
    m_chapters.erase(m_chapters.begin());
    if (!m_chapters.empty()) {
        save_profile();
        start_loading_step(boost::bind(&GameScreen::load_chapter, this, false), false);
        return;
    }
    m_is_freeplay_mode_available = true;
    show_bonus_if_available();
    // This also drops the map, so return_to_main_menu below has nothing to save or unload and just
    // switches the screen.
    clear_chapter_progress();
    m_current_chapter_name.clear();
    save_profile();
    return_to_main_menu();
}

// Frees the map and the level screens but keeps the states, counts and completed levels, from
// which continue_game can rebuild the chapter.
void GameScreen::return_to_main_menu() {
    if (m_chapter_screen) {
        save_profile();
        unload_group(m_chapter_screen->m_name);
        // The second half of the key is the screen's name, which is also the name of the group
        // load_level_screen loaded it under.
        for (const auto& [key, state] : m_progress_levels)
            unload_group(key.second);
        m_pending_scenarios.clear();
        m_chapter_screen.reset();
        m_level_screens.clear();
        m_level_links.clear();
    }
    if (m_main_menu)
        m_manager->switch_screen(m_main_menu, base_game::sat_slide, false);
}

// Loads the chapter at the front of the list. With `continuing` false it starts from the
// beginning, with a new clock and the intro if there is one; with true the saved progress, clock
// and journal are kept.
void GameScreen::load_chapter(bool continuing) {
    if (m_chapters.empty())
        throw Exception(MessageFormat("a chapter was to be loaded, but the story has none left"));
    run_loader_body(
        m_chapters.front().name, LoadingEnd::before_group_closes,
        [this, continuing] {
            if (!continuing) {
                // Kept for restart_chapter. On a restart the journal was put back just before, so
                // the copy stays the same however often the chapter is tried.
                m_stored_journal_entry = m_active_journal_entry;
                m_stored_journal_entries = m_journal_entries;
            }
            // A map is still present on a restart and on moving to the next chapter, and then the
            // old progress must go. After the main menu or a fresh start of the program there is
            // none, and the saved tables survive for the restore below.
            if (m_chapter_screen) {
                // Copied first, because the clearing frees the screen that holds the name.
                const std::string old_chapter = m_chapter_screen->m_name;
                clear_chapter_progress();
                unload_group(old_chapter);
            }
            m_current_chapter_name = m_chapters.front().name;
        },
        [this, continuing]() -> boost::function<void()> {
            m_chapter_screen = std::make_shared<ChapterScreen>(context(), this, m_current_chapter_name);
            const ChapterDesc chapter = m_chapters.front();
            if (chapter.builder)
                chapter.builder();
            // The order is fixed: the builder registers screens and links, the restore takes the
            // finished ones out of them, and only then do empty lists show which levels are open.
            restore_chapter_progress();
            open_available_levels();
            if (continuing)
                return boost::bind(&GameScreen::on_chapter_continued, this);
            // A continued chapter has returned above and keeps its saved time. The 0 of a relaxed
            // game is not a run-out clock, which is why tests of the timer look at the mode first.
            m_timer = m_is_relaxed_mode ? 0.0f : chapter.time_limit;
            const auto intro = m_chapter_scenarios.find(m_current_chapter_name);
            if (intro == m_chapter_scenarios.end())
                return boost::bind(&GameScreen::on_chapter_loaded, this);
            // Made here, while the chapter's group is open, so what it loads belongs to the
            // chapter and is unloaded with it.
            auto cutscene = std::make_shared<CommonScenarioScreen>(context(), intro->second.layer, this, intro->second,
                                                                   boost::bind(&GameScreen::on_chapter_loaded, this));
            return boost::bind(&GameScreen::on_chapter_scenario_loaded, this, std::move(cutscene));
        });
}

void GameScreen::on_chapter_loaded() {
    release_loader_thread();
    m_manager->switch_screen(m_chapter_screen, base_game::sat_slide, false);
}

// Takes up a level's end that a close interrupted. Without a stored record, or with a null one,
// the map is shown directly.
void GameScreen::on_chapter_continued() {
    release_loader_thread();
    const auto owed = m_progress_levels.find(k_owed_end_key);
    if (owed == m_progress_levels.end() || !owed->second) {
        m_manager->switch_screen(m_chapter_screen, base_game::sat_slide, false);
        return;
    }
    std::string after_level;
    m_pending_scenarios.clear();
    // Turns the record back into the level whose cutscene is due and the queue of openings, in
    // their stored order. An "after_level" of A and an "opening" of C play A's cutscene and then
    // C's. Openings without a cutscene in the table are left out.
    for (const auto& item : owed->second->parameters()) {
        if (item->name() == "after_level")
            after_level = item->value();
        else if (item->name() == "opening" && m_opening_scenarios.count(item->value()))
            m_pending_scenarios.push_back(item->value());
    }
    play_level_end_scenarios(after_level);
}

void GameScreen::on_chapter_scenario_loaded(std::shared_ptr<CommonScenarioScreen> screen) {
    release_loader_thread();
    m_manager->switch_screen(std::move(screen), base_game::sat_slide, true);
}

void GameScreen::build_chapter_0() {
    build_story_chapter("chapter_0");
}

void GameScreen::build_chapter_1() {
    build_story_chapter("chapter_1");
}

void GameScreen::build_chapter_2() {
    build_story_chapter("chapter_2");
}

void GameScreen::build_chapter_3() {
    build_story_chapter("chapter_3");
}

void GameScreen::build_chapter_4() {
    build_story_chapter("chapter_4");
}

// Works in passes over the chapter's rows. Links come after the registrations, because
// register_level_screen empties a level's list each time and would wipe links set between two
// screens of one level.
void GameScreen::build_story_chapter(const std::string& chapter) {
    std::vector<const ChapterLevelRow*> levels;
    for (const ChapterLevelRow& row : chapter_level_rows())
        if (row.chapter == chapter)
            levels.push_back(&row);

    for (const ChapterLevelRow* level : levels) {
        for (const LevelScreenRow& screen : level->screens)
            register_level_screen(level->slot,
                                  m_level_classes.construct(screen.class_name, context(), level->level_id, this),
                                  level->level_id);
    }
    for (const ChapterLevelRow* level : levels) {
        // at() does not create a list: a level row without screens was not registered and raises
        // std::out_of_range here.
        auto& links = m_level_links.at(level->level_id);
        for (const std::string& prerequisite : level->prerequisites)
            links.push_back(prerequisite);
    }
    for (const ScenarioRow& row : scenario_rows()) {
        // The key of these rows is a level id, not a chapter name as for the intros, so a row
        // belongs here when one of the chapter's levels has that id.
        const bool of_this_chapter = std::any_of(levels.begin(), levels.end(),
                                                 [&row](const ChapterLevelRow* level) { return level->level_id == row.key; });
        if (!of_this_chapter)
            continue;
        if (row.place == ScenarioPlace::after_level)
            m_after_level_scenarios[row.key] = row.scenario;
        else if (row.place == ScenarioPlace::on_opening)
            m_opening_scenarios[row.key] = row.scenario;
    }
}

void GameScreen::build_universal_chapter() {
    // No links are added, so open_available_levels finds these levels free from the start.
    for (const UniversalLevelRow& level : universal_level_rows())
        register_level_screen("", m_level_classes.construct(level.screen.class_name, context(), level.level_id, this),
                              level.level_id);
}

// Makes a new screen at each call, and the name serves as its level id as well. An unknown name
// ends in throw_unreachable.
std::shared_ptr<SimpleGameLevelScreen> GameScreen::freeplay_level_by_name(const std::string& name) {
    for (const FreeplayLevelRow& level : freeplay_level_rows())
        if (level.name == name)
            return m_level_classes.construct(level.screen.class_name, context(), name, this);
    throw_unreachable("GameScreen", 1148, "SharedPtr<SimpleGameLevelScreen> GameScreen::freeplay_level_by_name");
}

void GameScreen::start_freeplay() {
    start_loading_step(boost::bind(&GameScreen::load_freeplay_chapter_0, this), false);
}

void GameScreen::load_freeplay_chapter_0() {
    load_freeplay_chapter(k_freeplay_chapter_0);
}

void GameScreen::load_freeplay_chapter_1() {
    load_freeplay_chapter(k_freeplay_chapter_1);
}

// Unlike a story chapter, a free-play map has no prerequisites, restored progress or clock to set:
// it gets a pin for each row that names it. The mode is set in the preparing step, before the map
// screen is made.
void GameScreen::load_freeplay_chapter(const std::string& map_name) {
    run_loader_body(
        map_name, LoadingEnd::never, [this] { m_is_freeplay_mode = true; },
        [this, map_name]() -> boost::function<void()> {
            m_chapter_screen = std::make_shared<ChapterScreen>(context(), this, map_name);
            for (const FreeplayLevelRow& level : freeplay_level_rows())
                if (level.map == map_name)
                    m_chapter_screen->add_level_pin(level.name, "");
            return boost::bind(&GameScreen::on_chapter_loaded, this);
        });
}

void GameScreen::switch_freeplay_chapter() {
    // Copied, because the name is still needed below and the screen that holds it is dropped at
    // the end.
    const std::string map_name = m_chapter_screen ? m_chapter_screen->m_name : std::string();
    unload_group(map_name);
    // The two maps take turns: the second leads back to the first, and the first leads on to the
    // second.
    const auto loader = map_name == k_freeplay_chapter_1 ? &GameScreen::load_freeplay_chapter_0
                                                         : &GameScreen::load_freeplay_chapter_1;
    start_loading_step(boost::bind(loader, this), false);
    m_chapter_screen.reset();
}


void GameScreen::enter_freeplay_level(const std::string& level_id) {
    m_elapsed_time = 0.0f;
    m_freeplay_finish = {};  // one a level left by its map button kept
    // Every entry is a whole play on a fresh board: a state a profile kept would give the clock,
    // started from 0, a head start.
    forget_level_states(level_id);
    bring_in_loading_screen(false);
    // What the level's construction loads is dropped with the level; the loading screen's own
    // pictures stay out of the group.
    const resource_manager::ResourceGroupScope scope("pre_level");
    // The screen is made now, as the argument is evaluated, while "pre_level" is still open. The
    // group closes when this method returns, and the loader later receives the finished object.
    start_loader_after_show(boost::bind(&GameScreen::load_level_screen, this, freeplay_level_by_name(level_id)));
}

// Two groups go: the one the loader filled under the screen's name, and the one that caught what
// the screen's construction loaded.
void GameScreen::complete_freeplay_level_screen(const std::string& screen_name) {
    unload_group(screen_name);
    unload_group("pre_level");
    // Left set, a window close on the map would store the finished level's state, and the
    // level's next entry would start finished.
    m_current_level.reset();
}

// The player's own best time in seconds, or else a target from the options, given in minutes. The
// default 5 means 300 seconds to beat.
float GameScreen::level_record_time(const std::string& level_id) const {
    const auto best = m_level_timings.find(level_id);
    if (best != m_level_timings.end())
        return best->second;
    return base_game::get_options_file("game").get_float_parameter("levels_record." + level_id, 5.0f)->value * 60.0f;
}

// The time must be shorter than the record: against 300 seconds, 299 is a new best and 300 is not.
// A level that was left early changes no best time. The finish is kept in either case for
// finish_freeplay_level to show.
void GameScreen::record_freeplay_time(const std::string& level_id, bool played_to_end) {
    const bool is_new_record = played_to_end && m_elapsed_time < level_record_time(level_id);
    if (is_new_record)
        m_level_timings[level_id] = m_elapsed_time;
    m_freeplay_finish = {level_id, m_elapsed_time, is_new_record};
}

void GameScreen::finish_freeplay_level(const std::string& level_id, bool played_to_end) {
    // complete_level_screen has normally recorded this level already, and then the ids match and
    // nothing is written twice. The branch serves a finish that comes without such a record.
    if (m_freeplay_finish.level_id != level_id) {
        record_freeplay_time(level_id, played_to_end);
        save_profile();
    }
    // Compared again now, the best time just set would no longer be beaten by its own time.
    const FreeplayFinish finish = std::exchange(m_freeplay_finish, {});
    m_chapter_screen->show_level_record(level_id, finish.time, finish.is_new_record);
    // Free play queues no cutscenes: straight back to the map.
    m_manager->switch_screen(m_chapter_screen, base_game::sat_slide, false);
}

}  // namespace orv::ho_game
