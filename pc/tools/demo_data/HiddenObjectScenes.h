#pragma once
#include <memory>
#include <string>
#include <vector>

#include "demo_data/Drawing.h"
#include "demo_data/GameFramework.h"
#include "demo_data/LayerFiles.h"

namespace orv::base_game {
class Animation;
}

namespace orv::demo_data {

class DataSet;

// What a hidden-object scene is drawn from, one row per level: its labelled objects and the
// names the level's code reads, so that tests can click an object by its description.

enum class ObjectShape { box, disc, diamond, slip, ring };
// The width of a ring's frame round its open middle, pixels.
inline constexpr int k_ring_border = 30;

// One layer of the scene. The picture fills the rectangle; its label is the name up to the
// first " -". An object's mask is where its picture is opaque.
struct SceneObject {
    std::string name;  // the layer name, role marks included
    int x = 0, y = 0, width = 0, height = 0;  // scene pixels
    ObjectShape shape = ObjectShape::box;
    Rgba colour = k_button;
    bool hidden = false;
    float opacity = 255.0f;

    // A point well inside the object's mask (at least 5 pixels from its edge), in scene pixels:
    // the middle, or the middle of a ring's top side.
    int click_x() const { return x + width / 2; }
    int click_y() const { return shape == ObjectShape::ring ? y + k_ring_border / 2 : y + height / 2; }
};

// A hidden-object scene and the rules its level applies to the layer names.
struct HOSceneArt {
    std::string name;  // layer file
    int width = 0, height = 0;
    std::vector<SceneObject> objects;  // in drawing order, "$background" first
    // The level's exclusion fragments: a layer whose name holds one is never an item.
    std::vector<std::string> exclusions;
    // The level's include fragments: when there are any, only a layer whose name holds one is an
    // item, whatever its other marks, and the exclusions play no part.
    std::vector<std::string> inclusions;
    // Fragments of the level's later item stages; such layers are no first-stage candidates.
    std::vector<std::string> stage_patterns;
    std::string particles_animation;  // loops over the layers whose names its tracks bear
    // Copies of layers the particles animation makes and moves ("$bubble$1" copies "$bubble").
    std::vector<std::string> copy_tracks;
    // The level's other scene animations (its chain, its collage), written with the scene.
    std::vector<std::shared_ptr<base_game::Animation>> animations;
    std::vector<std::string> sounds;  // positioned sounds the level's sources play ("src/...")
    std::vector<DictionaryWord> words;  // captions of the scene's items

    // The object named `name`; raises Exception when the scene has none.
    const SceneObject& object(const std::string& name) const;
};

// The scene the level-screen tests play: 1400 x 700, wider than the view and lower than the
// screen, with every kind of name a level reads.
const HOSceneArt& generic_scene();

// The scenes of the levels built by the common hidden-object sequence (LevelScenes.cpp):
// "level_underwater", "yacht", "la_1", "london_x2", "ho_colombia", "level_0".
const std::vector<const HOSceneArt*>& level_scenes();
// The garage's and the jungle village's scenes (LevelScenesGarageColombia.cpp): "ho_level_1", "level_4".
const std::vector<const HOSceneArt*>& garage_and_village_scenes();
// The scenes of the two paintings and the three pictures on the leather desk
// (LevelScenesPaintings.cpp): "painting2", "painting_level_0", "level_add1", "level_add2_done",
// "level_add3".
const std::vector<const HOSceneArt*>& painting_and_picture_scenes();
// The forest, coast and Maltese house scenes (LevelScenesForestCoastMalta.cpp): "forest", "coast",
// "final_level_malta".
const std::vector<const HOSceneArt*>& forest_coast_malta_scenes();
// The castle hall, the armoury and the jungle clearing (LevelScenesCastlesColombia3.cpp):
// "level_13", "level_14", "colombia_20_20".
const std::vector<const HOSceneArt*>& castle_and_clearing_scenes();
// The scene named `name` among `hidden_object_scenes`; raises Exception when there is none.
const HOSceneArt& scene_named(const std::string& name);

// Lays `names` out row by row on a grid of `columns` slots of 115 x 110 pixels from the scene's
// top left corner: tickets as paper slips, "#" layers hidden, "particle_" layers as small
// glints; each of `twinned` gets a " -shadow" twin beside it. Raises Exception when the grid
// runs out of rows.
void lay_out_objects(HOSceneArt& scene, const std::vector<std::string>& names,
                     const std::vector<std::string>& twinned, int columns);
// A caption, singular and plural, for every item base name of the scene's objects.
void add_item_words(HOSceneArt& scene);

// Every scene the generator writes.
const std::vector<const HOSceneArt*>& hidden_object_scenes();

// The layer file of a scene: a labelled picture for each object.
LayerFileArt hidden_object_layers(const HOSceneArt& scene);

// A short mono sound of the ambient sources, by name ("src/clock_1.ogg"), different for each name.
std::string ambient_source_sound(const std::string& name);

}  // namespace orv::demo_data
