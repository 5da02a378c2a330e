// The scenes of the garage and of the jungle village, with the animations their tickets set going:
// the garage's plug, chain and knight statue, and the village's monkey, fire, smoke, rays and wood.
#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "demo_data/AnimationTracks.h"
#include "demo_data/HiddenObjectScenes.h"
#include "demo_data/LevelSceneParts.h"

namespace orv::demo_data {

namespace {

using base_game::Animation;

// The column right of the everyday objects' grid, where the levels' mechanisms stand.
constexpr int k_side = 1290;

// The bound layer pulses from faint to full over [0, length], shown all along.
std::shared_ptr<base_game::HierarchyAnimationTrack> pulse_track(const SceneObject& object, float length) {
    // The track bears the object's own name, so this suits only layers whose track and layer names
    // match, such as "$fire". The smoke layers drop their " -c" in the track name and go through
    // step_track instead.
    auto track = track_at(object.name, static_cast<float>(object.x), static_cast<float>(object.y), length);
    track->m_visibility.add_key(true, 0.0f);
    // The two halves meet at full strength and the second ends at the 0.3 the first began with, so
    // a repeated pulse shows no jump at the seam.
    add_fade(*track, 0.0f, length / 2, 0.3f, 1.0f);
    add_fade(*track, length / 2, length, 1.0f, 0.3f);
    return track;
}

// A track that takes `object` from where it lies through the offsets of `stops` (time, dx, dy),
// shown all along in its own colours.
std::shared_ptr<base_game::HierarchyAnimationTrack> path_track(const std::string& track_name,
                                                               const SceneObject& object,
                                                               const std::vector<std::array<float, 3>>& stops,
                                                               float length) {
    const auto x = static_cast<float>(object.x);
    const auto y = static_cast<float>(object.y);
    auto track = track_at(track_name, x, y, length);
    // Each offset counts from the object's own place, not from the stop before: the chain's 40 and
    // then 100 leave it 100 lower, not 140, and a last stop of 0, 0 brings the monkey home. No key
    // is added here for time 0 unless a stop gives one.
    for (const auto& [time, dx, dy] : stops)
        track->m_transformation.add_key(place_at(x + dx, y + dy), time);
    track->m_visibility.add_key(true, 0.0f);
    add_fade(*track, 0.0f, length, 1.0f, 1.0f);
    return track;
}

// Tracks and markers are taken over as given, with no check or sorting. Callers list the markers
// in time order, from "default" at 0 to "default_end" at the length of their tracks; nothing here
// adds either of them.
std::shared_ptr<Animation> animation_of(const std::string& name,
                                        std::vector<std::shared_ptr<base_game::HierarchyAnimationTrack>> tracks,
                                        std::vector<std::pair<float, std::string>> markers) {
    auto animation = animation_named(name);
    animation->m_tracks = std::move(tracks);
    animation->m_markers = std::move(markers);
    return animation;
}

// The switcher lets the chain down to its middle ("chain"), the weight pulls it to the floor.
std::shared_ptr<Animation> garage_chain(const HOSceneArt& scene) {
    constexpr float k_length = 2.0f;
    // The stop at 1.0 has to agree with the "chain" marker and with the start of the weight's move
    // below. From there the chain goes from 40 to 100 while the weight sinks 60, so both cover the
    // same distance in the same second and stay together.
    auto chain_track = path_track("chain", scene.object("$chain -c"), {{1.0f, 0.0f, 40.0f}, {k_length, 0.0f, 100.0f}},
                                  k_length);
    return animation_of("chain_ticket",
                        {chain_track, step_track("girya", scene.object("weight -t"), 1.0f, 2.0f, 0.0f, 60.0f, k_length)},
                        {{0.0f, "default"}, {1.0f, "chain"}, {k_length, "default_end"}});
}

// The objects come first, then the tickets, the scenery and last the animations, because tickets
// and tracks take their places from objects looked up by name in the scene.
HOSceneArt make_garage() {
    HOSceneArt scene = scene_of("ho_level_1", "level_1_particles",
                                {"radio set", "watch", "clock 8", "telephone 1", "telephone 2", "plug -t -c",
                                 "switcher -t"},
                                {
                                    {"$chain -c", k_side + 40, 20, 20, 200, ObjectShape::slip},
                                    {"weight -t", k_side + 5, 230, 90, 70, ObjectShape::box},
                                    {"$knight", k_side + 150, 240, 120, 200, ObjectShape::box},
                                    {"particle_statue", k_side + 165, 470, 90, 70, ObjectShape::disc},
                                });
    // The name in brackets is the object the slip lies on and has to match the last argument. A
    // second number is the ticket that must come first: 3 waits for 2 and 4 for 3, while 1 and 2
    // are free from the start.
    scene.objects.push_back(ticket_on(scene, "ticket -1 [plug -t -c]", "plug -t -c"));
    scene.objects.push_back(ticket_on(scene, "ticket -2 [switcher -t]", "switcher -t"));
    scene.objects.push_back(ticket_on(scene, "ticket -3 -2 [weight -t]", "weight -t"));
    scene.objects.push_back(ticket_on(scene, "ticket -4 -3 [particle_statue]", "particle_statue"));
    scene.sounds = joined({sounds("radio", 0, 2),
                           sounds("radio_buzz", 0, 1),
                           {"src/garage_door_1.ogg", "src/garage_door_2.ogg", "src/metal-door-close_0.ogg",
                            "src/clock_3.ogg", "src/clock_1.ogg"},
                           sounds("old_phone_ring", 0, 1)});
    // Added after the tickets, so that the scenery comes later in the object list than the slips.
    add_scenery(scene);
    scene.animations = {
        // The plug goes into its socket.
        animation_of("shteker_ticket",
                     {step_track("control", scene.object("plug -t -c"), 0.0f, 0.5f, 0.0f, -30.0f, 0.5f)},
                     {{0.0f, "default"}, {0.5f, "default_end"}}),
        // The knight lifts his sword arm.
        animation_of("knight_particles", {step_track("$knight", scene.object("$knight"), 0.0f, 1.0f, 0.0f, -20.0f, 1.0f)},
                     {{0.0f, "default"}, {1.0f, "default_end"}}),
        garage_chain(scene),
    };
    return scene;
}

// The monkey runs down to the key, leaves it there and climbs back.
std::shared_ptr<Animation> village_monkey(const HOSceneArt& scene) {
    constexpr float k_length = 2.0f;
    // The monkey starts at y 40 and is 200 lower after one second, so its 80 high layer then spans
    // 240 to 320 and overlaps the key, which lies at 300.
    auto monkey_track =
        path_track("monkey", scene.object("monkey -c"), {{1.0f, 0.0f, 200.0f}, {k_length, 0.0f, 0.0f}}, k_length);
    // The key lies hidden until the monkey drops it.
    const SceneObject& key = scene.object("key");
    auto key_track = track_at("key", static_cast<float>(key.x), static_cast<float>(key.y), k_length);
    key_track->m_visibility.add_key(false, 0.0f);
    // This time is the monkey's lowest stop; if one moves, the other must too. No later key hides
    // the key again, so it stays in view while the monkey climbs back.
    key_track->m_visibility.add_key(true, 1.0f);
    add_fade(*key_track, 0.0f, k_length, 1.0f, 1.0f);
    return animation_of("level4_monkey", {monkey_track, key_track}, {{0.0f, "default"}, {k_length, "default_end"}});
}

HOSceneArt make_village() {
    std::vector<SceneObject> side = {
        {"$radio box 4", k_side + 20, 200, 80, 50, ObjectShape::box},
        {"$firewood", k_side + 20, 300, 120, 30, ObjectShape::slip},
        {"smoke1 -c", k_side + 30, 400, 40, 60, ObjectShape::disc},
        {"smoke2 -c", k_side + 90, 400, 40, 60, ObjectShape::disc},
        {"$fire", k_side + 20, 520, 120, 80, ObjectShape::diamond},
        {"monkey -c", k_side + 200, 40, 80, 80, ObjectShape::disc},
        {"particle_monkey", k_side + 220, 140, 40, 40, ObjectShape::diamond},
        {"key", k_side + 210, 300, 70, 50, ObjectShape::box},
        {"$rays", k_side + 150, 540, 150, 90, ObjectShape::disc},
        {"$motorcycle", k_side + 160, 650, 110, 40, ObjectShape::box},
    };
    // The indices count from 0 into the list above: 7 is "key" and 8 is "$rays". A piece put in
    // before them shifts both. The changes must also come before scene_of, which is handed the
    // list.
    side[7].hidden = true;  // brought out by the monkey
    side[8].colour = k_highlight;
    HOSceneArt scene = scene_of("level_4", "",
                                {"cat 1", "clock 2", "guitar 1", "wood -t", "loupe -t", "eye_cover"}, side);
    // This replaces the whole list, so the general markers have to be repeated here. The entries
    // are parts of names: " -t" stands in "wood -t", "smoke" in both smoke layers, and "key" in
    // "monkey -c" as well as in the key itself.
    scene.exclusions = {" -t", " -s", "$", "@", "#", "post_effect", "particle_", "ticket -", "eye_cover", "smoke", "key"};
    scene.objects.push_back(ticket_on(scene, "ticket -1 [wood -t]", "wood -t"));
    scene.objects.push_back(ticket_on(scene, "ticket -2 [loupe -t]", "loupe -t"));
    // The slip is placed by the key's authored position, which is there even though the key starts
    // hidden.
    scene.objects.push_back(ticket_on(scene, "ticket -3 -2 [key]", "key"));
    scene.sounds = joined({sounds("cat", 0, 2),
                           {"src/monkey_0.ogg", "src/raven_0.ogg", "src/moto_0.ogg", "src/guitar_0.ogg"},
                           sounds("radio", 0, 2),
                           sounds("radio_buzz", 0, 1),
                           {"src/clock_1.ogg"}});
    add_scenery(scene);

    // The lookups wait until the last object has been added, since a reference into a list that
    // still grows could be left dangling.
    const SceneObject& fire = scene.object("$fire");
    // The length equals the "default_end" time of "fire_smoke" below. The peak falls at 0.75, so
    // "start_fire" at 0.5 comes while the fire is still brightening.
    auto fire_track = pulse_track(fire, 1.5f);
    const SceneObject& smoke1 = scene.object("smoke1 -c");
    const SceneObject& smoke2 = scene.object("smoke2 -c");
    // The firewood drops from y 300 by 310 to 610, just under the fire, whose layer ends at 520 +
    // 80 = 600.
    scene.animations = {
        village_monkey(scene),
        animation_of("fire_smoke", {fire_track}, {{0.0f, "default"}, {0.5f, "start_fire"}, {1.5f, "default_end"}}),
        animation_of("level4_particles",
                     {step_track("smoke1", smoke1, 0.0f, 2.0f, 0.0f, -30.0f, 2.0f),
                      step_track("smoke2", smoke2, 0.5f, 2.0f, 0.0f, -40.0f, 2.0f)},
                     {{0.0f, "default"}, {2.0f, "default_end"}}),
        animation_of("level4_monkey_particles", {pulse_track(scene.object("particle_monkey"), 1.0f)},
                     {{0.0f, "default"}, {1.0f, "default_end"}}),
        animation_of("rays", {pulse_track(scene.object("$rays"), 1.0f)}, {{0.0f, "default"}, {1.0f, "default_end"}}),
        // The wood drops by the fire.
        animation_of("wood", {step_track("$firewood", scene.object("$firewood"), 0.0f, 0.8f, 0.0f, 310.0f, 0.8f)},
                     {{0.0f, "default"}, {0.8f, "default_end"}}),
    };
    return scene;
}

}  // namespace

// The scenes are built once, on the first call, and live until the program ends. The list holds
// bare pointers to them, so they must stay static and be declared before it.
const std::vector<const HOSceneArt*>& garage_and_village_scenes() {
    static const HOSceneArt garage = make_garage();
    static const HOSceneArt village = make_village();
    static const std::vector<const HOSceneArt*> scenes = {&garage, &village};
    return scenes;
}

}  // namespace orv::demo_data
