#pragma once
#include "orv/ho_game/SimpleGameLevelScreen.h"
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
class LayeredControls;
class MoveControlModifier;
}  // namespace orv::base_game
namespace orv::sound_system {
class BaseSound3D;
}

namespace orv::ho_game {

class HOLevelPanningControl;
class SoundSourcesContainer;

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
    // handlers play it (the chain of a level's multi-step puzzle).
    struct SceneAnimation {
        std::string key;        // the screen's animation name, e.g. "chain"
        std::string animation;  // the animation file
        std::vector<std::pair<std::string, std::string>> bindings;  // track name, layer name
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
        std::vector<SoundSourceSetup> sound_sources;
    };

    // " -t", " -s", "$", "@", "#", then `own`, then "post_effect", "particle_", "ticket -".
    static std::vector<std::string> usual_exclusions(const std::vector<std::string>& own = {});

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

    // The scene of a level, in this order: music, a "background plane" under the screen's scene,
    // the layers on it, decoration disabled, the looping particles, the resting scene animations,
    // the level's handlers, the item patterns, the placement in the view with the panning control,
    // the opening pan and the glide queued for when the screen is shown, the sound sources.
    // Returns the plane. Raises Exception when the layer file or a named animation is missing.
    std::shared_ptr<user_interface::BaseControl> build_level_scene(const HOSceneSetup& setup,
                                                                    const std::shared_ptr<base_game::Parameter>& state);

    // Keeps the scene's layers; every layer reacts only 5 pixels inside its outline from now on.
    void set_layers(std::shared_ptr<base_game::LayeredControls> scene_layers);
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
    // "error_<n>.ogg" for the whole part n of `error_level`, which then climbs by one, below 6.
    void play_error_sound();

    std::vector<std::string> include_patterns;    // when not empty, only these names are items
    std::vector<std::string> exclusion_patterns;  // names that are never items
    std::map<std::string, LevelHandler> ticket_handlers;  // by a fragment of ticket names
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
};

}  // namespace orv::ho_game
