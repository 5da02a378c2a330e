#pragma once
#include "orv/ho_game/ScenarioDesc.h"

#include <string>
#include <vector>

namespace orv::ho_game {

// The game's content as rows: which chapters, levels, level screens, links and cutscenes the
// story has, which levels free play offers and what the developer chapter holds. Chapter names,
// level ids and level names are stored in saved games and form option keys, so they never change.

// One level screen: its class (a name of the LevelFactory), and, for the level class to match,
// the level name and default skip time (seconds) it passes on in the mode of its table.
struct LevelScreenRow {
    std::string class_name;
    std::string level_name;
    float skip_time = 0.0f;
};

// A story chapter: its name and the option (group "game") that holds its time limit in minutes.
struct ChapterRow {
    std::string name;
    std::string timer_option;
};

// A level of a story chapter: the pin's slot label, the screens in play order, and the levels
// that must be finished first, in the order they are linked.
struct ChapterLevelRow {
    std::string chapter;
    std::string level_id;
    std::string slot;
    std::vector<LevelScreenRow> screens;
    std::vector<std::string> prerequisites;
};

// Where a cutscene record is filed: by chapter name (the chapter's opening), or by level id
// (after the level is finished, or when the level becomes playable).
enum class ScenarioPlace { chapter_intro, after_level, on_opening };

struct ScenarioRow {
    ScenarioPlace place;
    std::string key;
    ScenarioDesc scenario;
};

// A free-play level: its name (also its level id, pin and best-time key), its one screen and the
// free-play map that shows its pin.
struct FreeplayLevelRow {
    std::string name;
    LevelScreenRow screen;
    std::string map;
};

// A level of the developer chapter: one screen, no slot, no links.
struct UniversalLevelRow {
    std::string level_id;
    LevelScreenRow screen;
};

inline constexpr const char* k_universal_chapter = "universal_chapter";
inline constexpr float k_universal_chapter_time_limit = 7200.0f;  // seconds, not an option
inline constexpr const char* k_freeplay_chapter_0 = "freeplay_chapter_0";
inline constexpr const char* k_freeplay_chapter_1 = "freeplay_chapter_1";

// The story chapters in play order.
const std::vector<ChapterRow>& chapter_rows();
// Every level of the story, chapter by chapter, in the order the builders register them.
const std::vector<ChapterLevelRow>& chapter_level_rows();
// Every cutscene record of the story.
const std::vector<ScenarioRow>& scenario_rows();
// "level1" to "level22" in order.
const std::vector<FreeplayLevelRow>& freeplay_level_rows();
// The 37 levels of the developer chapter in order.
const std::vector<UniversalLevelRow>& universal_level_rows();

}  // namespace orv::ho_game
