// Hidden-object scenes drawn from their descriptions: a painted backdrop and a labelled picture
// for every object, so that a person sees what to click and a test knows where each object is.
// Each level's scene is one description here; the generator writes its layer file, its
// particles animation and the sounds its sources play.
#include "demo_data/HiddenObjectScenes.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>

#include "demo_data/AnimationTracks.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/SoundWriter.h"

namespace orv::demo_data {

namespace {

constexpr int k_sound_rate = 22050;

const Rgba k_object_colours[] = {
    {0.80, 0.36, 0.30}, {0.36, 0.62, 0.80}, {0.88, 0.74, 0.32}, {0.46, 0.72, 0.42},
    {0.70, 0.48, 0.78}, {0.90, 0.56, 0.26}, {0.52, 0.70, 0.70}, {0.84, 0.60, 0.66},
};

// The caption drawn on an object: its name up to the first " -".
std::string label_of(const std::string& name) {
    return name.substr(0, name.find(" -"));
}

void draw_object(cairo_t* cr, const SceneObject& object, double w, double h) {
    switch (object.shape) {
    case ObjectShape::box:
        rounded_rectangle(cr, 1, 1, w - 2, h - 2, std::min(w, h) / 5);
        break;
    case ObjectShape::disc:
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, w / 2 - 1, h / 2 - 1);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        break;
    case ObjectShape::diamond:
        cairo_move_to(cr, w / 2, 1);
        cairo_line_to(cr, w - 1, h / 2);
        cairo_line_to(cr, w / 2, h - 1);
        cairo_line_to(cr, 1, h / 2);
        cairo_close_path(cr);
        break;
    case ObjectShape::slip:
        cairo_rectangle(cr, 1, 1, w - 2, h - 2);
        break;
    case ObjectShape::ring:
        // A frame of paper round an open middle: what lies in the middle takes its own clicks.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        rounded_rectangle(cr, 1, 1, w - 2, h - 2, std::min(w, h) / 8);
        cairo_rectangle(cr, k_ring_border, k_ring_border, w - 2 * k_ring_border, h - 2 * k_ring_border);
        break;
    }
    set_colour(cr, object.colour);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set_colour(cr, k_ink);
    cairo_stroke(cr);
    if (object.shape == ObjectShape::ring)
        centred_text(cr, label_of(object.name), w / 2, k_ring_border / 2.0, 13.0, k_ink);
    else if (w >= 40 && h >= 24)
        centred_text(cr, label_of(object.name), w / 2, h / 2, std::min(13.0, h / 3), k_ink);
}

void draw_backdrop(cairo_t* cr, double w, double h) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.93, 0.89, 0.80);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.74, 0.66, 0.54);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // Floor boards, so that a pan is easy to see.
    for (double x = 0; x < w; x += 100)
        line(cr, x, h * 0.55, x - 60, h, 2, {0.55, 0.45, 0.34, 0.6});
    line(cr, 0, h * 0.55, w, h * 0.55, 3, {0.45, 0.36, 0.26, 0.8});
}

void draw_frame(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 4, 4, w - 8, h - 8);
    cairo_set_line_width(cr, 8);
    set_colour(cr, k_frame);
    cairo_stroke(cr);
}

void draw_glow(cairo_t* cr, double w, double h) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::min(w, h) / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.95, 0.7, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.95, 0.7, 0.0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

std::wstring plural_of(const std::string& word) {
    const bool sibilant = word.ends_with("s") || word.ends_with("sh") || word.ends_with("ch") || word.ends_with("x");
    return wide(word + (sibilant ? "es" : "s"));
}

