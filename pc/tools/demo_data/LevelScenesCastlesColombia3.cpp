// The scenes of the two castle levels and of the jungle clearing: the castle hall with its
// numbered plates, its tools and tickets and the chain they play; the armoury with its swords,
// axes and collage; the clearing with its birds and flowers under the jungle camp's butterflies.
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

using ho_game::BaseHOLevelScreen;

constexpr int k_width = 1600;
constexpr int k_height = 700;
constexpr int k_grid_columns = 11;
// The column right of the grid holds each level's own mechanisms.
constexpr int k_side_x = 1290;

// 43 things of a castle hall, none holding a word the castle levels read ("number", "key",
// "sword", "axe", "collage").
const std::vector<std::string>& hall_objects() {
    static const std::vector<std::string> names = {
        "goblet 1", "goblet 2", "goblet 3", "candle 1", "candle 2", "helmet",  "lantern",   "crown",  "scroll",
        "quill",    "inkpot",   "chess knight", "dice", "harp",     "lute",    "drum",      "horn",   "bell",
        "jug",      "bowl",     "ring",     "coin",     "banner",   "tapestry", "crossbow", "arrow",  "boot",
        "glove",    "hat",      "cloak",    "mirror",   "hourglass", "globe",  "book",      "teapot", "apple",
        "pear",     "bread",    "cheese",   "owl",      "raven",    "mask",    "feather",
    };
    return names;
}

// The castle's ambient sources: the telephone, the bell and the radio are objects of the scene.
const std::vector<std::string>& castle_source_objects() {
    static const std::vector<std::string> names = {"telephone", "ring-bell", "radio-station"};
    return names;
}

std::vector<std::string> castle_sounds() {
    std::vector<std::string> sounds = BaseHOLevelScreen::radio_sounds();
    sounds.insert(sounds.end(), {"src/fireplace_0.ogg", "src/phone_dial_0.ogg", "src/ring-bell_0.ogg",
                                 "src/door-scretch_0.ogg", "src/coin-drop_0.ogg", "src/knock-knock_0.ogg",
                                 "src/book-drop_0.ogg", "src/old_phone_ring_0.ogg"});
    return sounds;
}

