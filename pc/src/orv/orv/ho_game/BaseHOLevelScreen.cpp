/*
 * Builds a hidden-object scene from a setup description and runs its panning, scene animations,
 * ambient sounds and wrong-click sounds. `build_level_scene` loads the layers first, since the
 * animations, the view and the sound sources all look controls up in them, and leaves the choice
 * of items to the end. In play the panning control reports presses, drags and releases: a drag
 * moves the scene within the view, and a release that still counts as a click asks for an error
 * sound. `on_update` plays that sound, advances the glide and lets the error level fall.
 */
#include "orv/ho_game/BaseHOLevelScreen.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MoveControlModifier.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/SoundSource.h"
#include "orv/ho_game/SoundSourcesContainer.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <algorithm>
#include <cmath>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(BaseHOLevelScreen)

namespace {

constexpr int32_t k_layer_hit_margin = -5;
constexpr float k_click_radius_squared = 225.0f;  // 15 pixels
// Glides run at one speed whatever their length: 400 pixels take 1.8 seconds.
constexpr float k_glide_seconds_per_pixel = 0.0045f;
constexpr float k_no_glide_squared = 0.0001f;
constexpr float k_error_level_fall = 0.5f;  // per second
// Just below 6, so that the level cut to an integer never exceeds 5.
constexpr float k_error_level_top = 5.999f;
constexpr uint32_t k_ticket_number_font_flags = 2;

// An empty list matches no name, but an empty fragment matches every name.
bool holds_any(const std::string& name, const std::vector<std::string>& fragments) {
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](const std::string& fragment) { return name.find(fragment) != std::string::npos; });
}

BaseHOLevelScreen::Point position_of(const user_interface::BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

// A scene position along one axis kept so that the scene covers the view. The lower bound is
// tested first: a scene smaller than the view sticks to the view's far side.
float clamp_into_view(float position, float view_start, float view_size, float scene_size) {
    // With the view at 100, 800 wide, and a scene 1200 wide, `low` is 100 + 800 - 1200 = -300. The
    // scene may then lie from -300, where the right edges meet, to 100, where the left edges meet.
    const float low = view_start + view_size - scene_size;
    if (position < low)
        return low;
    return position > view_start ? view_start : position;
}

std::shared_ptr<base_game::Animation> scene_animation(const std::string& name, const std::string& level) {
    std::shared_ptr<base_game::Animation> animation = base_game::get_animation(name);
    if (!animation)
        throw Exception(MessageFormat("the animation \"{0}\" of the level \"{1}\" is missing", name, level));
    return animation;
}

}  // namespace

std::vector<std::string> BaseHOLevelScreen::usual_exclusions(const std::vector<std::string>& own) {
    std::vector<std::string> patterns = {" -t", " -s", "$", "@", "#"};
    patterns.insert(patterns.end(), own.begin(), own.end());
    patterns.insert(patterns.end(), {"post_effect", "particle_", "ticket -"});
    return patterns;
}

BaseHOLevelScreen::BaseHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                     const std::string& level_name, GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, level_name, game_screen, 0.0f) {
    set_hint_enabled(true);
    set_hint_button_enabled(true);
    // Loaded here, on the loader thread, so that the ticket stage and the camera picture do not
    // stall a frame of play when they first appear.
    preload_help_layer("help_tickets");
    // Neither this control nor the layers below are kept; they are built only for the loading that
    // building them does.
    std::make_shared<user_interface::TrueTypeTextControl>(context, "ticket_number", "impact", 24,
                                                          k_ticket_number_font_flags);
    std::make_shared<base_game::LayeredControls>(context, nullptr, base_game::get_level_desc("kodak_picture"));
}

BaseHOLevelScreen::~BaseHOLevelScreen() {
    // The three callbacks capture `this`, and the control is also held as a child, so it can
    // outlive this body. Emptied here, they cannot call into a screen that is being destroyed.
    if (panning_control) {
        panning_control->on_drag.clear();
        panning_control->on_drag_start.clear();
        panning_control->on_drag_end.clear();
    }
    stage_handlers.clear();
}

void BaseHOLevelScreen::on_update(float dt) {
    SimpleGameLevelScreen::on_update(dt);
    // The request is a flag, so several requests between two updates give one sound and raise the
    // error level once.
    if (error_sound_pending) {
        error_sound_pending = false;
        play_error_sound();
    }
    // Updated before the shown check, so the sources also advance while the level is not shown;
    // the glide and the fall of the error level wait until it is.
    if (sound_sources)
        sound_sources->update(dt);
    if (!m_shown)
        return;
    if (pan_glide)
        pan_glide->update(dt);
    error_level = std::max(0.0f, error_level - dt * k_error_level_fall);
}

