// The scenes of the forest, the coast and the Maltese house: each a set of objects of its own
// place (enough for a free play of 40 and more, its sound-source objects among them), the tools
// and tickets of its chain puzzle, the controls its chain moves, and its scenery. The chain's
// markers follow the tickets' prerequisites, so that no step is ever played behind the one
// before it.
#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/mathematics/Matrix4x4.h"

#include <string>
#include <vector>

#include "demo_data/AnimationTracks.h"
#include "demo_data/HiddenObjectScenes.h"

namespace orv::demo_data {

namespace {

constexpr int k_scene_width = 1600;
constexpr int k_scene_height = 700;
constexpr int k_columns = 11;
// Right of the grid: where the chain's controls lie.
constexpr int k_chain_x = 1290;
constexpr float k_step = 1.0f;  // seconds of each chain step

// One chain control: the object it moves, when it moves and by how much, when a layer the chain
// brings in first shows (0: from the start), and how far below its place in the layer file the
// chain's first frame holds it.
struct ChainMove {
    std::string track;
    std::string object;
    float from = 0.0f, to = 0.0f;
    float dx = 0.0f, dy = 0.0f;
    float shown_from = 0.0f;
    float start_dy = 0.0f;
};

mathematics::Matrix4x4<float> translation(float x, float y) {
    auto matrix = mathematics::Matrix4x4<float>::identity();
    matrix.e41 = x;
    matrix.e42 = y;
    return matrix;
}

// The chain `name` over `moves`; `markers` in time order, the last one ("default_end") at its end.
std::shared_ptr<base_game::Animation> chain_animation(const HOSceneArt& scene, const std::string& name,
                                                      const std::vector<ChainMove>& moves,
                                                      std::vector<base_game::Animation::TimedName> markers) {
    const float length = markers.back().first;
    auto animation = animation_named(name);
    for (const ChainMove& move : moves) {
        const SceneObject& object = scene.object(move.object);
        const auto x = static_cast<float>(object.x);
        const auto y = static_cast<float>(object.y) + move.start_dy;
        auto track = track_at(move.track, x, y, length);
        if (move.to > move.from) {
            track->m_transformation.add_key(translation(x, y), move.from);
            track->m_transformation.add_key(translation(x + move.dx, y + move.dy), move.to);
            track->m_transformation.add_key(translation(x + move.dx, y + move.dy), length);
        }
        if (move.shown_from > 0.0f)
            track->m_visibility.add_key(false, 0.0f);
        track->m_visibility.add_key(true, move.shown_from);
        add_fade(*track, 0.0f, length, 1.0f, 1.0f);
        animation->m_tracks.push_back(track);
    }
    markers.insert(markers.begin(), {0.0f, "default"});
    animation->m_markers = std::move(markers);
    return animation;
}

// A ticket slip on the lower half of the object `on`, so the object's own click point stays free.
SceneObject slip_on(const HOSceneArt& scene, const std::string& name, const std::string& on) {
    const SceneObject& object = scene.object(on);
    return {
        name,   object.x + object.width / 2 - 30, object.y + object.height - 34, 60, 30, ObjectShape::slip,
        k_paper};
}

// The scene `name`: `objects` on the grid with a glint or two of particles, then `chain` in the
// column right of it, the tickets on their objects and the scenery over everything.
HOSceneArt scene_of(const std::string& name, std::vector<std::string> objects,
                    const std::vector<SceneObject>& chain,
                    const std::vector<std::pair<std::string, std::string>>& tickets) {
    HOSceneArt scene;
    scene.name = name;
    scene.width = k_scene_width;
    scene.height = k_scene_height;
    scene.objects.push_back({"$background", 0, 0, k_scene_width, k_scene_height});
    objects.push_back("particle_glint");
    lay_out_objects(scene, objects, {objects[3], objects[9]}, k_columns);
    scene.objects.insert(scene.objects.end(), chain.begin(), chain.end());
    for (const auto& [ticket, on] : tickets)
        scene.objects.push_back(slip_on(scene, ticket, on));
    scene.objects.push_back({"post_effect_haze", 500, 0, 400, 180});
    scene.objects.push_back({"@frame", 0, 0, k_scene_width, k_scene_height});
    add_item_words(scene);
    return scene;
}

// A loop of the particles: each glint pulses where it lies. Coast's net is moved by the chain
// alone, so no particle track names it.
std::shared_ptr<base_game::Animation> glints(const HOSceneArt& scene, const std::string& name) {
    constexpr float k_length = 1.6f;
    auto animation = animation_named(name);
    for (const SceneObject& object : scene.objects) {
        if (object.name != "particle_glint")
            continue;
        auto track =
            track_at(object.name, static_cast<float>(object.x), static_cast<float>(object.y), k_length);
        track->m_visibility.add_key(true, 0.0f);
        add_fade(*track, 0.0f, k_length / 2, 0.3f, 1.0f);
        add_fade(*track, k_length / 2, k_length, 1.0f, 0.3f);
        animation->m_tracks.push_back(track);
    }
    return animation;
}

std::vector<std::string> exclusions(const std::vector<std::string>& own) {
    return ho_game::BaseHOLevelScreen::usual_exclusions(own);
}

// "src/<stem>_<number>.ogg" for each number, after `others`.
std::vector<std::string> source_sounds(std::vector<std::string> others, const std::string& stem,
                                       std::initializer_list<int> numbers) {
    std::vector<std::string> names = std::move(others);
    for (const int number : numbers)
        names.push_back("src/" + stem + "_" + std::to_string(number) + ".ogg");
    return names;
}

HOSceneArt make_forest() {
    const int x = k_chain_x;
    HOSceneArt scene = scene_of(
        "forest",
        {"bear",       "owl",        "crow 1",    "crow 2",       "raven",    "acorn",     "pine cone",
         "mushroom 1", "mushroom 2", "fern",      "hedgehog",     "squirrel", "fox",       "badger",
         "stump",      "axe",        "lantern",   "basket",       "berries",  "nest",      "egg",
         "snail",      "frog",       "log",       "hunting horn", "bow",      "quiver",    "boot",
         "hat",        "pipe",       "flask",     "map",          "compass",  "butterfly", "beetle",
         "moss",       "feather",    "antler",    "walnut",       "kettle",   "blanket",   "candle",
         "hare",       "monkey",     "male sign", "#burrow"},
        {
            {"rope -t", x, 20, 40, 160, ObjectShape::slip, k_paper},
            {"magnet -t", x + 60, 40, 90, 70, ObjectShape::ring},
            {"!magnet_rope", x + 20, 190, 60, 60, ObjectShape::diamond},
            {"key -t", x + 170, 40, 90, 60, ObjectShape::box},
            {"spear -t", x + 20, 280, 260, 40, ObjectShape::slip},
            {"lock -t", x + 160, 360, 100, 100, ObjectShape::box},
            {"!hole", x + 20, 360, 110, 90, ObjectShape::disc, {0.2, 0.16, 0.12}},
            {"!jewel-box", x + 20, 500, 120, 80, ObjectShape::box, k_highlight},
            {"!letter", x + 160, 500, 100, 70, ObjectShape::slip, k_paper},
        },
        {{"ticket -1 [rope -t]", "rope -t"},
         {"ticket -2 -1 [magnet -t]", "magnet -t"},
         {"ticket -3 -2 [key -t]", "key -t"},
         {"ticket -4 -3 [lock -t]", "lock -t"},
         {"ticket -5 [spear -t]", "spear -t"}});
    scene.exclusions = exclusions({"!"});
    scene.exclusions.push_back("male sign");
    scene.particles_animation = "forest_particles";
    // The magnet is tied to the rope and lowered; the key goes down to the lock, which drops away
    // from a hole where the jewel box rises and its letter shows.
    scene.animations = {
        chain_animation(scene, "forest_chain",
                        {
                            {"rope", "rope -t", 0, k_step, 0, 30},
                            {"magnet", "magnet -t", 0, k_step, -40, 120},
                            {"magnet_with_rope", "!magnet_rope", 0, k_step, -40, 120},
                            {"key", "key -t", k_step, 2 * k_step, 0, 300},
                            {"spear", "spear -t"},
                            {"lock", "lock -t", 2 * k_step, 3 * k_step, 0, 60},
                            {"hole", "!hole", 0, 0, 0, 0, 2.5f * k_step},
                            {"jewel_box", "!jewel-box", 2 * k_step, 3 * k_step, 0, -60},
                            {"letter", "!letter", 0, 0, 0, 0, 2.8f * k_step},
                        },
                        {{k_step, "magnet"}, {2 * k_step, "key"}, {3 * k_step, "default_end"}})};
    scene.sounds = source_sounds({"src/ocean_0.ogg", "src/owl_0.ogg", "src/raven_0.ogg"}, "bear", {0, 2, 3});
    return scene;
}

HOSceneArt make_coast() {
    const int x = k_chain_x;
    HOSceneArt scene = scene_of(
        "coast",
        {"yacht",      "aircraft 922", "cannon",     "watch",   "raven",     "seagull 1", "seagull 2",
         "shell 1",    "shell 2",      "starfish",   "crab",    "oar",       "anchor",    "buoy",
         "lighthouse", "sail",         "barrel",     "lobster", "pebble",    "driftwood", "spyglass",
         "compass",    "sandal",       "bucket",     "spade",   "kite",      "umbrella",  "towel",
         "hat",        "lantern",      "chest",      "coin",    "pearl",     "seaweed",   "fish",
         "rope coil",  "cabinet",      "sandcastle", "turtle",  "jellyfish", "palm",      "pelican",
         "sunhat",     "flippers",     "knight",     "#cave"},
        {
            {"net -t", x, 20, 120, 80, ObjectShape::diamond},
            {"particle_net", x + 150, 20, 120, 120, ObjectShape::ring, k_paper},
            {"bottle -t", x + 20, 200, 60, 130, ObjectShape::slip, {0.3, 0.6, 0.4}},
            {"!svitok", x + 150, 220, 100, 60, ObjectShape::slip, k_paper},
            {"!bottle_part_1", x + 20, 420, 70, 60, ObjectShape::diamond, {0.3, 0.6, 0.4}},
            {"!bottle_part_2", x + 120, 420, 70, 60, ObjectShape::diamond, {0.3, 0.6, 0.4}},
        },
        {{"ticket -1 [net -t]", "net -t"}, {"ticket -2 -1 [bottle -t]", "bottle -t"}});
    scene.exclusions = exclusions({"!", "knight"});
    // The particles loop over the glints only; the net is the chain's.
    scene.animations = {glints(scene, "coast_particles")};
    // The net is cast and brings up the bottle, which breaks on the rocks and frees the scroll.
    scene.animations.push_back(
        chain_animation(scene, "coast_chain",
                        {
                            {"particle_net", "particle_net", 0, k_step, -20, 160},
                            {"svitok", "!svitok", 0, 0, 0, 0, 1.6f * k_step},
                            {"bottle", "bottle -t", k_step, 2 * k_step, 40, 100},
                            {"bottle_part_1", "!bottle_part_1", 0, 0, 0, 0, 1.8f * k_step},
                            {"bottle_part_2", "!bottle_part_2", 0, 0, 0, 0, 1.8f * k_step},
                        },
                        {{k_step, "net"}, {2 * k_step, "default_end"}}));
    scene.sounds = source_sounds(
        {"src/ocean_0.ogg", "src/airplane_0.ogg", "src/clock_3.ogg", "src/raven_0.ogg"}, "cannon", {3, 4});
    return scene;
}

HOSceneArt make_malta() {
    const int x = k_chain_x;
    HOSceneArt scene = scene_of(
        "final_level_malta", {"kitten",     "radio set", "handbell 89", "handbell 1", "handbell 865",
                              "teapot",     "clock",     "vase",        "lamp",       "book 1",
                              "book 2",     "globe",     "inkwell",     "quill",      "candle",
                              "mirror",     "painting",  "rug",         "chair",      "cushion",
                              "typewriter", "telephone", "gramophone",  "record",     "spectacles",
                              "umbrella",   "hat",       "glove",       "key ring",   "coin",
                              "stamp",      "postcard",  "cup",         "saucer",     "spoon",
                              "bowl",       "basket",    "bread",       "orange",     "lemon",
                              "bottle",     "cork",      "scissors",    "thimble",    "piece of ticket 1",
                              "#cellar"},
        {
            {"flag -t", x, 30, 80, 120, ObjectShape::diamond, {0.8, 0.2, 0.2}},
            {"letter -t", x + 110, 20, 90, 60, ObjectShape::slip, k_paper},
            {"letter opener -t", x + 220, 20, 60, 110, ObjectShape::slip},
            {"!letter_open", x + 20, 240, 120, 90, ObjectShape::box, k_paper},
            {"!safe_back", x + 150, 380, 130, 150, ObjectShape::box, {0.35, 0.35, 0.4}},
        },
        {{"ticket -1 [flag -t]", "flag -t"},
         {"ticket -2 -1 [letter opener -t]", "letter opener -t"},
         {"ticket -3 -2 [!safe_back]", "!safe_back"},
         {"ticket -4 -2 [!letter_open]", "!letter_open"},
         {"ticket -5 [letter -t]", "letter -t"}});
    scene.exclusions = exclusions({"!", "piece of ticket"});
    // The flag is raised from half-mast (the chain's first frame holds it lower than the layer
    // file draws it); the letter is slit open on the desk and shows the way into the safe,
    // whose back swings open.
    scene.animations = {
        chain_animation(scene, "malta_chain",
                        {
                            {"letter", "letter -t", k_step, 2 * k_step, -80, 220},
                            {"flag", "flag -t", 0, k_step, 0, -80, 0, 50},
                            {"letter_open", "!letter_open", 0, 0, 0, 0, 1.5f * k_step},
                            {"safe_back", "!safe_back", 2 * k_step, 3 * k_step, -120, 0},
                        },
                        {{k_step, "flag"}, {2 * k_step, "safe"}, {3 * k_step, "default_end"}})};
    scene.sounds =
        source_sounds({"src/cat_0.ogg", "src/cat_1.ogg", "src/cat_2.ogg", "src/radio_0.ogg",
                       "src/radio_1.ogg", "src/radio_2.ogg", "src/ring-bell_0.ogg", "src/door_scretch_0.ogg"},
                      "radio_buzz", {0, 1});
    return scene;
}

}  // namespace

const std::vector<const HOSceneArt*>& forest_coast_malta_scenes() {
    static const HOSceneArt forest = make_forest();
    static const HOSceneArt coast = make_coast();
    static const HOSceneArt malta = make_malta();
    static const std::vector<const HOSceneArt*> scenes = {&forest, &coast, &malta};
    return scenes;
}

}  // namespace orv::demo_data