// The generic scene: 1400 x 700, with objects from the seventh column on beyond the first view
// (813 pixels wide).
HOSceneArt make_generic_scene() {
    HOSceneArt scene;
    scene.name = "ho_generic";
    scene.width = 1400;
    scene.height = 700;
    scene.exclusions = {" -t", " -s", "$", "@", "#", "coin", "post_effect", "particle_", "ticket -"};
    scene.stage_patterns = {"coin"};
    scene.particles_animation = "ho_generic_particles";
    scene.sounds = {"src/clock_1.ogg", "src/cat_0.ogg", "src/cat_1.ogg"};
    scene.objects.push_back({"$background", 0, 0, 1400, 700});

    // Candidates first, then the second stage, the tools with their tickets and the scenery.
    const std::vector<std::string> names = {
        "crow 1",   "crow 2",  "crow 3", "vase 1",  "vase 2",  "candle 1", "candle 2", "feather", "pocket watch",
        "sheep",    "cat",     "clock 1", "anchor", "apple",   "bell",     "book",     "boot",    "bowl",
        "button",   "cactus",  "camera", "chair",   "compass", "crown",    "cup",      "dice",    "drum",
        "egg",      "glove",   "guitar", "hat",     "horn",    "jug",      "kite",     "ladder",  "leaf",
        "lemon",    "mask",    "mirror", "mug",     "owl",     "pear",     "teapot",   "umbrella", "violin",
        "coin 1",   "coin 2",  "coin 3", "lamp -t", "hammer -t", "door -s", "ticket -1 [lamp -t]",
        "ticket -2 -1 [hammer -t]", "ticket -3 [door -s]", "#plate", "particle_dust",
    };
    lay_out_objects(scene, names, {"anchor", "teapot", "violin"}, 12);
    scene.objects.push_back({"post_effect_glow", 600, 0, 300, 200});
    scene.objects.push_back({"@frame", 0, 0, 1400, 700});
    add_item_words(scene);
    return scene;
}

// Two seconds: the dust drifts to the right and back while it glows up and fades.
std::shared_ptr<base_game::Animation> particles_animation(const HOSceneArt& scene) {
    auto animation = animation_named(scene.particles_animation);
    for (const SceneObject& object : scene.objects) {
        if (!object.name.starts_with("particle_"))
            continue;
        auto track = track_at(object.name, static_cast<float>(object.x), static_cast<float>(object.y), 2.0f);
        auto place = mathematics::Matrix4x4<float>::identity();
        place.e41 = static_cast<float>(object.x + 30);
        place.e42 = static_cast<float>(object.y);
        track->m_transformation.add_key(place, 1.0f);
        place.e41 = static_cast<float>(object.x);
        track->m_transformation.add_key(place, 2.0f);
        track->m_visibility.add_key(true, 0.0f);
        add_fade(*track, 0.0f, 1.0f, 0.2f, 1.0f);
        add_fade(*track, 1.0f, 2.0f, 1.0f, 0.2f);
        animation->m_tracks.push_back(track);
    }
    // A copy of a layer drifts up from where its original lies and fades as it goes.
    for (const std::string& copy : scene.copy_tracks) {
        const SceneObject& original = scene.object(copy.substr(0, copy.rfind('$')));
        const float x = static_cast<float>(original.x + original.width);
        const float y = static_cast<float>(original.y);
        auto track = track_at(copy, x, y, 2.0f);
        auto place = mathematics::Matrix4x4<float>::identity();
        place.e41 = x + 20.0f;
        place.e42 = y - 60.0f;
        track->m_transformation.add_key(place, 2.0f);
        track->m_visibility.add_key(true, 0.0f);
        add_fade(*track, 0.0f, 2.0f, 1.0f, 0.1f);
        animation->m_tracks.push_back(track);
    }
    return animation;
}

}  // namespace

const SceneObject& HOSceneArt::object(const std::string& wanted) const {
    for (const SceneObject& candidate : objects)
        if (candidate.name == wanted)
            return candidate;
    throw Exception(MessageFormat("the scene \"{0}\" has no object \"{1}\"", name, wanted));
}

void lay_out_objects(HOSceneArt& scene, const std::vector<std::string>& names,
                     const std::vector<std::string>& twinned, int columns) {
    // Slots of 115 x 110 pixels, row by row, skipping a slot now and then so the scene does not
    // look like a table.
    const int rows = (scene.height - 30) / 110;
    int slot = 0;
    for (const std::string& name : names) {
        if (slot % 7 == 3)
            ++slot;
        const int column = slot % columns;
        const int row = slot / columns;
        const int x = 20 + column * 115;
        const int y = 30 + row * 110;
        ++slot;
        SceneObject object{name, x, y, 90, 70};
        object.shape = static_cast<ObjectShape>(slot % 3);
        object.colour = k_object_colours[slot % std::size(k_object_colours)];
        if (name.starts_with("ticket -")) {
            object.shape = ObjectShape::slip;
            object.colour = k_paper;
            object.width = 70;
            object.height = 40;
        } else if (name.starts_with("#")) {
            object.hidden = true;
        } else if (name.starts_with("particle_")) {
            object.shape = ObjectShape::diamond;
            object.colour = k_highlight;
            object.width = object.height = 40;
        }
        // A shadow twin lies on the floor to the right of its object, drawn beneath it.
        if (std::find(twinned.begin(), twinned.end(), name) != twinned.end())
            scene.objects.push_back({name + " -shadow", x + 88, y + 50, 24, 18, ObjectShape::disc,
                                     {0.1, 0.1, 0.1, 0.6}});
        scene.objects.push_back(object);
    }
    if (slot > columns * rows)
        throw Exception(MessageFormat("the scene \"{0}\" needs {1} slots", scene.name, slot));
}

