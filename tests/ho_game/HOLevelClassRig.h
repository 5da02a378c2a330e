#pragma once
// Shared by the tests of the concrete hidden-object levels: making a level by its class name
// through the factory, the developer switches a level reads, and playing a level out by clicking
// whatever it asks for next.
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"

#include "platform/direct_sound/Backends.h"

#include "support/PlayTargets.h"

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "HOLevelPlay.h"
#include "LevelRig.h"

namespace orv::test {

using LevelStrings = std::vector<std::string>;

// A sound device with 3D sounds at index 0, made before the rig's own: the levels' sources need it.
struct SourcesDevice {
    platform::direct_sound::RecordingBackend recording;
    int window = 0;
    sound_system_dx8_pc::DX8SoundDevice device{&window, true};
};

inline bool holds_any(const std::string& name, const LevelStrings& fragments) {
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](const std::string& fragment) { return name.find(fragment) != std::string::npos; });
}

inline std::shared_ptr<ho_game::BaseHOLevelScreen> make_level(LevelRig& rig, const std::string& class_name,
                                                              const std::string& level_id = "level_1") {
    auto screen = ho_game::LevelFactory::game_levels().construct(class_name, &rig.world.context, level_id,
                                                                 rig.world.game.get());
    return std::dynamic_pointer_cast<ho_game::BaseHOLevelScreen>(screen);
}

inline void set_full_levels(bool on) {
    base_game::get_options_file("developer").get_bool_parameter("developer.full_levels", false)->value = on;
}

// No tutorial prompt and no help over a level that offers them.
inline void without_help(LevelRig& rig) {
    rig.world.game->m_need_help_promt = false;
    rig.world.game->m_need_help_screen = false;
}

inline LevelStrings stage_names(const ho_game::BaseHOLevelScreen& level) {
    LevelStrings names;
    for (const auto& stage : level.stages)
        names.push_back(stage.name);
    return names;
}

// Visible layers that may be items: what a draw of every candidate takes.
inline std::size_t visible_candidates(const ho_game::BaseHOLevelScreen& level) {
    return std::count_if(
        level.layers->controls.begin(), level.layers->controls.end(),
        [&](const auto& control) { return control->m_visible && level.is_item_candidate(control->m_name); });
}

// Waits up to five seconds for something to click and clicks it; false when nothing came.
inline bool click_next(LevelRig& rig, ho_game::BaseHOLevelScreen& level) {
    HOLevelPlay play{rig, level};
    for (int wait = 0; wait < 10; ++wait) {
        if (const user_interface::BaseControl* target = next_target(level)) {
            play.click(*target);
            rig.frames(3);
            return true;
        }
        rig.run(0.5f);
    }
    return false;
}

// What the level still waits for, for a failure message.
inline std::string left_over(const ho_game::BaseHOLevelScreen& level) {
    std::string left;
    for (const auto& stage : level.stages)
        for (const auto& item : stage.items)
            left += " " + stage.name + ":" + item->m_name;
    for (const auto& [dependency, ticket] : level.tickets)
        if (!ticket->checked)
            left += " ticket:" + ticket->control->m_name + (ticket->control->m_visible ? "" : " (hidden)");
    for (const auto& entry : level.items_panel->entries)
        if (entry->count > 0)
            left += " entry:" + entry->m_name;
    return left;
}

// Clicks what the level asks for until it is done; false when it stops asking first.
inline bool play_out(LevelRig& rig, ho_game::BaseHOLevelScreen& level) {
    for (int step = 0; step < 300 && !level.level_done; ++step)
        if (!click_next(rig, level))
            break;
    rig.settle();
    return level.level_done;
}
}  // namespace orv::test