void BaseHOLevelScreen::on_activate() {
    SimpleGameLevelScreen::on_activate();
    if (sound_sources)
        sound_sources->start_fade(1.0f);
}

void BaseHOLevelScreen::on_deactivate() {
    SimpleGameLevelScreen::on_deactivate();
    if (sound_sources)
        sound_sources->start_fade(0.0f);
}

void BaseHOLevelScreen::on_tickets_start(bool) {}

// Throws Exception when the layer file, a required layer, an animation or a control named in a
// binding is missing. Returns the plane that carries the layers, so that the caller can add to it.
std::shared_ptr<user_interface::BaseControl> BaseHOLevelScreen::build_level_scene(
    const HOSceneSetup& setup, const std::shared_ptr<base_game::Parameter>& state) {
    music_name = setup.music;
    SimpleGameLevelScreen::build_scene(state);

    auto plane = std::make_shared<user_interface::BaseControl>("background plane", context());
    background_plane->add_child(plane);

    const std::shared_ptr<base_game::LevelDesc> desc = base_game::get_level_desc(setup.layer_file);
    if (!desc)
        throw Exception(
            MessageFormat("the layer file \"{0}\" of the level \"{1}\" is missing", setup.layer_file, level_name));
    // Has to come before any `scene_control` call, which throws while `layers` is null.
    set_layers(std::make_shared<base_game::LayeredControls>(context(), plane.get(), desc));
    // The result is dropped: the lookup is made for its exception, so a missing layer stops the
    // build instead of failing later in play.
    for (const std::string& name : setup.required_layers)
        scene_control(name);
    // The panning limits are computed from this size, so it must be set before the view is
    // created.
    plane->set_size(static_cast<float>(layers->original_width), static_cast<float>(layers->original_height));

    for (const auto& control : layers->controls)
        if (holds_any(control->m_name, setup.decoration_marks))
            control->disable();

    if (!setup.particles_animation.empty()) {
        auto particles =
            std::make_shared<base_game::AnimationInstance>(scene_animation(setup.particles_animation, level_name));
        // Done before the binding loop, so that controls it may add to the layers are bound as
        // well.
        if (setup.particles_track_copies)
            layers->add_track_copies(particles->animation);
        for (const auto& control : layers->controls)
            particles->bind(control->m_name, control);
        // Loops without a pause; the instance owns the callback, so it holds no reference to itself.
        base_game::AnimationInstance* loop = particles.get();
        particles->on_finished = [loop] {
            loop->time = 0.0f;
            loop->delay = 0.0f;
            loop->playing = true;
        };
        particles->apply_at(-1.0f);
        particles->end_time = -1.0f;
        particles->playing = true;
        add_animation("particles", particles);
    }

    // The loop poses each animation but does not start it; `play_scene_animation` does that by
    // key. Tracks named in `bindings` are bound before the layers bound under their own names.
    for (const SceneAnimation& scene_animation_setup : setup.animations) {
        auto instance = std::make_shared<base_game::AnimationInstance>(
            scene_animation(scene_animation_setup.animation, level_name));
        for (const auto& [track, control_name] : scene_animation_setup.bindings)
            instance->bind(track, scene_control(control_name));
        if (scene_animation_setup.bind_all_layers)
            for (const auto& control : layers->controls)
                instance->bind(control->m_name, control);
        instance->apply_at(-1.0f);
        add_animation(scene_animation_setup.key, instance);
    }

    ticket_handlers.insert(setup.ticket_handlers.begin(), setup.ticket_handlers.end());
    stage_handlers.insert(setup.stage_handlers.begin(), setup.stage_handlers.end());

    // Both pattern lists are completed before `choose_items` runs at the end of the build.
    exclusion_patterns.insert(exclusion_patterns.end(), setup.exclusions.begin(), setup.exclusions.end());
    include_patterns.insert(include_patterns.end(), setup.inclusions.begin(), setup.inclusions.end());

    if (setup.panning) {
        // The view is never taller than the scene: a plane 600 high on a screen 768 high gets a
        // view 600 high at y = 84, while a plane 900 high gets the full 768 at y = 0. In the first
        // case the vertical limits coincide and the scene pans only sideways.
        const float shown_height = std::min(plane->height(), height());
        plane->set_position_rounded(k_view_x, (height() - shown_height) / 2.0f);
        // The position is read back from the plane after rounding, so that view and scene start at
        // the same point.
        create_panning_control(position_of(*plane), {width() - k_view_margin, shown_height}, plane);

        // Only the displacement moves the scene; the point serves the click test, which has no
        // press to judge yet.
        pan_scene({0.0f, 0.0f}, setup.first_pan);
        // Without a target the glide heads for the far corner. With a view 1000 wide at x = 0 and
        // a plane 1600 wide, `pan_to` computes 0 - (1600 - 500) = -1100 and limits it to -600,
        // where the right edges meet.
        const Point target = setup.glide_target.value_or(Point{plane->width(), plane->height()});
        // Queued until the level is shown, because `on_update` does not advance a glide before
        // that.
        add_action_after_show(std::make_shared<base_game::CallbackAction>([this, target] { pan_to(target); }), 0.0f);
    }

    // Must follow the creation of the view, which makes the container the sources go into.
    for (const SoundSourceSetup& source : setup.sound_sources) {
        std::vector<std::shared_ptr<sound_system::BaseSound3D>> sounds;
        for (const std::string& sound : source.sounds)
            base_game::add_sound_3d(sounds, sound);
        add_sound_source(source.position, std::move(sounds), source.control, source.min_distance,
                         source.max_distance, source.min_delay, source.max_delay);
    }
    choose_items(setup, state);
    return plane;
}

