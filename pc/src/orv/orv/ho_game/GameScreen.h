#pragma once
#include "orv/base_game/BaseGameScreen.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/ChapterDesc.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/ScenarioDesc.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/CheckedItems.h"

#include <boost/function.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace boost {
class thread;
}

namespace orv::ho_game {

class ChapterScreen;
class CommonScenarioScreen;
class IntroScreen;
class LoadingScreen;
class MainMenuScreen;
class NewSplashScreen;
class SimpleGameLevelScreen;

// The game's flow controller and the holder of the saved game: the bottom screen of the screens
// manager for the whole run. It draws nothing; it holds the screens of the game flow and their
// loader thread, the current profile's story state (chapters, level screens and their saved
// states, journal, chapter clock, free-play best times) and the application's quit and
// full-screen hooks. Menus, maps, cutscenes, dialogs and levels get a pointer to it and read or
// write its public members directly. Main thread only, except where a loader body says otherwise.
class GameScreen : public base_game::BaseGameScreen {
    ORV_TYPE_ID_DECLARE()

public:
    using LevelKey = std::pair<std::string, std::string>;  // level id, screen name

    // `width` and `height` are those of the scaled root control (the design area). Shows the
    // default cursor.
    GameScreen(user_interface::UserInterfaceContext* context, float width, float height);
    // Joins a running loader thread first: it writes members of this screen.
    ~GameScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // The base's update, then the clock: while it runs, free play counts `m_elapsed_time` up
    // whatever the mode; a timed story counts `m_timer` down, past zero too (the map and the
    // levels react to a time-out, not the clock).
    void on_update(float dt) override;
    // Window deactivation sets `m_is_paused`, activation clears it.
    void on_command(const user_interface::Message& message) override;
    // Queues `start` for the first update, after the application has finished its start-up.
    void on_enter(base_game::BaseScreensManager* manager) override;

    void save_xml(boost::archive::xml_oarchive& archive) const override;
    void save_binary(boost::archive::binary_oarchive& archive) const override;
    void save_text(boost::archive::text_oarchive& archive) const override;
    // A load replaces the saved members only once the whole saved game has been read: a damaged
    // archive raises and leaves the screen as it was.
    void load_xml(boost::archive::xml_iarchive& archive) override;
    void load_binary(resource_manager::BinaryInputArchive& archive) override;
    void load_text(boost::archive::text_iarchive& archive) override;
    // Forgets the current profile's progress, its best times and the journal's chapter-start
    // copies included, before another profile (or a fresh one) is made current. The clock and
    // the mode stay: a loaded profile overwrites them.
    void reset_progress() override;

    // The road to the main menu: the splash when "game.need_splash" of the options "config" is
    // set (the default), else the menu music and a loading step for the menus, pushed.
    void start();

    // The window's close request: saves and quits, unless the quit dialog is open. Either way
    // a loading step is let finish first.
    void on_window_close();
    // The system asks the program to end (a logout, a closed terminal, SIGTERM): as a close, but
    // whatever dialog is open, the quit question included.
    void on_session_end();
    // Opens the quit dialog over the current screen.
    void show_quit_dialog();
    // The quit dialog's answer: 1 (yes) saves and quits; every answer closes the dialog.
    void on_quit_dialog_answer(int32_t answer);
    // Stores the state and items-left count of the level being played (in free play its states
    // are dropped instead), saves the profile (and with it the saved game), then calls the quit
    // hook.
    void save_and_quit();
    // What `save_and_quit` saves, without quitting.
    void save_game();
    // The items left in the first unfinished screen of `level_id`; 0 when none is left.
    uint32_t level_items_left(const std::string& level_id) const;

    // Appends `name` (also when the journal has it already) and makes it the active entry.
    void add_journal_entry(const std::string& name);
    // Makes `name` the active entry when the journal has it, else the journal's first entry.
    void set_active_journal_entry(const std::string& name);

    // How a loader body ends its frame: the device's `end_loading` before its resource group
    // closes (chapter, level), after it (menus) or not at all (free-play maps).
    enum class LoadingEnd { before_group_closes, after_group_closes, never };

