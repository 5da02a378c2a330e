/*
 * Spells out the story, free play and the developer chapter as constant tables that callers read
 * by reference. One constant per level screen feeds the three level tables, so a class name, level
 * name or skip time is written once and copied into each row that uses it. The tables refer to
 * each other by string alone: level rows name their chapter, prerequisites name level ids, and
 * cutscene rows are keyed by either. Nothing here checks those strings, so a renamed id has to be
 * changed in every table that mentions it.
 */
#include "orv/ho_game/ContentTables.h"

namespace orv::ho_game {

namespace {

// The level screens, as class (level name, default skip time).
const LevelScreenRow terminal_ho{"TerminalHOLevelScreen", "ho_level_0", 0.0f};
// The constants stand in the order the story plays them, ticket_puzzle being the second screen of
// level_1. Changing one changes that screen in every table that copies it, free play and the
// developer chapter included.
const LevelScreenRow ticket_puzzle{"TicketPuzzleLevelScreen", "puzzle_level_0", 0.0f};
const LevelScreenRow la1_ho{"LA1HOLevelScreen", "la_1_ho_level", 0.0f};
// One of the seven story screens with a 60 second skip time; the others are round_level's fellows
// statue, dna1, fifteens, dna2, yacht_minigame and dna3. The remaining story screens carry 0.
const LevelScreenRow round_level{"RoundLevelScreen", "round_level_0", 60.0f};
const LevelScreenRow la_differences{"LADifferencesLevelScreen", "differences_level_2", 0.0f};
const LevelScreenRow garage_ho{"GarageHOLevelScreen", "ho_level_1", 0.0f};
const LevelScreenRow statue{"StatueLevelScreen", "statue_level_0", 60.0f};
// The level name repeats what the class itself passes to its base: DNA1LevelScreen hands on
// "dna_level_1". Change both together or the row no longer matches its class.
const LevelScreenRow dna1{"DNA1LevelScreen", "dna_level_1", 60.0f};
const LevelScreenRow dorvan_painting{"DorvanPaintingLevelScreen", "painting_level_1", 0.0f};
const LevelScreenRow photos{"PhotosLevelScreen", "photos_level_0", 0.0f};
const LevelScreenRow colombia2_ho{"Colombia2HOLevelScreen", "ho_level_5", 0.0f};
const LevelScreenRow colombia_picture_ho{"ColombiaPictureHOLevelScreen", "colombia_picture_ho_level", 0.0f};
// Shares "ho_level_5" with colombia2_ho although the classes differ. A level name therefore does
// not identify a screen; the class name does.
const LevelScreenRow colombia3_ho{"Colombia3HOLevelScreen", "ho_level_5", 0.0f};
const LevelScreenRow colombia1_ho{"Colombia1HOLevelScreen", "ho_level_4", 0.0f};
const LevelScreenRow fifteens{"FifteensLevelScreen", "fifteens_level_0", 60.0f};
const LevelScreenRow london_ho{"LondonHOLevelScreen", "ho_level_london", 0.0f};
const LevelScreenRow london_picture_ho{"LondonPictureHOLevelScreen", "london_picture_ho_level", 0.0f};
const LevelScreenRow excavations_differences{"ExcavationsDifferencesLevelScreen", "differences_level_1", 0.0f};
const LevelScreenRow forest_ho{"ForestHOLevelScreen", "forest_ho_level", 0.0f};
const LevelScreenRow hesper_letter_puzzle{"HesperLetterPuzzleLevelScreen", "puzzle_level_1", 0.0f};
// The level name "photos_level_0" is used by three classes: this one, photos and castle_photos.
const LevelScreenRow london_photos{"LondonPhotosLevelScreen", "photos_level_0", 0.0f};
const LevelScreenRow dna2{"DNA2LevelScreen", "dna_level_2", 60.0f};
const LevelScreenRow castle2_ho{"Castle2HOLevelScreen", "ho_level_14", 0.0f};
const LevelScreenRow la_picture_ho{"LAPictureHOLevelScreen", "la_picture_ho_level", 0.0f};
const LevelScreenRow crusaders_painting{"CrusadersPaintingLevelScreen", "painting_level_0", 0.0f};
const LevelScreenRow fontain_differences{"FontainDifferencesLevelScreen", "differences_level_0", 0.0f};
const LevelScreenRow castle1_ho{"Castle1HOLevelScreen", "ho_level_13", 0.0f};
const LevelScreenRow letter{"LetterLevelScreen", "letter_level_0", 0.0f};
const LevelScreenRow yacht_ho{"YachtHOLevelScreen", "yacht_ho_level", 0.0f};
const LevelScreenRow yacht_minigame{"YachtMinigameLevelScreen", "yacht_minigame", 60.0f};
const LevelScreenRow underwater_ho{"UnderwaterHOLevelScreen", "ho_level_underwater", 0.0f};
const LevelScreenRow coast_ho{"CoastHOLevelScreen", "ho_level_coast", 0.0f};
// Same level name as hesper_letter_puzzle, "puzzle_level_1", under a class of its own.
const LevelScreenRow malta_letter_puzzle{"MaltaLetterPuzzleLevelScreen", "puzzle_level_1", 0.0f};
const LevelScreenRow malta_photos{"MaltaPhotosLevelScreen", "malta_photos_level", 0.0f};
const LevelScreenRow malta_ho{"MaltaHOLevelScreen", "ho_level_malta", 0.0f};
const LevelScreenRow dna3{"DNA3LevelScreen", "dna_level_3", 60.0f};
// Used by the developer chapter alone, as "level_add4"; no story or free-play row refers to it.
const LevelScreenRow castle_photos{"CastlePhotosLevelScreen", "photos_level_0", 0.0f};
// The DNA classes skip in no time in free play; only free play uses DNA4.
const LevelScreenRow dna4_freeplay{"DNA4LevelScreen", "dna_level_3", 0.0f};

// A cutscene of one scene, whose animation is named like its layer.
ScenarioDesc scene(const char* layer, const char* location_music, const char* scenario_music,
                   const char* journal_entry, bool wait_for_continue) {
    // The layer goes in twice, as layer and as animation, and the wait flag moves from last place
    // to third. For example scene("cutscene6", "airfield_0.ogg", "cutscene_0.ogg", "dorvanis",
    // true) becomes ScenarioDesc("cutscene6", "cutscene6", true, "airfield_0.ogg",
    // "cutscene_0.ogg", "dorvanis"). A record whose animation has another name than its layer
    // cannot use this helper.
    return ScenarioDesc(layer, layer, wait_for_continue, location_music, scenario_music, journal_entry);
}

}  // namespace

// The names here are the keys that the chapter column of the level rows and the chapter_intro
// cutscene rows repeat.
const std::vector<ChapterRow>& chapter_rows() {
    // Built on the first call and kept until the program exits, so callers may hold on to the
    // reference. The language lets only one thread build it while others wait; the other tables
    // work the same way.
    static const std::vector<ChapterRow> rows = {
        {"chapter_0", "game.chapter_0_timer"}, {"chapter_1", "game.chapter_1_timer"},
        {"chapter_2", "game.chapter_2_timer"}, {"chapter_3", "game.chapter_3_timer"},
        {"chapter_4", "game.chapter_4_timer"},
    };
    return rows;
}

// Each prerequisite names a level of the same chapter in an earlier row, so one pass down the
// table meets a level's prerequisites before the level itself. Keep that when adding rows. In
// chapter_0, level_2 and level_3 both need only level_1 and can be played in either order, while
// level_4 needs both of them. Chapter_2 opens with two levels without prerequisites, level_11 and
// level_12. Level ids run on through the whole story, but slots start again at "1" in each
// chapter.
const std::vector<ChapterLevelRow>& chapter_level_rows() {
    // The rows copy the constants above, whose strings are constructed during program start-up. A
    // call from another source file's static initialiser could come before that and copy strings
    // that do not exist yet.
    static const std::vector<ChapterLevelRow> rows = {
        {"chapter_0", "level_1", "1", {terminal_ho, ticket_puzzle}, {}},
        {"chapter_0", "level_2", "2", {la1_ho, round_level}, {"level_1"}},
        {"chapter_0", "level_3", "3", {la_differences}, {"level_1"}},
        {"chapter_0", "level_4", "4", {garage_ho, statue}, {"level_2", "level_3"}},
        {"chapter_0", "level_5", "5", {dna1}, {"level_4"}},
        {"chapter_1", "level_6", "1", {dorvan_painting}, {}},
        {"chapter_1", "level_7", "2", {photos}, {"level_6"}},
        {"chapter_1", "level_8", "3", {colombia2_ho, colombia_picture_ho}, {"level_6"}},
        {"chapter_1", "level_9", "4", {colombia3_ho}, {"level_7", "level_8"}},
        {"chapter_1", "level_10", "5", {colombia1_ho, fifteens}, {"level_9"}},
        {"chapter_2", "level_11", "1", {london_ho, london_picture_ho}, {}},
        {"chapter_2", "level_12", "2", {excavations_differences}, {}},
        {"chapter_2", "level_13", "3", {forest_ho, hesper_letter_puzzle}, {"level_11", "level_12"}},
        {"chapter_2", "level_14", "4", {london_photos}, {"level_13"}},
        {"chapter_2", "level_15", "5", {dna2}, {"level_13"}},
        {"chapter_3", "level_16", "1", {castle2_ho, la_picture_ho}, {}},
        {"chapter_3", "level_17", "2", {crusaders_painting}, {"level_16"}},
        {"chapter_3", "level_18", "3", {fontain_differences}, {"level_16"}},
        {"chapter_3", "level_19", "4", {castle1_ho, letter}, {"level_17", "level_18"}},
        {"chapter_3", "level_20", "5", {yacht_ho, yacht_minigame}, {"level_19"}},
        {"chapter_4", "level_21", "1", {underwater_ho}, {}},
        {"chapter_4", "level_22", "2", {coast_ho, malta_letter_puzzle}, {"level_21"}},
        {"chapter_4", "level_23", "3", {malta_photos}, {"level_21"}},
        {"chapter_4", "level_24", "4", {malta_ho}, {"level_22", "level_23"}},
        {"chapter_4", "level_25", "5", {dna3}, {"level_24"}},
    };
    return rows;
}

// Place and key together identify a record; the key alone does not, since level_9, level_13 and
// level_19 each have one cutscene on opening and another after the level. A search may also find
// nothing: chapter_4 has no intro, and levels such as level_3 and level_7 have no record at all.
// Cutscene numbers do not give the order either, as cutscene22 follows level_22 and cutscene21
// follows level_23.
const std::vector<ScenarioRow>& scenario_rows() {
    using enum ScenarioPlace;
    // The level_10 record is the only one with two scenes, so it calls the ScenarioDesc
    // constructor directly: cutscene10 with animation cutscene10_en, then cutscene10_1 with an
    // animation of the same name. It passes seven strings and no wait flag, where the helper
    // passes six arguments with the flag third.
    static const std::vector<ScenarioRow> rows = {
        {chapter_intro, "chapter_0", scene("cutscene1", "street_0.ogg", "cutscene_1.ogg", "", false)},
        {chapter_intro, "chapter_1", scene("cutscene6", "airfield_0.ogg", "cutscene_0.ogg", "dorvanis", true)},
        {chapter_intro, "chapter_2", scene("cutscene11", "airfield_0.ogg", "cutscene_0.ogg", "sorvell", false)},
        {chapter_intro, "chapter_3", scene("cutscene15", "train_station_0.ogg", "cutscene_0.ogg", "", false)},
        {after_level, "level_1", scene("cutscene2", "terminal_0.ogg", "cutscene_1.ogg", "belcaro", false)},
        {after_level, "level_2", scene("cutscene3", "room_0.ogg", "cutscene_0.ogg", "grail", true)},
        {after_level, "level_4", scene("cutscene4", "street_0.ogg", "cutscene_1.ogg", "", false)},
        {after_level, "level_5", scene("cutscene5", "room_0.ogg", "cutscene_0.ogg", "cloisters", true)},
        {after_level, "level_6", scene("cutscene7", "airfield_0.ogg", "cutscene_0.ogg", "", false)},
        {on_opening, "level_9", scene("cutscene8", "forest_0.ogg", "cutscene_0.ogg", "colombia", true)},
        {after_level, "level_9", scene("cutscene9", "colombia_0.ogg", "cutscene_1.ogg", "", false)},
        {after_level, "level_10",
         ScenarioDesc("cutscene10", "cutscene10_en", "cutscene10_1", "cutscene10_1", "forest_0.ogg", "cutscene_0.ogg",
                      "england")},
        {on_opening, "level_13", scene("cutscene12", "room_0.ogg", "cutscene_1.ogg", "", false)},
        {after_level, "level_13", scene("cutscene13", "forest_0.ogg", "cutscene_0.ogg", "hesper", true)},
        {after_level, "level_14", scene("cutscene14", "castle_night_0.ogg", "cutscene_1.ogg", "", false)},
        {after_level, "level_16", scene("cutscene16", "castle_night_0.ogg", "cutscene_0.ogg", "", false)},
        {on_opening, "level_19", scene("cutscene17", "castle_night_0.ogg", "cutscene_0.ogg", "roslin", true)},
        {after_level, "level_19", scene("cutscene18", "castle_night_0.ogg", "cutscene_1.ogg", "", false)},
        {after_level, "level_20", scene("cutscene19", "sea_0.ogg", "cutscene_0.ogg", "", false)},
        {after_level, "level_21", scene("cutscene20", "rain_0.ogg", "cutscene_0.ogg", "hospitaller", true)},
        {after_level, "level_22", scene("cutscene22", "sea_1.ogg", "cutscene_1.ogg", "", false)},
        {after_level, "level_23", scene("cutscene21", "castle_night_0.ogg", "cutscene_1.ogg", "", false)},
        {after_level, "level_24", scene("cutscene23", "airfield_0.ogg", "cutscene_1.ogg", "", true)},
        {after_level, "level_25", scene("cutscene24", "airfield_0.ogg", "cutscene_1.ogg", "", true)},
    };
    return rows;
}

// Names have no underscore here, so "level5" and the story's "level_5" are different keys. The
// numbers do not match up either: "level15" is crusaders_painting, which the story plays in
// level_17, while the story's level_15 is dna2. The map column splits the list in half, "level1"
// to "level11" on the first map and "level12" to "level22" on the second.
const std::vector<FreeplayLevelRow>& freeplay_level_rows() {
    static const std::vector<FreeplayLevelRow> rows = {
        {"level1", terminal_ho, k_freeplay_chapter_0},
        {"level2", la1_ho, k_freeplay_chapter_0},
        {"level3", la_differences, k_freeplay_chapter_0},
        {"level4", garage_ho, k_freeplay_chapter_0},
        {"level5", dna4_freeplay, k_freeplay_chapter_0},
        {"level6", dorvan_painting, k_freeplay_chapter_0},
        {"level7", photos, k_freeplay_chapter_0},
        {"level8", colombia2_ho, k_freeplay_chapter_0},
        {"level9", colombia3_ho, k_freeplay_chapter_0},
        {"level10", colombia1_ho, k_freeplay_chapter_0},
        {"level11", london_ho, k_freeplay_chapter_0},
        {"level12", excavations_differences, k_freeplay_chapter_1},
        {"level13", forest_ho, k_freeplay_chapter_1},
        {"level14", london_photos, k_freeplay_chapter_1},
        {"level15", crusaders_painting, k_freeplay_chapter_1},
        {"level16", fontain_differences, k_freeplay_chapter_1},
        {"level17", castle1_ho, k_freeplay_chapter_1},
        {"level18", yacht_ho, k_freeplay_chapter_1},
        {"level19", underwater_ho, k_freeplay_chapter_1},
        {"level20", coast_ho, k_freeplay_chapter_1},
        {"level21", malta_photos, k_freeplay_chapter_1},
        {"level22", malta_ho, k_freeplay_chapter_1},
    };
    return rows;
}

// Holds every level screen constant exactly once except dna4_freeplay, so a new constant needs a
// row here to keep the chapter complete. The ids follow a numbering of their own: level_diff_1,
// level_diff_2 and level_diff_3 hold the screens named differences_level_0, differences_level_1
// and differences_level_2.
const std::vector<UniversalLevelRow>& universal_level_rows() {
    static const std::vector<UniversalLevelRow> rows = {
        {"level_uw", underwater_ho},
        {"level_yacht_minigame", yacht_minigame},
        {"level_yacht", yacht_ho},
        {"level_la1", la1_ho},
        {"level_london", london_ho},
        {"level_london_photos", london_photos},
        {"level_round", round_level},
        {"level_colombia_2", colombia2_ho},
        {"level_puzzle", ticket_puzzle},
        {"level_diff_2", excavations_differences},
        {"level_diff_3", la_differences},
        {"level_painting_dorvan", dorvan_painting},
        {"level_terminal", terminal_ho},
        {"level_garage", garage_ho},
        {"level_statue", statue},
        {"level_dna", dna1},
        {"dna_2_level", dna2},
        {"dna_3_level", dna3},
        {"level_painting", crusaders_painting},
        {"level_colombia_1", colombia1_ho},
        {"level_fifteens", fifteens},
        {"level_photos", photos},
        {"level_castle_1", castle1_ho},
        {"level_letter", letter},
        {"level_castle_2", castle2_ho},
        {"level_diff_1", fontain_differences},
        {"level_forest", forest_ho},
        {"level_coast", coast_ho},
        {"level_malta", malta_ho},
        {"level_malta_photos", malta_photos},
        {"level_colombia_20_20", colombia3_ho},
        {"hesper_letter", hesper_letter_puzzle},
        {"malta_letter", malta_letter_puzzle},
        {"level_add1", la_picture_ho},
        {"level_add2", colombia_picture_ho},
        {"level_add3", london_picture_ho},
        {"level_add4", castle_photos},
    };
    return rows;
}

}  // namespace orv::ho_game
