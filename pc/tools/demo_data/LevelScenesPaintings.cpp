// The scenes of the levels that show one picture instead of a scrollable place: the two paintings,
// searched whole, and the three pictures on the leather desk, which pan a little. Their objects
// are everyday things; the pictures add "!" and "paper circle" layers, which only the jungle
// picture lets be items.
#include <string>
#include <vector>

#include "demo_data/ContentAreas.h"
#include "demo_data/HiddenObjectScenes.h"
#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

namespace {

// Everyday objects, none holding a word these levels read; the first 24 hang in a painting.
const std::vector<std::string>& picture_objects() {
    static const std::vector<std::string> names = {
        "crow 1",  "crow 2", "vase 1", "vase 2",   "candle", "feather", "pocket watch", "sheep",  "anchor",
        "apple",   "bell",   "book",   "boot",     "bowl",   "button",  "cactus",       "camera", "chair",
        "compass", "crown",  "cup",    "dice",     "drum",   "egg",     "glove",        "guitar", "hat",
        "horn",    "jug",    "kite",   "ladder",   "leaf",   "lemon",   "mask",         "mirror", "mug",
        "owl",     "pear",   "teapot", "umbrella", "violin", "key",     "lantern",      "shell",
    };
    return names;
}

constexpr std::size_t k_painting_objects = 24;

// A painting of the first objects of the list in the rectangle `x`, `y`, `width`, `height` of a
// layer file `file_width` x `file_height`: one authored in screen coordinates lies where the
// screen shows it.
HOSceneArt painting(const std::string& name, int file_width, int file_height, int x, int y, int width,
                    int height) {
    HOSceneArt scene;
    scene.name = name;
    scene.width = width;
    scene.height = height;
    scene.objects.push_back({"$background", 0, 0, width, height});
    const std::vector<std::string> names(picture_objects().begin(),
                                         picture_objects().begin() + k_painting_objects);
    lay_out_objects(scene, names, {"anchor", "teapot"}, (width - 20) / 115);
    scene.objects.push_back({"#varnish", 20, 20, 60, 60});
    scene.objects.back().hidden = true;
    scene.objects.push_back({"@frame", 0, 0, width, height});
    for (SceneObject& object : scene.objects) {
        object.x += x;
        object.y += y;
    }
    scene.width = file_width;
    scene.height = file_height;
    return scene;
}

// A picture 1300 x 700, wider than the view, with every object, two paper circles and a "!"
// layer; scenery over it.
HOSceneArt picture(const std::string& name) {
    HOSceneArt scene;
    scene.name = name;
    scene.width = 1300;
    scene.height = 700;
    scene.objects.push_back({"$background", 0, 0, scene.width, scene.height});
    std::vector<std::string> names = picture_objects();
    names.insert(names.end(), {"paper circle 1", "paper circle 2", "!lamp"});
    lay_out_objects(scene, names, {"anchor", "teapot", "violin"}, 11);
    scene.objects.push_back({"post_effect_glow", 500, 0, 300, 200});
    scene.objects.push_back({"@frame", 0, 0, scene.width, scene.height});
    return scene;
}

}  // namespace

const std::vector<const HOSceneArt*>& painting_and_picture_scenes() {
    // "painting2" is authored in screen coordinates: the level leaves it where it is, right of the
    // items panel, on the leather desk that fills the screen.
    static const HOSceneArt dorvan =
        painting("painting2", k_screen_width, k_screen_height, 200, 24, 814, 720);
    static const HOSceneArt crusaders = painting("painting_level_0", 834, 700, 0, 0, 834, 700);
    static const HOSceneArt la = picture("level_add1");
    static const HOSceneArt colombia = picture("level_add2_done");
    static const HOSceneArt london = picture("level_add3");
    static const std::vector<const HOSceneArt*> scenes = {&dorvan, &crusaders, &la, &colombia, &london};
    return scenes;
}

void add_painting_and_picture_scenes(DataSet& data) {
    for (const HOSceneArt* scene : painting_and_picture_scenes())
        add_layer_file(data, hidden_object_layers(*scene));
}

}  // namespace orv::demo_data