    // A loading step (main thread): a new loading screen of this screen's size, pushed or
    // switched in with a slide, and `loader` started on its own thread once that screen is fully
    // shown. Until the step's hand-off has released the thread, a window close is held.
    void start_loading_step(boost::function<void()> loader, bool push);
    // The loading step's two halves: a new loading screen brought in, and `loader` started on its
    // thread once that screen is fully shown.
    void bring_in_loading_screen(bool push);
    void start_loader_after_show(boost::function<void()> loader);
    // Starts `loader` on a new thread held in `m_loader_thread`. A thread still held there is
    // detached, never destroyed joinable.
    void start_loader_thread(boost::function<void()> loader);
    // The frame of every loader body (loader thread): `begin_loading`, `prepare`, the segment size
    // of `group`, the group open with its progress shown on the loading screen, `build`, the
    // group closed, then the hand-off `build` returns queued on this screen for the main thread,
    // with `end_loading` placed as `end` says.
    void run_loader_body(const std::string& group, LoadingEnd end, const boost::function<void()>& prepare,
                         const boost::function<boost::function<void()>()>& build);
    // Every hand-off's first or last step (main thread): drops the finished loader's handle
    // without joining (it is only closing its frame) and ends the loading step.
    void release_loader_thread();
    // Whether the saved game may be written now: true outside a loading step, and once the step's
    // loader has run to its end, waited for up to `bound` while it still runs. False while the
    // step's loading screen is still coming in (its caller may have cleared the tables the loader
    // is to rebuild), after a loader that failed (it stopped partway through rebuilding them),
    // past the bound, and when asked on the loader thread itself (a lost display may be met there).
    bool wait_until_saveable(std::chrono::milliseconds bound);

    // The menus' loader body (loader thread, group "default"): the main menu, the help screen and
    // the tutorial prompt (built and dropped, so their resources are cached in the group), and
    // the intro; hands off `on_menus_loaded`.
    void load_menus();
    // Hand-off of `load_menus`: releases the thread and switches to the intro.
    void on_menus_loaded();
    // A level screen's loader body (loader thread, the level name's group): seeds `rand`, builds
    // the scene once (from the stored state, or from none and then storing the first state) and
    // makes the screen the current level; hands off `on_level_loaded`.
    void load_level_screen(std::shared_ptr<SimpleGameLevelScreen> level_screen);
    // Hand-off of `load_level_screen`: switches the level in, then releases the thread.
    void on_level_loaded(std::shared_ptr<SimpleGameLevelScreen> level_screen);
    // Hand-off of `load_level_screen` when the level's data could not be read: `fresh` takes the
    // failed screen's place in its level (without one the level loses that screen until its
    // chapter is loaded again), the player is told `reason`, the thread is released and the map
    // comes back; the level is not entered.
    void on_level_load_failed(std::shared_ptr<SimpleGameLevelScreen> level_screen,
                              std::shared_ptr<SimpleGameLevelScreen> fresh, std::string reason);
    // For `load_level_screen` after a failed build (loader thread): a new screen of the failed
    // one's class, with the items-left count the chapter gave it. Empty for a screen of no level
    // (free play makes a new one at every entry) and for one the level factory did not make or
    // cannot make again.
    std::shared_ptr<SimpleGameLevelScreen> remake_level_screen(const SimpleGameLevelScreen& failed);
    // The splash has shown its last logo: the menu music, then a loading step for the menus.
    void on_splash_finished();
    // The intro has ended: switches to the main menu.
    void on_intro_finished();

    // The story flow. Main thread, except where `load_chapter` runs them on the loader thread
    // (`clear_chapter_progress`, `restore_chapter_progress`, `open_available_levels`, and the
    // chapter builders' `register_level_screen`).

