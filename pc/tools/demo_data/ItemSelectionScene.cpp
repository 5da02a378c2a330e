// A small hidden-object scene for the draw of a level's items: few enough layers that every way a
// draw can go shows up within a handful of seeds.
#include "demo_data/ContentAreas.h"
#include "demo_data/HiddenObjectScenes.h"

#include <string>

namespace orv::demo_data {

namespace {

const HOSceneArt& item_selection_scene() {
    static const HOSceneArt scene = [] {
        HOSceneArt art;
        art.name = "ho_items_small";
        art.width = 800;
        art.height = 600;
        art.objects.push_back({"$background", 0, 0, 800, 600});
        // Ten instances the draw can end with: "ghost 1" only beside the visible "ghost 2"; "moon"
        // never, being hidden and alone.
        const char* names[] = {"crow 1", "crow 2", "bell", "drum",   "ghost 1", "ghost 2", "box2",
                               "kite",   "egg",    "cup",  "moon",   "lamp -t", "door -s"};
        int slot = 0;
        for (const char* name : names) {
            SceneObject object{name, 20 + (slot % 6) * 130, 30 + (slot / 6) * 120, 90, 70};
            object.colour = slot % 2 ? k_highlight : k_paper;
            object.hidden = std::string(name) == "ghost 1" || std::string(name) == "moon";
            art.objects.push_back(object);
            ++slot;
        }
        art.objects.push_back({"kite -shadow", 20 + 1 * 130 + 88, 30 + 120 + 50, 24, 18, ObjectShape::disc,
                               {0.1, 0.1, 0.1, 0.6}});
        return art;
    }();
    return scene;
}

}  // namespace

void add_item_selection_scene(DataSet& data) {
    add_layer_file(data, hidden_object_layers(item_selection_scene()));
}

}  // namespace orv::demo_data
