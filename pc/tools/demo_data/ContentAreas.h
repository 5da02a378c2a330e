#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orv::demo_data {

class DataSet;

// One part of the demo data: the files some part of the game looks up by name. Each area lives
// in its own source file; a new area is one function there and one line in content_areas().
struct ContentArea {
    const char* name;
    void (*add)(DataSet& data);
};

// Every area, in the order they are added.
const std::vector<ContentArea>& content_areas();

// A data set with every area added.
DataSet build_demo_data();

// The areas, defined in their own files.
void add_render_materials(DataSet& data);      // RenderMaterials.cpp
void add_user_interface_atlas(DataSet& data);  // UserInterfaceAtlas.cpp
void add_fonts(DataSet& data);                 // Fonts.cpp
void add_sounds(DataSet& data);                // Sounds.cpp
void add_options_files(DataSet& data);         // GameFramework.cpp
void add_dictionary(DataSet& data);            // GameFramework.cpp
void add_cursors(DataSet& data);               // Cursors.cpp
void add_animations(DataSet& data);            // Animations.cpp
void add_layer_files(DataSet& data);           // LayerFiles.cpp
void add_items_panel(DataSet& data);           // ItemsPanel.cpp
void add_dialogs(DataSet& data);               // Dialogs.cpp
void add_screen_transitions(DataSet& data);    // ScreenTransitions.cpp
void add_game_flow_screens(DataSet& data);     // GameFlowScreens.cpp
void add_branding(DataSet& data);              // Branding.cpp
void add_help_options_profiles(DataSet& data);  // HelpOptionsProfiles.cpp
void add_chapter_maps(DataSet& data);          // ChapterMaps.cpp
void add_main_menu_and_intro(DataSet& data);   // MainMenuIntro.cpp
void add_cutscenes(DataSet& data);             // Cutscenes.cpp
void add_hidden_object_scenes(DataSet& data);  // HiddenObjectScenes.cpp
void add_level_shared(DataSet& data);          // LevelShared.cpp
void add_freeplay_and_developer_maps(DataSet& data);  // FreeplayDeveloperMaps.cpp
void add_paper_puzzles(DataSet& data);         // PaperPuzzles.cpp
void add_photos(DataSet& data);                // Photos.cpp
void add_map_rings_statue(DataSet& data);      // MapRingsStatue.cpp
void add_dna_levels(DataSet& data);            // DNALevels.cpp
void add_dna_sounds(DataSet& data);            // DNASounds.cpp
void add_item_selection_scene(DataSet& data);  // ItemSelectionScene.cpp
void add_differences_and_fifteen(DataSet& data);  // DifferencesFifteens.cpp
void add_painting_and_picture_scenes(DataSet& data);  // LevelScenesPaintings.cpp
void add_letter_level(DataSet& data);          // LetterLevel.cpp
void add_segment_sizes(DataSet& data);            // SegmentSizes.cpp

// A TrueType font the data asks the fonts manager for; add_fonts bakes each one.
struct DemoFont {
    const char* face;
    int32_t size;    // pixels
    uint32_t flags;  // render_system::FontStyleFlags
};
const std::vector<DemoFont>& demo_fonts();

}  // namespace orv::demo_data