    // A new story from the first chapter: the mode, a fresh journal ("vesk", then "pellam"), the
    // help offers again, the chapter list, and a loading step that starts the first chapter anew.
    void start_new_game(bool relaxed);
    // Back to the chapter in progress: its map when it is still alive, else a loading step that
    // rebuilds the saved chapter from the saved tables (no intro, clock and journal kept) and
    // hands off `on_chapter_continued`. A timed chapter whose clock has run out restarts instead,
    // as its time-out would have. A saved chapter of the other chapter set (the story's while the
    // developer chapter is on, or the other way round) is left alone and the menu stays; a saved
    // chapter the game does not have starts the first chapter anew with a new game's journal;
    // with no chapter at all nothing happens and the menu stays.
    void continue_game();
    // A new game's journal: "vesk", then "pellam", the active one.
    void start_new_journal();
    // The chapter list (main thread), from `m_chapter_source` when it is set; else the developer
    // chapter alone when "game.universal_chapter" of the options "developer" is on, or the five
    // story chapters, each clock read in minutes from its option of the options "game" (absent
    // keys are created with 30), and the chapters' opening cutscenes.
    void init_chapters();
    // Drops the chapters before the one named `m_current_chapter_name`; none is left when the
    // list does not have it.
    void skip_finished_chapters();
    // A chapter builder's registration of one level screen, in play order: the level's pin on the
    // map (once per level), the screen appended to the level, and the level locked with an empty
    // prerequisite list, which the builder then fills.
    void register_level_screen(const std::string& slot, std::shared_ptr<SimpleGameLevelScreen> screen,
                               const std::string& level_id);
    // Opens, in level-id order, every locked level whose prerequisites are all finished.
    void open_available_levels();
    // `level_id` is finished: one occurrence of it leaves every prerequisite list.
    void remove_prerequisite(const std::string& level_id);
    // After the chapter's builder, on a rebuilt chapter: finished screens leave their levels, a
    // level left without screens is finished at once (pin done, dependants freed), and started
    // levels show their saved items-left counts.
    void restore_chapter_progress();
    // Plays the level's next screen: straight back into a screen that is already built, else a
    // loading step that builds it (the profile saved first). Entering the level's last screen
    // queues the opening cutscenes it would free. A level without screens left is ignored.
    void enter_level(const std::string& level_id);
    // Replaces `m_pending_scenarios` with the levels that wait only for `level_id` and have an
    // opening cutscene, in level-id order.
    void queue_opening_scenarios(const std::string& level_id);
    // A level screen is done (finished, skipped or out of time): its group unloaded, its saved
    // state and count dropped, the screen recorded as finished and taken from its level (the pin
    // animated to done when it was the last, and the cutscenes its end owes stored), and the
    // profile saved. In free play the level's stored states go, and its time is compared with
    // the record at once (a level not `played_to_end` is never one): a new best time is in the
    // saved profile before the level's dialog shows, as a story level's owed cutscenes are, so a
    // close on that dialog keeps it.
    void complete_level_screen(const std::string& level_id, const std::string& screen_name,
                               bool played_to_end = true);
    // Stores in the saved tables what a finished level's end still has to play: the after-level
    // cutscene of `after_level` (none when empty), then the pending opening cutscenes. Nothing
    // owed drops the entry. Kept up to date as each cutscene starts, since it adds its journal
    // entry then: a close at any point of the end leaves a saved game that continues it.
    void store_owed_scenarios(const std::string& after_level);
    // Drops every stored state and the items-left count of `level_id`.
    void forget_level_states(const std::string& level_id);
    // The level screen's done action, after its dialog: a chapter out of time restarts; a level
    // with screens left goes on to the next one; else the level is finished, the levels it frees
    // open, and its after-level cutscene (shown once) or the pending opening cutscenes play
    // before the map. A free-play level that was skipped or given up (`played_to_end` false)
    // shows its time but sets no best time: it was not played to its end.
    void finish_level(const std::string& level_id, bool played_to_end = true);
    // The cutscenes of a level's end: the after-level one of `level_id` when it has one (shown
    // once), then the pending opening cutscenes, then the map.
    void play_level_end_scenarios(const std::string& level_id);
    // The level menu's map button: the screen's state and count are kept, the profile saved, and
    // the map shown; the built screen waits to be entered again.
    void return_to_chapter(SimpleGameLevelScreen* level_screen);
    // The chapter clock has run out: the chapter starts anew with the journal as it was at its
    // start.
    void restart_chapter();
    // Every level of the chapter is finished: the next chapter starts anew, or after the last one
    // free play opens and the main menu shows.
    void complete_chapter();
    // The map's main-menu button: the chapter's map, screens and groups go, its saved progress
    // stays for a later continue.
    void return_to_main_menu();
    // The next pending opening cutscene, or the map when none is left. Each cutscene ends here.
    void play_pending_scenarios();