std::vector<std::string> joined(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

HOSceneArt empty_scene(const std::string& name) {
    HOSceneArt scene;
    scene.name = name;
    scene.width = k_width;
    scene.height = k_height;
    scene.objects.push_back({"$background", 0, 0, k_width, k_height});
    return scene;
}

void add_scenery(HOSceneArt& scene) {
    scene.objects.push_back({"post_effect_glow", 600, 0, 300, 200});
    scene.objects.push_back({"@frame", 0, 0, k_width, k_height});
    add_item_words(scene);
}

// A track that keeps `object` drawn where it lies, moving it by (dx, dy) over the animation's
// `length` seconds while its alpha goes from `from` to `to`.
std::shared_ptr<base_game::HierarchyAnimationTrack> moving_track(const std::string& track_name,
                                                                 const SceneObject& object, float dx, float dy,
                                                                 float from, float to, float length) {
    const auto x = static_cast<float>(object.x);
    const auto y = static_cast<float>(object.y);
    auto track = track_at(track_name, x, y, length);
    auto place = mathematics::Matrix4x4<float>::identity();
    place.e41 = x + dx;
    place.e42 = y + dy;
    track->m_transformation.add_key(place, length);
    track->m_visibility.add_key(true, 0.0f);
    add_fade(*track, 0.0f, length, from, to);
    return track;
}

// One step of a chain: the animation `name`, `length` seconds, with the marker "default_end" at
// its end.
std::shared_ptr<base_game::Animation> chain_step(
    const std::string& name, float length,
    std::vector<std::shared_ptr<base_game::HierarchyAnimationTrack>> tracks) {
    auto animation = animation_named(name);
    animation->m_tracks = std::move(tracks);
    animation->m_markers = {{0.0f, "default"}, {length, "default_end"}};
    return animation;
}

// The hall's dust drifts to the right, two seconds a round.
std::shared_ptr<base_game::Animation> hall_particles(const HOSceneArt& scene) {
    auto animation = animation_named("level13_particles");
    animation->m_tracks = {moving_track("particle_dust", scene.object("particle_dust"), 30.0f, 0.0f, 1.0f, 1.0f, 2.0f)};
    return animation;
}

HOSceneArt make_castle_hall() {
    HOSceneArt scene = empty_scene("level_13");
    scene.exclusions = {" -t", " -s", "$", "@", "#", "number", "post_effect", "particle_", "key", "ticket -"};
    scene.stage_patterns = {"number"};
    std::vector<std::string> grid = joined(hall_objects(), castle_source_objects());
    grid = joined(grid, {"number 1", "number 2", "number 3", "number 4", "key", "particle_dust"});
    lay_out_objects(scene, grid, {"helmet", "lantern", "globe"}, k_grid_columns);

    // The tools lie at hand from the start; their chain takes them over once their tickets are
    // checked. The plaque "$PUSH  RIGHT" is scenery the shield pushes aside.
    scene.objects.insert(
        scene.objects.end(),
        {
            {"golden chain -t", k_side_x + 10, 30, 50, 160, ObjectShape::slip, k_highlight},
            {"golden shield -t", k_side_x + 90, 40, 100, 110, ObjectShape::disc, k_highlight},
            {"flashlight -t", k_side_x + 220, 40, 60, 110, ObjectShape::box},
            {"$flashlight beam", k_side_x + 100, 240, 190, 100, ObjectShape::box, k_paper},
            {"particle_light_off_second", k_side_x + 20, 260, 60, 60, ObjectShape::diamond, k_highlight},
            {"$PUSH  RIGHT", k_side_x + 10, 560, 200, 60, ObjectShape::box},
        });
    // Each ticket lies on its tool; the flashlight's waits for the golden chain's.
    for (const auto& [ticket, tool] : std::vector<std::pair<std::string, std::string>>{
             {"ticket -1 [golden chain -t]", "golden chain -t"},
             {"ticket -2 -1 [flashlight -t]", "flashlight -t"},
             {"ticket -3 [golden shield -t]", "golden shield -t"}}) {
        const SceneObject& under = scene.object(tool);
        scene.objects.push_back({ticket, under.x + under.width / 2 - 25, under.y + under.height / 2 - 15, 50, 30,
                                 ObjectShape::slip, k_paper});
    }
    scene.sounds = castle_sounds();
    add_scenery(scene);

    // The chain falls, the light goes out, the flashlight's beam brings it back, the shield comes
    // down onto the plaque and pushes it to the right.
    const SceneObject& light = scene.object("particle_light_off_second");
    scene.animations = {
        chain_step("level13_chain1", 1.5f,
                   {moving_track("golden chain", scene.object("golden chain -t"), 0.0f, 300.0f, 1.0f, 1.0f, 1.5f)}),
        chain_step("level13_chain2", 1.0f,
                   {moving_track("particle_light_off_second", light, 0.0f, 0.0f, 1.0f, 0.1f, 1.0f)}),
        chain_step("level13_chain3", 1.0f,
                   {moving_track("$flashlight beam", scene.object("$flashlight beam"), 0.0f, 0.0f, 0.15f, 1.0f,
                                 1.0f),
                    moving_track("particle_light_off_second", light, 0.0f, 0.0f, 0.1f, 1.0f, 1.0f)}),
        chain_step("level13_chain4", 1.0f,
                   {moving_track("golden shield", scene.object("golden shield -t"), -60.0f, 400.0f, 1.0f, 1.0f,
                                 1.0f),
                    moving_track("push", scene.object("$PUSH  RIGHT"), 90.0f, 0.0f, 1.0f, 1.0f, 1.0f)}),
        hall_particles(scene),
    };
    return scene;
}

HOSceneArt make_armoury() {
    HOSceneArt scene = empty_scene("level_14");
    scene.inclusions = {"sword", "axe"};
    scene.stage_patterns = {"collage"};
    // Arms among things that are not asked for.
    lay_out_objects(scene,
                    joined({"sword 1", "sword 2", "sword 3", "short sword", "axe 1", "axe 2", "battle axe",
                            "pickaxe", "helmet", "banner", "goblet", "lantern", "crown", "drum"},
                           castle_source_objects()),
                    {"sword 1", "axe 1"}, k_grid_columns);

    // The ring lies below its pieces: until it comes to the front they lie over it, and after
    // that they show through its open middle.
    std::vector<SceneObject> collage = {
        {"collage", k_side_x, 120, 290, 300, ObjectShape::ring, k_paper},
        {"collage knight", k_side_x + 35, 155, 105, 110, ObjectShape::box, {0.46, 0.72, 0.42}},
        {"collage tower", k_side_x + 150, 155, 105, 110, ObjectShape::disc, {0.36, 0.62, 0.80}},
        {"collage dragon", k_side_x + 35, 275, 105, 110, ObjectShape::diamond, {0.88, 0.74, 0.32}},
        {"collage crest", k_side_x + 150, 275, 105, 110, ObjectShape::box, {0.84, 0.60, 0.66}},
    };
    scene.objects.insert(scene.objects.end(), collage.begin(), collage.end());
    scene.sounds = castle_sounds();
    add_scenery(scene);

    // The collage, pale until the arms are found, comes up to full colour.
    std::vector<std::shared_ptr<base_game::HierarchyAnimationTrack>> tracks;
    for (const SceneObject& piece : collage)
        tracks.push_back(moving_track(piece.name, piece, 0.0f, 0.0f, 0.4f, 1.0f, 1.5f));
    scene.animations = {chain_step("add1_new", 1.5f, std::move(tracks))};
    return scene;
}

HOSceneArt make_clearing() {
    HOSceneArt scene = empty_scene("colombia_20_20");
    scene.inclusions = {"bird", "flower"};
    // Every bird and flower, whatever else its name says, with things that are not asked for.
    lay_out_objects(scene,
                    {"bird 1", "bird 2", "blue bird", "humming bird", "$bird", "flower 1", "flower 2", "flower 3",
                     "red flower", "sunflower", "!flower", "palm", "stone", "log", "mushroom", "vine", "bird 3"},
                    {"bird 1", "flower 1"}, k_grid_columns);
    // Only a partner of the birds in sight: asked for with them, found through a hint.
    for (SceneObject& object : scene.objects)
        if (object.name == "bird 3")
            object.hidden = true;

    // The clearing shares the jungle camp's particles: its butterfly and dust lie where the
    // camp's do, so that the copy the particles make of the butterfly flies from it.
    for (const HOSceneArt* camp : level_scenes())
        if (camp->name == "ho_colombia")
            for (const char* shared : {"$butterfly", "particle_dust"})
                scene.objects.push_back(camp->object(shared));
    scene.sounds = {"src/monkey_0.ogg", "src/ocean_0.ogg"};
    add_scenery(scene);
    // The captions of the items whose names mark them as scenery elsewhere.
    scene.words.push_back({"$bird", {L"bird", L"birds"}});
    scene.words.push_back({"!flower", {L"flower", L"flowers"}});
    return scene;
}

}  // namespace

const std::vector<const HOSceneArt*>& castle_and_clearing_scenes() {
    static const HOSceneArt hall = make_castle_hall();
    static const HOSceneArt armoury = make_armoury();
    static const HOSceneArt clearing = make_clearing();
    static const std::vector<const HOSceneArt*> scenes = {&hall, &armoury, &clearing};
    return scenes;
}

}  // namespace orv::demo_data
