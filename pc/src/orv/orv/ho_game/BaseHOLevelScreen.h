#pragma once
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/ho_game/Stage.h"
#include "orv/ho_game/Ticket.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector2.h"
#include "orv/mathematics/Vector3.h"

#include <boost/function.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv::base_game {
class Animation;
class AnimationInstance;
class LayeredControls;
class MaskedControl;
class MoveControlModifier;
}  // namespace orv::base_game
namespace orv::sound_system {
class BaseSound3D;
}

namespace orv::ho_game {

class BaseItem;
class HOItem;
class HOLevelPanningControl;
class SoundSourcesContainer;

// The items-panel key of a scene control: its name cut at the first " -", without the spaces and
// digits that end it, so that "crow 1" and "crow 2" are two of one "crow".
std::string item_base_name(const std::string& name);
// `text` without the blanks and digits that end it ("crow 12" gives "crow"); empty when it has
// nothing else.
std::string without_trailing_number(std::string text);

// A wrong click's buzz: "error_<n>.ogg" for the whole part n of `error_level`, which then rises by
// one, to at most 5.999, so repeated wrong clicks sound ever lower.
void play_wrong_click_sound(float& error_level);

// The base of every hidden-object level: a scene built from a layer file, wider than the screen
// and panned by dragging, with ambient sound sources, wrong-click sounds and the names that give
// layers their roles. Concrete levels describe their scene in an `HOSceneSetup` and build it
// with `build_level_scene` from their own `build_scene`.
//
// The constructor and `build_scene` run on the loader thread before the screen is shown;
// everything else on the main thread.
class BaseHOLevelScreen : public SimpleGameLevelScreen {
    ORV_TYPE_ID_DECLARE()

public:
    using Point = mathematics::Vector2<float>;
    // A level callback; `restore` is true while a saved state is replayed (jump to the end state)
    // and false in play (animate).
    using LevelHandler = boost::function<void(bool restore)>;

    // The screen's view of the scene starts at this x; the view is the screen's width less this
    // and the items panel's margin on the right (211 in all).
    static constexpr float k_view_x = 195.0f;
    static constexpr float k_view_margin = 211.0f;

    // An animation the scene binds to its layers and rests at its first frame until the level's
    // handlers play it (the chain of a level's multi-step puzzle), or one the scene starts at once.
    struct SceneAnimation {
        std::string key;        // the screen's animation name, e.g. "chain"
        std::string animation;  // the animation file
        // Track name, layer name; bound after `bind_all_layers`, so a layer named here moves with
        // this track rather than with the one of its own name.
        std::vector<std::pair<std::string, std::string>> bindings;
        bool bind_all_layers = false;  // every layer to the track of its own name
        // Called with the instance when it reaches its end (a loop restarts it); none when empty.
        boost::function<void(base_game::AnimationInstance*)> on_finished;
        bool started = false;  // plays to its end from the start instead of resting
        // false: the level applies it itself once the tickets ride its controls.
        bool apply_at_build = true;
    };

    // One ambient sound source (see SoundSource).
    struct SoundSourceSetup {
        mathematics::Vector3<float> position;  // x: offset from the control's centre, or a scene x
        std::vector<std::string> sounds;       // missing sounds are left out
        std::string control;                   // empty: none
        float min_distance = 0, max_distance = 0;  // pixels
        float min_delay = 0, max_delay = 0;        // seconds
    };

    // Everything a level's scene is made of.
    struct HOSceneSetup {
        std::string music;       // the level's music file
        std::string layer_file;
        // A layer file laid beneath the scene, never items and never read again; empty for none.
        // Inside the plane it moves with the scene; else it lies under the plane in the screen's
        // own scene, where its controls take no clicks.
        std::string backdrop;
        bool backdrop_in_plane = false;
        // Layers whose names hold one of these stay drawn but take no clicks.
        std::vector<std::string> decoration_marks{"post_effect", "particle_", "$", "@"};
        std::string particles_animation;  // loops over the layers its tracks name; empty for none
        bool particles_track_copies = false;  // the animation adds copies of layers first
        std::vector<SceneAnimation> animations;
        std::map<std::string, LevelHandler> ticket_handlers;
        std::map<std::string, LevelHandler> stage_handlers;
        // Appended to `exclusion_patterns` (see `usual_exclusions`), or, for a level that picks
        // its items by name, to `include_patterns`.
        std::vector<std::string> exclusions;
        std::vector<std::string> inclusions;
        bool panning = true;        // the scene is placed in the view and pans
        Point first_pan{0, 0};      // the displacement of the opening pan, which also clamps
        std::optional<Point> glide_target;  // scene point the opening glide centres; default the far corner
        bool glide_after_items = false;     // the glide is queued after the items step, not before
        std::vector<SoundSourceSetup> sound_sources;
        // The items of a fresh start: how many to draw (-1: every candidate), and a later stage of
        // the layers whose names hold `extra_stage_pattern` (none when `extra_stage` is empty).
        int32_t story_count = 35;
        int32_t freeplay_count = 40;
        std::string extra_stage;
        std::string extra_stage_pattern;
        bool tickets = true;  // the layers' tickets are set up in a story play, hidden in free play
        // Free play plays the level as the story does: its own count, a saved state, the extra
        // stage and the tickets.
        bool freeplay_as_story = false;
        // Layers the level's own code reaches by name; checked once the layers are built.
        std::vector<std::string> required_layers;
    };