    // Drops the current chapter's map, level screens, links, finished and started levels and
    // pending cutscenes. Chapters, cutscene tables, journal and chapter name stay.
    void clear_chapter_progress();

    // The chapter's loader body (loader thread, group: the first chapter's name). Started anew
    // (`continuing` false) it stores the journal as the chapter's start, sets the clock and hands
    // off through the chapter's intro when it has one; continued it keeps both. A map still alive
    // is cleared and its group unloaded first.
    void load_chapter(bool continuing);
    // Hand-off of `load_chapter`, and the end of a chapter intro: the chapter map.
    void on_chapter_loaded();
    // Hand-off of a continued `load_chapter`: the cutscenes that the saved game says a level's end
    // still owes, else the map.
    void on_chapter_continued();
    // Hand-off of `load_chapter` for a chapter with an intro: the intro, built on the loader thread.
    void on_chapter_scenario_loaded(std::shared_ptr<CommonScenarioScreen> screen);
    // The main menu's free-play button follows `m_is_freeplay_mode_available`, once the menu exists.
    void show_bonus_if_available();

    // The chapter builders (loader thread, once the chapter map exists): every level's screens
    // constructed and registered in play order, then the links, then the level cutscenes. Every
    // class the tables name must be in `m_level_classes`: a missing one raises Exception naming
    // the class, and the chapter does not load.
    void build_chapter_0();
    void build_chapter_1();
    void build_chapter_2();
    void build_chapter_3();
    void build_chapter_4();
    void build_story_chapter(const std::string& chapter);
    // The developer chapter: every level open at once, no links, no cutscenes.
    void build_universal_chapter();

    // A new screen for the free-play level `name` ("level1" to "level22"), with the name as its
    // level id. Any other name raises the game's unreachable-point Exception; a level whose class
    // is not in the game raises naming the class.
    std::shared_ptr<SimpleGameLevelScreen> freeplay_level_by_name(const std::string& name);
    // The main menu's bonus: a loading step for the first free-play map.
    void start_freeplay();
    // Free-play map loader bodies (loader thread): free play on, the map and its pins in the
    // map's group, handed off to `on_chapter_loaded`. The device's `end_loading` is not called.
    void load_freeplay_chapter_0();
    void load_freeplay_chapter_1();
    void load_freeplay_chapter(const std::string& map_name);
    // The free-play map's "more": unloads this map's group and loads the other map.
    void switch_freeplay_chapter();
    // Free play's side of the level operations. Entering builds a new screen every time, its
    // construction in the group "pre_level", from no stored state (one an older profile kept is
    // dropped), and counts the time from 0.
    void enter_freeplay_level(const std::string& level_id);
    // Drops the level's groups ("pre_level" and the screen's own) and forgets the current level.
    // Nothing is recorded.
    void complete_freeplay_level_screen(const std::string& screen_name);
    // The time to beat: the best time, else the option "levels_record.<level_id>" of the options
    // "game" in minutes (5 when absent).
    float level_record_time(const std::string& level_id) const;
    // A time strictly below the record becomes the best time, remembered in
    // `m_freeplay_finish` with the time. A level not `played_to_end` is never a record.
    void record_freeplay_time(const std::string& level_id, bool played_to_end);
    // After the level's dialog: the map shows the result its completion worked out, unchanged,
    // and comes back. Only a finish that no completion came before works the result out (and
    // saves it) here.
    void finish_freeplay_level(const std::string& level_id, bool played_to_end = true);

