// The second free-play map "freeplay_chapter_1" (levels 12 to 22) and the developer chapter's map
// "universal_chapter": one button "<level id> -b" for each of its levels, the map's buttons and
// the clock's places.
#include "orv/ho_game/ContentTables.h"

#include <string>

#include "demo_data/ChapterMapArt.h"
#include "demo_data/ContentAreas.h"

namespace orv::demo_data {

namespace {

constexpr int k_columns = 4;
constexpr int k_button_width = 225;
constexpr int k_button_height = 44;

// Four columns of level buttons under the title, above the map's buttons.
LayerFileArt universal_map() {
    LayerFileArt file{ho_game::k_universal_chapter, k_screen_width, k_screen_height, {}};
    add_map_frame(file, "Every level");
    int index = 0;
    for (const ho_game::UniversalLevelRow& level : ho_game::universal_level_rows()) {
        const int x = 40 + (index % k_columns) * 240;
        const int y = 110 + (index / k_columns) * 52;
        file.layers.push_back(layer(level.level_id + " -b", x, y, k_button_width, k_button_height,
                                    button(level.level_id, k_button)));
        ++index;
    }
    add_map_buttons(file);
    return file;
}

}  // namespace

void add_freeplay_and_developer_maps(DataSet& data) {
    add_layer_file(data, freeplay_map(ho_game::k_freeplay_chapter_1, 12, 22));
    add_layer_file(data, universal_map());
}

}  // namespace orv::demo_data