    // " -t", " -s", "$", "@", "#", then `own`, then "post_effect", "particle_", "ticket -".
    static std::vector<std::string> usual_exclusions(const std::vector<std::string>& own = {});
    // The source sounds "src/<stem>_0.ogg" to "src/<stem>_<count - 1>.ogg".
    static std::vector<std::string> numbered_sounds(const std::string& stem, int32_t count);
    // A radio's sounds: "src/radio_0.ogg" to "src/radio_2.ogg", then "src/radio_buzz_0.ogg" and
    // "src/radio_buzz_1.ogg".
    static std::vector<std::string> radio_sounds();

    // No default skip; hints on and their button shown. Loads the ticket help layer, the ticket
    // numbers' font and the camera picture with the level, keeping none of them.
    BaseHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                      const std::string& level_name, GameScreen* game_screen);
    // The panning hooks are cleared first: they call this screen.
    ~BaseHOLevelScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // The base; a pending wrong-click sound; the sound sources (also while not shown); then, while
    // shown, the scene's glide and the wrong-click level falling by 0.5 a second.
    void on_update(float dt) override;
    // The base, then the sound sources fade in over a second.
    void on_activate() override;
    // The base, then the sound sources fade out over a second, going on silent.
    void on_deactivate() override;

    // A new slot: the ticket stage begins. Empty here.
    virtual void on_tickets_start(bool restore);

    // The scene of a level, in this order: music, a "background plane" under the screen's scene
    // (after the backdrop), the layers on it, decoration disabled, the looping particles, the resting scene animations,
    // the level's handlers, the item patterns, the placement in the view with the panning control,
    // the opening pan and the glide queued for when the screen is shown, the sound sources, and
    // last the items and tickets (see `choose_items`). Returns the plane. Raises Exception when the layer file or a named animation is missing.
    std::shared_ptr<user_interface::BaseControl> build_level_scene(const HOSceneSetup& setup,
                                                                    const std::shared_ptr<base_game::Parameter>& state);

    // Keeps the scene's layers; every layer reacts only 5 pixels inside its outline from now on.
    void set_layers(std::shared_ptr<base_game::LayeredControls> scene_layers);
    // The scene layer named exactly `name`; raises Exception naming the level and the layer when
    // there is none.
    std::shared_ptr<base_game::MaskedControl> scene_control(const std::string& name) const;
    // The view over `scene_control` at `position` with `size`: the panning control, laid over
    // everything as the last child, and the sound sources heard from the scene's pan.
    void create_panning_control(const Point& position, const Point& size,
                                std::shared_ptr<user_interface::BaseControl> scene_control);
    // Moves the scene by `displacement`, kept inside the view, and ends the press's chance to be a
    // click once the cursor is more than 15 pixels from where the press began.
    void pan_scene(const Point& point, const Point& displacement);
    // A press on the view: stops a running glide; the press may become a click.
    void on_scene_press(const Point& point);
    // A release that is still a click asks for the wrong-click sound, which a find cancels.
    void on_scene_release(const Point& point);
    // Glides the scene so that `scene_point` (scene coordinates) comes to the view's centre, at
    // about 222 pixels a second. Nothing without a panning control.
    void pan_to(const Point& scene_point);
    // A source of the sounds that exist among `sounds`, tied to the layer `control_name` when
    // there is one. Nothing for a level without a panning control: it has no sound sources.
    void add_sound_source(const mathematics::Vector3<float>& position,
                          std::vector<std::shared_ptr<sound_system::BaseSound3D>> sounds,
                          const std::string& control_name, float min_distance, float max_distance, float min_delay,
                          float max_delay);
    // The scene animation `key` plays on from where it is to its end.
    void play_scene_animation(const std::string& key);
    // The scene animation `key` shows the pose of its marker `marker` at once and rests there.
    void show_scene_animation_at(const std::string& key, const std::string& marker);
    // A step of a level's puzzle on the scene animation `key`: in play it plays on to `marker`
    // (to its end when it has none); on restore it shows that marker's pose at once.
    void step_scene_animation(const std::string& key, const std::string& marker, bool restore);
    // The last step: in play on to the very end, whatever markers lie before; on restore the pose
    // of "default_end" at once.
    void finish_scene_animation(const std::string& key, bool restore);
    // "error_<n>.ogg" for the whole part n of `error_level`, which then climbs by one, below 6.
    void play_error_sound();
    // A wrong-click sound at the next update; the click of a scene cover in levels that do not pan.
    void request_error_sound();