    template <class Archive>
    void save(Archive& archive, unsigned) const;
    template <class Archive>
    void load(Archive& archive, unsigned);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::shared_ptr<boost::thread> m_loader_thread;
    std::shared_ptr<LoadingScreen> m_loading_screen;
    std::shared_ptr<IntroScreen> m_intro_screen;
    std::shared_ptr<NewSplashScreen> m_splash_screen;
    std::shared_ptr<MainMenuScreen> m_main_menu;
    std::shared_ptr<ChapterScreen> m_chapter_screen;  // empty when no chapter is loaded
    // The unfinished screens of each level of the current chapter, in play order.
    std::map<std::string, std::vector<std::shared_ptr<SimpleGameLevelScreen>>> m_level_screens;
    // For each locked level, its prerequisites not finished yet.
    std::map<std::string, std::vector<std::string>> m_level_links;
    boost::function<void(bool)> m_fullscreen_hook;  // set by the application: full screen on or off
    boost::function<void()> m_quit_hook;            // set by the application: stop the program
    float m_timer = 0.0f;                           // seconds left on the chapter clock; may be negative
    float m_elapsed_time = 0.0f;                    // seconds in the current free-play level
    bool m_is_clock_running = false;
    std::string m_current_chapter_name;
    std::vector<LevelKey> m_complete_levels;  // in finishing order
    std::map<LevelKey, std::shared_ptr<base_game::Parameter>> m_progress_levels;
    std::map<std::string, ScenarioDesc> m_chapter_scenarios;      // by chapter name
    std::map<std::string, ScenarioDesc> m_after_level_scenarios;  // by level id
    std::map<std::string, ScenarioDesc> m_opening_scenarios;      // by level id
    std::vector<ChapterDesc> m_chapters;                          // still to play; the first is current
    std::vector<std::string> m_pending_scenarios;                 // level ids
    std::map<std::string, uint32_t> m_level_numbers;              // items left, by level id
    std::vector<std::string> m_journal_entries;                   // in the order gained
    std::vector<std::string> m_stored_journal_entries;            // as at the current chapter's start
    std::string m_active_journal_entry;
    std::string m_stored_journal_entry;
    bool m_is_quit_dialog_shown = false;
    bool m_is_paused = false;  // the window was deactivated and not activated since
    bool m_is_relaxed_mode = true;
    bool m_is_freeplay_mode_available = false;
    bool m_is_freeplay_mode = false;
    bool m_need_help_screen = true;
    bool m_need_help_promt = true;
    bool m_need_splash = true;
    std::map<std::string, float> m_level_timings;  // best free-play seconds, by free-play level id
    // The free-play level last completed and not yet finished: its time in seconds as it ended,
    // and whether that became its best time. The clock may move on under the level's dialog.
    struct FreeplayFinish {
        std::string level_id;  // empty when none is waiting
        float time = 0.0f;
        bool is_new_record = false;
    };
    FreeplayFinish m_freeplay_finish;
    std::shared_ptr<SimpleGameLevelScreen> m_current_level;
    // Chapters of the tests' own, in play order, with their intros by chapter name: when set,
    // `init_chapters` copies them in place of the content tables' chapters.
    struct ChapterSource {
        std::vector<ChapterDesc> chapters;
        std::map<std::string, ScenarioDesc> intros;
    };
    std::optional<ChapterSource> m_chapter_source;
    // The level screen classes the builders and free play construct; tests put their own here.
    LevelFactory m_level_classes = LevelFactory::game_levels();
    // From a loading step's start until its hand-off released the thread: the loader writes the
    // saved tables meanwhile, so a save then would write half-built state.
    bool m_is_loading = false;
    // How the loader of `m_loader_thread` ended, told by that thread. One a thread, so that a
    // released loader still closing its frame tells its own.
    struct LoaderEnd;
    std::shared_ptr<LoaderEnd> m_loader_end;
    bool m_is_close_held = false;  // a window close came during a loading step
    bool m_is_session_ending = false;  // the system asked the program to end
};

// The saved game, in this order: the screen part, then the members a profile keeps.
template <class Archive>
void GameScreen::save(Archive& archive, unsigned) const {
    using boost::serialization::make_nvp;
    archive << make_nvp("Base", boost::serialization::base_object<base_game::BaseGameScreen>(*this));
    archive << make_nvp("m_current_chapter_name", m_current_chapter_name);
    archive << make_nvp("m_progress_levels", m_progress_levels);
    archive << make_nvp("m_level_numbers", m_level_numbers);
    archive << make_nvp("m_complete_levels", m_complete_levels);
    archive << make_nvp("m_journal_entries", m_journal_entries);
    archive << make_nvp("m_active_journal_entry", m_active_journal_entry);
    archive << make_nvp("m_stored_journal_entry", m_stored_journal_entry);
    archive << make_nvp("m_stored_journal_entries", m_stored_journal_entries);
    archive << make_nvp("m_timer", m_timer);
    archive << make_nvp("m_is_relaxed_mode", m_is_relaxed_mode);
    archive << make_nvp("m_is_freeplay_mode_available", m_is_freeplay_mode_available);
    archive << make_nvp("m_level_timings", m_level_timings);
    archive << make_nvp("m_need_help_screen", m_need_help_screen);
    archive << make_nvp("m_need_help_promt", m_need_help_promt);
}

// Everything is read into locals first, so that a damaged saved game changes nothing; the
// profile then resets the progress and the untouched members keep their values.
template <class Archive>
void GameScreen::load(Archive& archive, unsigned) {
    using boost::serialization::make_nvp;
    std::string current_chapter_name;
    std::map<LevelKey, std::shared_ptr<base_game::Parameter>> progress_levels;
    std::map<std::string, uint32_t> level_numbers;
    std::vector<LevelKey> complete_levels;
    std::vector<std::string> journal_entries;
    std::string active_journal_entry;
    std::string stored_journal_entry;
    std::vector<std::string> stored_journal_entries;
    float timer = 0.0f;
    bool is_relaxed_mode = false;
    bool is_freeplay_mode_available = false;
    std::map<std::string, float> level_timings;
    bool need_help_screen = false;
    bool need_help_promt = false;

    archive >> make_nvp("Base", boost::serialization::base_object<base_game::BaseGameScreen>(*this));
    archive >> make_nvp("m_current_chapter_name", current_chapter_name);
    archive >> make_nvp("m_progress_levels", progress_levels);
    archive >> make_nvp("m_level_numbers", level_numbers);
    archive >> make_nvp("m_complete_levels", complete_levels);
    archive >> make_nvp("m_journal_entries", journal_entries);
    archive >> make_nvp("m_active_journal_entry", active_journal_entry);
    archive >> make_nvp("m_stored_journal_entry", stored_journal_entry);
    archive >> make_nvp("m_stored_journal_entries", stored_journal_entries);
    archive >> make_nvp("m_timer", timer);
    resource_manager::load_bool(archive, "m_is_relaxed_mode", is_relaxed_mode);
    resource_manager::load_bool(archive, "m_is_freeplay_mode_available", is_freeplay_mode_available);
    archive >> make_nvp("m_level_timings", level_timings);
    resource_manager::load_bool(archive, "m_need_help_screen", need_help_screen);
    resource_manager::load_bool(archive, "m_need_help_promt", need_help_promt);

    m_current_chapter_name = std::move(current_chapter_name);
    m_progress_levels = std::move(progress_levels);
    m_level_numbers = std::move(level_numbers);
    m_complete_levels = std::move(complete_levels);
    m_journal_entries = std::move(journal_entries);
    m_active_journal_entry = std::move(active_journal_entry);
    m_stored_journal_entry = std::move(stored_journal_entry);
    m_stored_journal_entries = std::move(stored_journal_entries);
    m_timer = timer;
    m_is_relaxed_mode = is_relaxed_mode;
    m_is_freeplay_mode_available = is_freeplay_mode_available;
    m_level_timings = std::move(level_timings);
    m_need_help_screen = need_help_screen;
    m_need_help_promt = need_help_promt;
    show_bonus_if_available();
}

}  // namespace orv::ho_game
