/*
 * Fills cutscene descriptions by moving the by-value string arguments into the members, so a
 * caller's temporaries are not copied again.
 */
#include "orv/ho_game/ScenarioDesc.h"

#include <utility>

namespace orv::ho_game {

ScenarioDesc::ScenarioDesc() = default;

// The second layer and animation stay empty, which marks a single scene.
ScenarioDesc::ScenarioDesc(std::string layer, std::string animation, bool wait_for_continue,
                           std::string location_music, std::string scenario_music, std::string journal_entry)
    : layer(std::move(layer)),
      animation(std::move(animation)),
      location_music(std::move(location_music)),
      scenario_music(std::move(scenario_music)),
      journal_entry(std::move(journal_entry)),
      wait_for_continue(wait_for_continue) {}

// The seventh argument selects this overload. The flag is initialised last in both lists to match
// its place in the struct, since members are initialised in declaration order.
ScenarioDesc::ScenarioDesc(std::string layer, std::string animation, std::string second_layer,
                           std::string second_animation, std::string location_music, std::string scenario_music,
                           std::string journal_entry)
    : layer(std::move(layer)),
      animation(std::move(animation)),
      second_layer(std::move(second_layer)),
      second_animation(std::move(second_animation)),
      location_music(std::move(location_music)),
      scenario_music(std::move(scenario_music)),
      journal_entry(std::move(journal_entry)),
      wait_for_continue(true) {}

}  // namespace orv::ho_game