    // Saved state (BaseHOLevelScreenState.cpp).

    // Reads the stages with the objects left in them, the found objects, the tickets with what
    // they require and which are checked, and the object under the camera picture. Sections and
    // entries that are missing read as empty; names no layer bears are skipped.
    void load_state(const std::shared_ptr<base_game::Parameter>& state) override;
    // The base's keys, then "layers", "done_items", "done_tickets", "tickets", "tickets_deps",
    // "checked_tickets" and "hinted_item".
    std::shared_ptr<base_game::Parameter> save_state() const override;

    // Hints and the camera picture (BaseHOLevelScreenHints.cpp).

    // While no camera picture is up: in the ticket stage a ticket the player may check is checked;
    // else an object of the current stage whose entry is shown and that no animation is moving gets
    // the picture; else, when no entry of the stage is shown, a tool whose entry is shown is found
    // outright. False when none of them is there.
    bool show_hint() override;
    // Glides to the layer `name` and lays the tilted picture "kodak_picture" over it with the
    // object lifted onto it, until a click on either plays it out and finds the object. Hints are
    // off meanwhile.
    void show_camera_picture(const std::string& name);
    // The picture has arrived: it loops between "idle" and "idle_end" from now on.
    void on_picture_idle(base_game::AnimationInstance* instance);
    // A click on the picture or its object: the picture plays out and hides, the object is found.
    void on_picture_clicked(user_interface::BaseControl* item, base_game::AnimationInstance* instance,
                            user_interface::BaseControl* picture_back);
    // True while a playing animation of the screen sets `control`'s place.
    bool moved_by_an_animation(const std::shared_ptr<user_interface::BaseControl>& control) const;
    // Finds `control` as a click would, then glides to it.
    void hint_dependency_item(user_interface::BaseControl* control);
    // Checks a ticket whose prerequisites are all checked, drawn at random; false when there is none.
    bool hint_ticket();

    // Finding items (BaseHOLevelScreenItems.cpp).

    // The last step of the scene: in free play `freeplay_count` items and the tickets hidden
    // (unless `freeplay_as_story`); with a saved state `load_state`; else the story's items (every
    // candidate with the developer option "developer.full_levels"), the extra stage and the
    // tickets. A restored level keeps the tickets' visibility its state gave them.
    void choose_items(const HOSceneSetup& setup, const std::shared_ptr<base_game::Parameter>& state);
    // Not a shadow twin, and: one of `include_patterns` when there are any, else none of
    // `exclusion_patterns`.
    bool is_item_candidate(const std::string& name) const;
    // The first stage, "default", of a fresh start: `count` visible candidates drawn at random,
    // each with the other candidates of its base name (which may overshoot the count), or every
    // one when `count` is negative, which also widens every layer's hit area by 5 pixels. Stops
    // with all there is when the layers offer fewer.
    void select_items(int32_t count);
    void add_stage(const std::string& name);
    // Makes `control` findable in the newest stage: in the panel and clickable at once in the first stage,
    // disabled until its stage begins in a later one. Its shadow twin is never clickable. Raises
    // Exception without a stage.
    void register_scene_item(const std::shared_ptr<user_interface::BaseControl>& control);
    // The click of a findable object. Only a click that is still one, on an object the panel asks
    // for now, finds it: the object fades away with its twin, or uncovers the ticket waiting on it.
    void on_item_clicked(user_interface::BaseControl* control);
    // With nothing left in the panel: finishes the current stage (its handler first) and fills the
    // panel from the next; after the last, the ticket stage or the level's end.
    void check_progress(bool restore);

    // Tickets (BaseHOLevelScreenTickets.cpp).

