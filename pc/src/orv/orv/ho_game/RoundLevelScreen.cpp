/*
 * Builds a ring puzzle from a layer, reacts to turns and keeps the ring angles in the saved state.
 * Scene building creates the rings and scatters them, then hands a saved state, if there is one,
 * to the loader, which overwrites the scattered angles. Each turn reports back through a callback
 * that runs the alignment test. That test and the locking step are shared by play and loading, and
 * both work on the map of rings keyed by name.
 */
#include "orv/ho_game/RoundLevelScreen.h"

#include "orv/base_game/CircleControl.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ParameterScope.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/base_game/RandomIndex.h"
#include "orv/ho_game/MiniGameScene.h"

#include <cmath>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "round_level_0";
constexpr float k_default_skip_time = 60.0f;
constexpr uint32_t k_start_positions = 8;
constexpr float k_completion_delay = 1.0f;  // seconds
constexpr float k_two_pi = 6.2831855f;

}  // namespace

ORV_TYPE_ID_DEFINE(RoundLevelScreen)

RoundLevelScreen::RoundLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                   GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, k_level_name, game_screen, k_default_skip_time) {
    set_up_without_hints(*this, "help_paper_circle");
}

RoundLevelScreen::~RoundLevelScreen() = default;

void RoundLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    // Set before the base builds the scene, because the base fetches this track there to have it
    // cached.
    music_name = "room_0.ogg";
    SimpleGameLevelScreen::build_scene(state);

    plane = add_plane_on_leather(*this);
    const auto layer = build_scene_layer(context(), *plane, "round_level", false);

    for (const auto& control : layer->controls) {
        if (control->m_name.find("circle") == std::string::npos)
            continue;
        const float x = control->local_transform().e41;
        const float y = control->local_transform().e42;
        // The turning centre is given relative to the control's own position: a control at (503,
        // 300) gets the point (100, 87).
        auto ring = std::make_shared<base_game::CircleControl>(
            control, base_game::CircleControl::Point{k_centre_x - x, k_centre_y - y});
        plane->add_child(ring);
        ring->m_click_step = k_step;
        ring->set_angle(static_cast<float>(base_game::random_index(k_start_positions)) * k_step);
        ring->m_rotated = [this] { on_ring_rotated(); };
        circles[control->m_name] = ring;
    }

    // Only now do all rings exist; the loader finds them by name.
    if (state)
        load_state(state);
}

void RoundLevelScreen::on_ring_rotated() {
    if (is_solved())
        lock_and_complete(false);
}

void RoundLevelScreen::lock_and_complete(bool after_show) {
    // Locked first, so no click during the delay can turn a ring out of line or queue another
    // completion.
    for (const auto& [name, ring] : circles)
        ring->disable();
    complete_level_after(k_completion_delay, after_show);
}

bool RoundLevelScreen::is_solved() const {
    // Without rings there is no reference to read, and the level must not count as solved.
    if (circles.empty())
        return false;
    const float reference = circles.begin()->second->m_angle;
    for (const auto& [name, ring] : circles) {
        // Both angles lie in [-pi, pi], so one turn at most separates them.
        float d = std::fabs(ring->m_angle - reference);
        // Takes the short way round: 3.13 and -3.13 differ by 6.26, which becomes about 0.023 and
        // passes.
        if (d > k_two_pi / 2)
            d = k_two_pi - d;
        if (static_cast<double>(d) > static_cast<double>(k_tolerance))
            return false;
    }
    return true;
}

std::shared_ptr<base_game::Parameter> RoundLevelScreen::save_state() const {
    auto state = SimpleGameLevelScreen::save_state();
    base_game::ParameterStack stack(state);
    // The count is the value of the list node, and the ring entries go beneath it until the
    // matching pop.
    stack.push_int("circles", static_cast<int32_t>(circles.size()));
    for (const auto& [name, ring] : circles) {
        stack.push_string("circle", name);
        stack.add_float("angle", ring->m_angle);
        stack.pop();
    }
    stack.pop();
    return state;
}

void RoundLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    base_game::ParameterStack stack(state);
    {
        const base_game::ParameterScope list(stack, "circles");
        const int32_t count = read_count(list.value());
        for (int32_t i = 0; i < count; ++i) {
            // Entries are reached by index since they all share the key "circle"; the value holds
            // the ring's name.
            const base_game::ParameterScope entry(stack, static_cast<std::size_t>(i));
            const auto ring = circles.find(entry.value());
            if (ring != circles.end())
                ring->second->set_angle(stack.read_float("angle"));
        }
    }
    // The base loader shows the "infinity" mark when the saved hint flag is off, so the hint
    // controls are hidden again afterwards.
    set_hint_button_enabled(false);
    // Saved in the second between the solving click and the end: no click is left to end it.
    if (is_solved())
        lock_and_complete(true);
}

}  // namespace orv::ho_game
