/*
 * Fills one data set by running a fixed table of functions over it. build_demo_data starts with an
 * empty DataSet, hands it by reference to the function of each table entry in turn, and returns
 * the result. The functions share no other argument, so whatever one passes to a later one must
 * travel through that set.
 */
#include "demo_data/ContentAreas.h"

#include "demo_data/DataSet.h"

namespace orv::demo_data {

const std::vector<ContentArea>& content_areas() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<ContentArea> areas = {
        {"render materials", add_render_materials},
        {"user interface atlas", add_user_interface_atlas},
        {"fonts", add_fonts},
        {"sounds", add_sounds},
        {"options files", add_options_files},
        {"dictionary", add_dictionary},
        {"cursors", add_cursors},
        {"animations", add_animations},
        {"layer files", add_layer_files},
        {"items panel", add_items_panel},
        {"dialogs", add_dialogs},
        {"screen transitions", add_screen_transitions},
        {"game flow screens", add_game_flow_screens},
        {"branding", add_branding},
        {"help, options and profiles", add_help_options_profiles},
        {"chapter maps", add_chapter_maps},
        {"main menu and intro", add_main_menu_and_intro},
        {"cutscenes", add_cutscenes},
        {"hidden-object scenes", add_hidden_object_scenes},
        {"level screens", add_level_shared},
        {"free-play and developer maps", add_freeplay_and_developer_maps},
        {"paper puzzles", add_paper_puzzles},
        {"photos", add_photos},
        {"map, rings and statue", add_map_rings_statue},
        {"DNA levels", add_dna_levels},
        {"DNA sounds", add_dna_sounds},
        {"item selection scene", add_item_selection_scene},
        {"differences and fifteen", add_differences_and_fifteen},
        {"painting and picture scenes", add_painting_and_picture_scenes},
        {"letter game", add_letter_level},
        {"segment sizes", add_segment_sizes},
    };
    return areas;
}

DataSet build_demo_data() {
    DataSet data;
    // Nothing is caught here: if an area throws, the half-filled set is discarded and the caller
    // gets the exception.
    for (const ContentArea& area : content_areas())
        area.add(data);
    return data;
}

}  // namespace orv::demo_data