// The numbers start at 0: "radio" with a count of 3 gives "src/radio_0.ogg" to "src/radio_2.ogg".
// A count of 0 gives an empty list.
std::vector<std::string> BaseHOLevelScreen::numbered_sounds(const std::string& stem, int32_t count) {
    std::vector<std::string> sounds;
    for (int32_t i = 0; i < count; ++i)
        sounds.push_back("src/" + stem + "_" + std::to_string(i) + ".ogg");
    return sounds;
}

std::vector<std::string> BaseHOLevelScreen::radio_sounds() {
    std::vector<std::string> sounds = numbered_sounds("radio", 3);
    const std::vector<std::string> buzz = numbered_sounds("radio_buzz", 2);
    sounds.insert(sounds.end(), buzz.begin(), buzz.end());
    return sounds;
}

// The time is not rewound, so the animation goes on from where it stands. An unknown key is
// ignored.
void BaseHOLevelScreen::play_scene_animation(const std::string& key) {
    if (const auto animation = find_animation(key)) {
        animation->end_time = -1.0f;
        animation->playing = true;
    }
}

void BaseHOLevelScreen::show_scene_animation_at(const std::string& key, const std::string& marker) {
    if (const auto animation = find_animation(key)) {
        // The time has to be set before the pose is applied, or the controls would keep the
        // earlier one. `playing` is left as it was.
        animation->time = animation->animation->marker_time(marker);
        animation->apply_at(-1.0f);
    }
}

// A restored level jumps straight to the end pose, so that the player does not watch the animation
// again.
void BaseHOLevelScreen::finish_scene_animation(const std::string& key, bool restore) {
    if (restore)
        show_scene_animation_at(key, "default_end");
    else
        play_scene_animation(key);
}

// Never returns null: a missing layer, or a call before `set_layers`, throws with the level's and
// the layer's name.
std::shared_ptr<base_game::MaskedControl> BaseHOLevelScreen::scene_control(const std::string& name) const {
    std::shared_ptr<base_game::MaskedControl> control = layers ? layers->find_control(name) : nullptr;
    if (!control)
        throw Exception(MessageFormat("the level \"{0}\" needs the scene layer \"{1}\"", level_name, name));
    return control;
}

// `scene_layers` must not be null, since its controls are walked at once.
void BaseHOLevelScreen::set_layers(std::shared_ptr<base_game::LayeredControls> scene_layers) {
    layers = std::move(scene_layers);
    for (const auto& control : layers->controls)
        control->m_hit_margin = k_layer_hit_margin;
}

void BaseHOLevelScreen::create_panning_control(const Point& position, const Point& size,
                                               std::shared_ptr<user_interface::BaseControl> scene_control) {
    panning_control = std::make_shared<HOLevelPanningControl>(context());
    panning_control->set_position(position.x, position.y);
    panning_control->set_size(size.x, size.y);
    panning_control->on_drag = [this](const Point& point, const Point& displacement) {
        pan_scene(point, displacement);
    };
    panning_control->on_drag_start = [this](const Point& point) { on_scene_press(point); };
    panning_control->on_drag_end = [this](const Point& point) { on_scene_release(point); };
    // A press on the view must still reach the scene's objects below it.
    panning_control->m_pass_through = true;
    scene = std::move(scene_control);
    add_child(panning_control);
    if (scrollable_control)
        scrollable_control->m_visible = true;
    // Takes `scene`, so it has to come after the assignment above. A level without this view keeps
    // `sound_sources` null, which the other methods test for.
    sound_sources = std::make_shared<SoundSourcesContainer>(scene);
}