void add_item_words(HOSceneArt& scene) {
    for (const SceneObject& object : scene.objects) {
        const std::string word = label_of(object.name);
        const bool item = object.name.find_first_of("$@#!") == std::string::npos &&
                          !object.name.starts_with("particle") && !object.name.starts_with("post_effect") &&
                          object.name.find(" -shadow") == std::string::npos;
        std::string base = word;
        while (!base.empty() && (std::isdigit(static_cast<unsigned char>(base.back())) || base.back() == ' '))
            base.pop_back();
        const auto known = [&](const DictionaryWord& w) { return w.key == base; };
        if (item && !base.empty() && std::none_of(scene.words.begin(), scene.words.end(), known))
            scene.words.push_back({base, {wide(base), plural_of(base)}});
    }
}

const HOSceneArt& scene_named(const std::string& name) {
    for (const HOSceneArt* scene : hidden_object_scenes())
        if (scene->name == name)
            return *scene;
    throw Exception(MessageFormat("none of the {0} hidden-object scenes is \"{1}\"",
                                  static_cast<int32_t>(hidden_object_scenes().size()), name));
}

const HOSceneArt& generic_scene() {
    static const HOSceneArt scene = make_generic_scene();
    return scene;
}

const std::vector<const HOSceneArt*>& hidden_object_scenes() {
    static const std::vector<const HOSceneArt*> scenes = [] {
        std::vector<const HOSceneArt*> all = {&generic_scene()};
        for (const HOSceneArt* scene : level_scenes())
            all.push_back(scene);
        for (const HOSceneArt* scene : garage_and_village_scenes())
            all.push_back(scene);
        for (const HOSceneArt* scene : forest_coast_malta_scenes())
            all.push_back(scene);
        for (const HOSceneArt* scene : castle_and_clearing_scenes())
            all.push_back(scene);
        return all;
    }();
    return scenes;
}

LayerFileArt hidden_object_layers(const HOSceneArt& scene) {
    LayerFileArt file{scene.name, scene.width, scene.height, {}};
    for (const SceneObject& object : scene.objects) {
        LayerArt layer{object.name, object.x, object.y, object.width, object.height, {}, object.opacity, object.hidden};
        if (object.name == "$background")
            layer.draw = draw_backdrop;
        else if (object.name.starts_with("@"))
            layer.draw = draw_frame;
        else if (object.name.starts_with("post_effect"))
            layer.draw = draw_glow;
        else
            layer.draw = [object](cairo_t* cr, double w, double h) { draw_object(cr, object, w, h); };
        file.layers.push_back(std::move(layer));
    }
    return file;
}

std::string ambient_source_sound(const std::string& name) {
    // A pitch of its own for every name, so that a listener tells the sources apart.
    uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    const double frequency = 300.0 + hash % 600;
    constexpr double k_seconds = 0.8;
    std::vector<int16_t> samples = tone(frequency, k_seconds, k_sound_rate, 1, 0.4);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / k_sound_rate;
        // Rises in 20 ms and dies away before the end, so a loop has no click at its seam.
        const double envelope = std::min(1.0, t / 0.02) * std::max(0.0, 1.0 - t / k_seconds);
        samples[i] = static_cast<int16_t>(std::lround(samples[i] * envelope));
    }
    return ogg_vorbis_file(samples, 1, k_sound_rate);
}

void add_hidden_object_scenes(DataSet& data) {
    // A scene higher than the screen and far wider than the view, for the placement and the
    // long glides; only its size matters.
    add_layer_file(data, {"ho_generic_tall", 1700, 900, {{"$background", 0, 0, 100, 100, draw_backdrop}}});
    std::set<std::string> sounds;
    for (const HOSceneArt* scene : hidden_object_scenes()) {
        add_layer_file(data, hidden_object_layers(*scene));
        if (!scene->particles_animation.empty())
            add_animation(data, *particles_animation(*scene));
        for (const auto& animation : scene->animations)
            add_animation(data, *animation);
        sounds.insert(scene->sounds.begin(), scene->sounds.end());
    }
    // Scenes share many of their sounds; each is written once.
    for (const std::string& sound : sounds)
        data.add_archive_file("sounds", "sounds/" + sound, ambient_source_sound(sound));
}

}  // namespace orv::demo_data
