#pragma once
#include <string>

namespace orv::ho_game {

// One cutscene as the story tables describe it: the scenes and animations it shows, the music
// under it, the journal entry it adds and whether it waits for the player at its end. A plain
// value: every copy is complete.
struct ScenarioDesc {
    // Everything empty; does not wait. Map lookups that create an entry use it.
    ScenarioDesc();
    // A cutscene of one scene: no second layer or animation.
    ScenarioDesc(std::string layer, std::string animation, bool wait_for_continue, std::string location_music,
                 std::string scenario_music, std::string journal_entry);
    // A cutscene of two scenes; such a cutscene always waits for the continue button.
    ScenarioDesc(std::string layer, std::string animation, std::string second_layer, std::string second_animation,
                 std::string location_music, std::string scenario_music, std::string journal_entry);

    std::string layer;  // the first scene's layer file, also the resource group the cutscene loads
    std::string animation;
    std::string second_layer;      // empty for a cutscene of one scene
    std::string second_animation;  // empty exactly when second_layer is
    std::string location_music;    // empty: the music playing goes on
    std::string scenario_music;    // played with the location music, never alone
    std::string journal_entry;     // empty: none
    bool wait_for_continue = false;
};

}  // namespace orv::ho_game