void BaseHOLevelScreen::pan_scene(const Point& point, const Point& displacement) {
    if (!panning_control || !scene)
        return;
    // The two positions are compared directly although the controls have different parents, so the
    // scene's parent must share this screen's origin.
    const Point view = position_of(*panning_control);
    const Point from = position_of(*scene);
    Point to{from.x + displacement.x, from.y + displacement.y};
    to.x = clamp_into_view(to.x, view.x, panning_control->width(), scene->width());
    to.y = clamp_into_view(to.y, view.y, panning_control->height(), scene->height());
    scene->set_position(to.x, to.y);

    // The distance is taken from the press, not from the last drag step. An offset of (9, 12)
    // gives 81 + 144 = 225 and is still a click; (10, 12) gives 244 and is a drag. Moving back
    // does not restore the click; only a new press does.
    const float dx = point.x - press_origin.x;
    const float dy = point.y - press_origin.y;
    if (dx * dx + dy * dy > k_click_radius_squared)
        click_pending = false;
}

void BaseHOLevelScreen::on_scene_press(const Point& point) {
    // A press ends a running glide, which would otherwise keep moving the scene against the
    // player's drag.
    pan_glide.reset();
    press_origin = point;
    click_pending = true;
}

void BaseHOLevelScreen::on_scene_release(const Point&) {
    if (click_pending)
        error_sound_pending = true;
}

// `scene_point` is in the scene's own coordinates and is brought to the middle of the view as far
// as the limits allow. An earlier glide is dropped even when no new one is needed.
void BaseHOLevelScreen::pan_to(const Point& scene_point) {
    if (!panning_control || !scene)
        return;
    pan_glide.reset();
    const Point view = position_of(*panning_control);
    const float view_width = panning_control->width();
    const float view_height = panning_control->height();
    // With the view at 10, 1000 wide, and the point at 900, the target is 10 - (900 - 500) = -390.
    // The point then appears at -390 + 900 = 510, the middle of the view.
    Point target{view.x - (scene_point.x - view_width / 2.0f), view.y - (scene_point.y - view_height / 2.0f)};
    target.x = clamp_into_view(target.x, view.x, view_width, scene->width());
    target.y = clamp_into_view(target.y, view.y, view_height, scene->height());
    const Point from = position_of(*scene);
    const float squared = (target.x - from.x) * (target.x - from.x) + (target.y - from.y) * (target.y - from.y);
    // Closer than 0.01 pixel counts as there already, which avoids a glide of practically no
    // duration.
    if (squared <= k_no_glide_squared)
        return;
    // The modifier gets a raw pointer, so `scene` must stay alive while it runs. `pan_glide` stays
    // set after the end, until the next press or `pan_to`.
    pan_glide = std::make_shared<base_game::MoveControlModifier>(
        scene.get(), target, std::sqrt(squared) * k_glide_seconds_per_pixel, base_game::MoveControlModifier::Callback());
}

// The control's position is used as a scene point, so it must be placed in the scene's
// coordinates, as a direct child is.
void BaseHOLevelScreen::pan_to_centre_of(const user_interface::BaseControl& control) {
    const Point at = position_of(control);
    pan_to({at.x + control.width() / 2.0f, at.y + control.height() / 2.0f});
}

void BaseHOLevelScreen::add_sound_source(const mathematics::Vector3<float>& position,
                                         std::vector<std::shared_ptr<sound_system::BaseSound3D>> sounds,
                                         const std::string& control_name, float min_distance, float max_distance,
                                         float min_delay, float max_delay) {
    // A level that does not pan has no container to hold a source.
    if (!sound_sources)
        return;
    std::shared_ptr<user_interface::BaseControl> control;
    // Unlike `scene_control`, an unknown name does not throw here; the source is made with a null
    // control. The source gets a raw pointer, so the layers have to keep the control alive.
    if (layers && !control_name.empty())
        control = layers->find_control(control_name);
    sound_sources->sources.push_back(std::make_shared<SoundSource>(
        position, std::move(sounds), control.get(), min_distance, max_distance, min_delay, max_delay));
}

void BaseHOLevelScreen::play_error_sound() {
    play_wrong_click_sound(error_level);
}

// The sound follows the level before it is raised, from "error_0.ogg" to "error_5.ogg". Since the
// screen lowers the level by 0.5 a second, clicks two seconds apart stay at "error_0.ogg", while
// quick ones climb. The caller owns the level and must keep it from going below zero.
void play_wrong_click_sound(float& error_level) {
    const auto level = static_cast<int32_t>(error_level);
    base_game::play_sound_effect(base_game::sound_effects_volume(), "error_" + std::to_string(level) + ".ogg");
    error_level += 1.0f;
    if (error_level >= 6.0f)
        error_level = k_error_level_top;
}

// For wrong clicks found elsewhere than in the panning view; the sound plays at the next
// `on_update`.
void BaseHOLevelScreen::request_error_sound() {
    error_sound_pending = true;
}

}  // namespace orv::ho_game
