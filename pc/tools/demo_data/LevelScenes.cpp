// The scenes of the hidden-object levels that share the common scene sequence: the underwater
// wreck, the yacht, the office, the London street, the jungle camp and the airport terminal.
// Each is the shared set of everyday objects (enough for a free play of 40 and more) with the
// level's own sound-source objects, its second-stage objects, its tools and tickets and its
// scenery, plus the animations its code plays.
#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/mathematics/Matrix4x4.h"

#include <string>
#include <vector>

#include "demo_data/AnimationTracks.h"
#include "demo_data/HiddenObjectScenes.h"
#include "demo_data/LevelSceneParts.h"

namespace orv::demo_data {

namespace {

constexpr int k_width = 1600;
constexpr int k_height = 700;
// The grid holds the everyday objects; the column right of it the level's own mechanisms.
constexpr int k_grid_columns = 11;
constexpr int k_side_x = 1290;

}  // namespace

// 43 candidates in every scene, none holding a word any of these levels reads.
const std::vector<std::string>& everyday_objects() {
    static const std::vector<std::string> names = {
        "crow 1", "crow 2", "crow 3",  "vase 1", "vase 2", "candle 1", "candle 2", "feather", "pocket watch",
        "sheep",  "anchor", "apple",   "bell",   "book",   "boot",     "bowl",     "button",  "cactus",
        "camera", "chair",  "compass", "crown",  "cup",    "dice",     "drum",     "egg",     "glove",
        "guitar", "hat",    "horn",    "jug",    "kite",   "ladder",   "leaf",     "lemon",   "mask",
        "mirror", "mug",    "owl",     "pear",   "teapot", "umbrella", "violin",
    };
    return names;
}

std::vector<std::string> numbered(const std::string& stem, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(stem + std::to_string(i));
    return names;
}

// The item exclusions most of these levels share, with `own` in the middle.
std::vector<std::string> usual_exclusions(const std::vector<std::string>& own) {
    return ho_game::BaseHOLevelScreen::usual_exclusions(own);
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> lists) {
    std::vector<std::string> all;
    for (const auto& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

// The source sounds "src/<stem>_<first>.ogg" to "src/<stem>_<last>.ogg".
std::vector<std::string> sounds(const std::string& stem, int first, int last) {
    std::vector<std::string> names;
    for (const std::string& name : numbered("src/" + stem + "_", first, last))
        names.push_back(name + ".ogg");
    return names;
}

// A scene of the everyday objects and `own` laid out on the grid; `side` then lies in the column
// right of it, and the scenery over everything.
HOSceneArt scene_of(const std::string& name, const std::string& particles,
                    const std::vector<std::string>& own, const std::vector<SceneObject>& side) {
    HOSceneArt scene;
    scene.name = name;
    scene.exclusions = usual_exclusions();
    scene.width = k_width;
    scene.height = k_height;
    scene.particles_animation = particles;
    scene.objects.push_back({"$background", 0, 0, k_width, k_height});
    lay_out_objects(scene, joined({everyday_objects(), own, {"particle_dust"}}),
                    {"anchor", "teapot", "violin"}, k_grid_columns);
    scene.objects.insert(scene.objects.end(), side.begin(), side.end());
    return scene;
}

void add_scenery(HOSceneArt& scene) {
    scene.objects.push_back({"post_effect_glow", 600, 0, 300, 200});
    scene.objects.push_back({"@frame", 0, 0, k_width, k_height});
    add_item_words(scene);
}

// A ticket slip lying on the object `on`, drawn over it.
SceneObject ticket_on(const HOSceneArt& scene, const std::string& name, const std::string& on) {
    const SceneObject& object = scene.object(on);
    SceneObject ticket{name,
                       object.x + object.width / 2 - 35,
                       object.y + object.height / 2 - 20,
                       70,
                       40,
                       ObjectShape::slip,
                       k_paper};
    return ticket;
}

mathematics::Matrix4x4<float> place_at(float x, float y) {
    auto place = mathematics::Matrix4x4<float>::identity();
    place.e41 = x;
    place.e42 = y;
    return place;
}

// A track that holds `object` where it lies until `from`, then moves it by (dx, dy) until `to`.
std::shared_ptr<base_game::HierarchyAnimationTrack> step_track(const std::string& track_name,
                                                               const SceneObject& object, float from,
                                                               float to, float dx, float dy, float length) {
    const auto x = static_cast<float>(object.x);
    const auto y = static_cast<float>(object.y);
    auto track = track_at(track_name, x, y, length);
    if (from > 0.0f)
        track->m_transformation.add_key(place_at(x, y), from);
    track->m_transformation.add_key(place_at(x + dx, y + dy), to);
    track->m_transformation.add_key(place_at(x + dx, y + dy), length);
    // Drawn all along, in its own colours.
    track->m_visibility.add_key(true, 0.0f);
    add_fade(*track, 0.0f, length, 1.0f, 1.0f);
    return track;
}

namespace {

// The wreck's chain: the short rope comes down, the hook swings to the chest, the long rope
// tightens and the chest rises, one second each, with a marker at the end of every step.
std::shared_ptr<base_game::Animation> underwater_chain(const HOSceneArt& scene) {
    constexpr float k_length = 4.0f;
    auto animation = animation_named("level_underwater_chain");
    animation->m_tracks = {
        step_track("rope_0", scene.object("$rope layer -c"), 0.0f, 1.0f, 0.0f, 60.0f, k_length),
        step_track("hook", scene.object("$hook layer"), 1.0f, 2.0f, 80.0f, 60.0f, k_length),
        step_track("rope_1", scene.object("$rope layer 1"), 2.0f, 3.0f, 0.0f, -40.0f, k_length),
        step_track("chest", scene.object("chest -t"), 3.0f, 4.0f, 0.0f, -120.0f, k_length),
    };
    animation->m_markers = {
        {0.0f, "default"}, {1.0f, "rope_0"}, {2.0f, "hook"}, {3.0f, "rope_1"}, {k_length, "default_end"},
    };
    return animation;
}

// The collage: the photo ring and its photos, pale until the first stage is done, come up to
// full colour.
std::shared_ptr<base_game::Animation> collage(const HOSceneArt& scene) {
    constexpr float k_length = 1.5f;
    auto animation = animation_named("add2");
    for (const SceneObject& object : scene.objects) {
        if (object.name.find("paper_round") == std::string::npos)
            continue;
        auto track =
            track_at(object.name, static_cast<float>(object.x), static_cast<float>(object.y), k_length);
        track->m_visibility.add_key(true, 0.0f);
        add_fade(*track, 0.0f, k_length, 0.4f, 1.0f);
        animation->m_tracks.push_back(track);
    }
    animation->m_markers = {{0.0f, "default"}, {k_length, "default_end"}};
    return animation;
}

HOSceneArt make_underwater() {
    HOSceneArt scene =
        scene_of("level_underwater", "level_underwater", {"clock 1", "walkie-talkie -t", "$bubble"},
                 {
                     {"$rope layer -c", k_side_x + 20, 30, 20, 150, ObjectShape::slip},
                     {"$rope layer 1", k_side_x + 200, 30, 20, 220, ObjectShape::slip},
                     {"$hook layer", k_side_x + 60, 200, 70, 70, ObjectShape::diamond},
                     {"chest -t", k_side_x + 140, 420, 140, 100, ObjectShape::box},
                 });
    scene.copy_tracks = {"$bubble$1"};
    scene.objects.push_back(ticket_on(scene, "ticket -1 [walkie-talkie -t]", "walkie-talkie -t"));
    scene.objects.push_back(ticket_on(scene, "ticket -2 -1 [$hook layer]", "$hook layer"));
    scene.objects.push_back(ticket_on(scene, "ticket -3 -2 [$rope layer 1]", "$rope layer 1"));
    scene.objects.push_back(ticket_on(scene, "ticket -4 -3 [chest -t]", "chest -t"));
    scene.sounds =
        joined({sounds("walkie-talkie", 0, 4),
                {"src/underwater_0.ogg", "src/underwater_2.ogg", "src/underwater_3.ogg", "src/clock_2.ogg"}});
    add_scenery(scene);
    scene.animations = {underwater_chain(scene)};
    return scene;
}

HOSceneArt make_yacht() {
    HOSceneArt scene = scene_of("yacht", "yacht_particles",
                                joined({{"cat 5687", "transmitter", "clock 2"}, numbered("number ", 1, 4)}));
    scene.exclusions = usual_exclusions({"number"});
    scene.stage_patterns = {"number"};
    scene.sounds = joined({sounds("cat", 0, 2),
                           sounds("radio", 0, 2),
                           sounds("radio_buzz", 0, 1),
                           sounds("walkie-talkie", 0, 4),
                           {"src/clock_1.ogg"}});
    add_scenery(scene);
    return scene;
}

HOSceneArt make_la_1() {
    // The ring is drawn below its photos: until it comes to the front they lie over it, and after
    // that they show through its open middle.
    std::vector<SceneObject> side = {
        {"paper_round", k_side_x, 120, 290, 300, ObjectShape::ring, k_paper},
        {"paper_round photo 1", k_side_x + 35, 155, 105, 110, ObjectShape::box},
        {"paper_round photo 2", k_side_x + 150, 155, 105, 110, ObjectShape::disc},
        {"paper_round photo 3", k_side_x + 35, 275, 105, 110, ObjectShape::diamond},
        {"paper_round photo 4", k_side_x + 150, 275, 105, 110, ObjectShape::box},
        {"$Layer 69", k_side_x + 60, 500, 120, 120, ObjectShape::disc},
    };
    side[1].colour = {0.46, 0.72, 0.42};
    side[2].colour = {0.36, 0.62, 0.80};
    side[3].colour = {0.88, 0.74, 0.32};
    side[4].colour = {0.84, 0.60, 0.66};
    HOSceneArt scene = scene_of("la_1", "la_1", {"typewriter", "clock 1", "telephone", "brush"}, side);
    scene.exclusions = usual_exclusions({"brush", "paper_round"});
    scene.stage_patterns = {"paper_round"};
    scene.sounds = joined(
        {sounds("type-machine", 0, 2), {"src/clock_2.ogg", "src/old_phone_ring_0.ogg", "src/fan_0.ogg"}});
    add_scenery(scene);
    scene.animations = {collage(scene)};
    return scene;
}

HOSceneArt make_london() {
    HOSceneArt scene = scene_of("london_x2", "london_x2_particles",
                                joined({{"cat", "clock", "motocycle"}, numbered("paper scroll ", 1, 4)}));
    scene.exclusions = usual_exclusions({"paper scroll"});
    scene.stage_patterns = {"paper scroll"};
    scene.sounds =
        joined({sounds("cat", 0, 2), {"src/ring-bell_1.ogg", "src/raven_0.ogg", "src/moto_0.ogg"}});
    add_scenery(scene);
    return scene;
}

HOSceneArt make_colombia() {
    HOSceneArt scene =
        scene_of("ho_colombia", "colombia1",
                 joined({{"motocycle", "cat 1", "radio set", "crocodile", "$butterfly", "!torch"},
                         numbered("manuscript ", 1, 4)}));
    scene.copy_tracks = {"$butterfly$1"};
    scene.exclusions = {" -t", " -s",         "$",          "@",         "#",
                        "!",   "post_effect", "manuscript", "particle_", "ticket -"};
    scene.stage_patterns = {"manuscript"};
    scene.sounds = joined({{"src/monkey_0.ogg", "src/moto_0.ogg"},
                           sounds("cat", 0, 2),
                           sounds("radio", 0, 2),
                           sounds("radio_buzz", 0, 1),
                           {"src/crocodile_0.ogg", "src/ocean_0.ogg"}});
    add_scenery(scene);
    return scene;
}

HOSceneArt make_terminal() {
    // "particle glow -s" is scenery that only this level disables; its " -s" keeps it from being
    // drawn as an item, which it could never be found as.
    HOSceneArt scene = scene_of(
        "level_0", "level_0_particles",
        joined({{"walkie-talkie 2", "airplane", "clock 2", "fan", "brush", "particle glow -s", "suitcase -t"},
                numbered("piece of ticket ", 1, 4)}));
    scene.objects.push_back(ticket_on(scene, "ticket -1 [suitcase -t]", "suitcase -t"));
    scene.exclusions = {" -t",         " -s",       "$",        "@",   "#",    "piece of ticket",
                        "post_effect", "particle_", "ticket -", "fan", "brush"};
    scene.stage_patterns = {"piece of ticket"};
    scene.sounds = joined({sounds("walkie-talkie", 0, 4),
                           sounds("phone_ring", 0, 3),
                           {"src/airplane_0.ogg", "src/clock_1.ogg"}});
    add_scenery(scene);
    return scene;
}

}  // namespace

const std::vector<const HOSceneArt*>& level_scenes() {
    static const HOSceneArt underwater = make_underwater();
    static const HOSceneArt yacht = make_yacht();
    static const HOSceneArt la_1 = make_la_1();
    static const HOSceneArt london = make_london();
    static const HOSceneArt colombia = make_colombia();
    static const HOSceneArt terminal = make_terminal();
    static const std::vector<const HOSceneArt*> scenes = {&underwater, &yacht,    &la_1,
                                                          &london,     &colombia, &terminal};
    return scenes;
}

}  // namespace orv::demo_data