    // A story's fresh start: every "ticket -<id>[ -<required id>...] [<object>]" layer lies hidden
    // on its object; an object whose name holds " -t" becomes a findable tool of its own.
    void setup_tickets();
    void hide_tickets();
    // Hides `ticket_control`, lays it on `dependency` without moving it on the screen and gives it
    // its "ticket" animation at the first frame.
    std::shared_ptr<Ticket> create_ticket(const std::shared_ptr<user_interface::BaseControl>& ticket_control,
                                          const std::shared_ptr<user_interface::BaseControl>& dependency);
    void register_ticket(const std::string& dependency, const std::shared_ptr<Ticket>& ticket, bool revealed);
    // Ids that name no ticket of the level are left out.
    void link_ticket_prerequisites();
    // Shows the ticket on `dependency` and plays its animation on to the end; nothing without one.
    void reveal_ticket(const std::string& dependency);
    std::string ticket_control_name(const std::string& dependency) const;
    // The click of a ticket in the ticket stage: with its prerequisites checked, marks it, runs the
    // handlers whose keys its name holds, numbers it and ends the level after the last one.
    void check_ticket(Ticket* ticket);
    // Stamps the next number on the ticket, which takes no more clicks, and counts it found.
    void number_ticket(Ticket* ticket);

    std::vector<std::string> include_patterns;    // when not empty, only these names are items
    std::vector<std::string> exclusion_patterns;  // names that are never items
    std::map<std::string, LevelHandler> ticket_handlers;  // by a fragment of ticket names
    std::vector<Stage> stages;  // the first is the current one
    std::map<std::string, std::shared_ptr<Ticket>> tickets;  // by dependency name
    std::vector<std::string> revealed_tickets;
    std::vector<std::string> checked_tickets;     // dependency names, in checking order
    std::vector<std::string> found_items;         // scene controls, in finding order
    bool click_pending = true;       // the current press may still count as a click
    bool hints_available = true;     // false while the camera picture is shown
    int32_t ticket_number = 0;       // given to the last checked ticket
    bool error_sound_pending = false;  // a wrong-click sound at the next update
    std::string hinted_item;
    bool panel_visible = true;       // false: new panel entries are hidden, any entry matches a click
    float completion_delay = 1.0f;   // seconds from the last find to the level's end
    std::shared_ptr<base_game::MoveControlModifier> pan_glide;
    std::shared_ptr<HOLevelPanningControl> panning_control;  // empty for a level that does not pan
    std::shared_ptr<user_interface::BaseControl> scene;      // the control panning moves
    Point press_origin{0, 0};  // cursor point of the current press, in the view
    std::shared_ptr<base_game::LayeredControls> layers;
    std::shared_ptr<SoundSourcesContainer> sound_sources;  // with the panning control
    float error_level = 0.0f;  // wrong clicks lately: up by one each, down by 0.5 a second
    std::map<std::string, LevelHandler> stage_handlers;  // by stage name

private:
    // Every ticket clickable and shown (but the one on "particle_statue"), counted by a hidden
    // "ticket" entry under the tickets' help panel; the view glides to the first one.
    void begin_ticket_stage(bool restore);
    // Hints off now, the level's end after `completion_delay`, counted from when the level is
    // shown when `after_show` (a restore: the end must not come while the level slides in).
    void complete_after_delay(bool after_show = false);
    // A new panel entry for the item `base_name`, looking through the panning view; hidden with the
    // panel when `follow_panel` and `panel_visible` is off.
    std::shared_ptr<HOItem> add_panel_entry(const std::string& base_name, bool follow_panel);
    // One more instance of `entry` to find: `control`.
    void count_instance(BaseItem& entry, user_interface::BaseControl& control);
    // A found object fades with `animation` ("item_check", "shadow_check") on its colours alone,
    // so it keeps its place, and disappears when the fade ends.
    void give_check_animation(const std::shared_ptr<base_game::MaskedControl>& control, const std::string& animation);
    // The animation `name`; Exception naming it when the data has none.
    std::shared_ptr<base_game::Animation> level_animation(const std::string& name) const;
    // Every ticket handler whose key the ticket's control name holds, in key order.
    void run_ticket_handlers(const Ticket& ticket, bool restore);
    // Glides the scene so that the middle of `control` comes to the view's centre.
    void pan_to_centre_of(const user_interface::BaseControl& control);
    // Once the level is shown, the scene glides to the setup's target (by default its far corner).
    void queue_opening_glide(const HOSceneSetup& setup);
};

}  // namespace orv::ho_game
