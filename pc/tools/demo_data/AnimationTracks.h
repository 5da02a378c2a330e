#pragma once
#include <memory>
#include <string>

namespace orv::base_game {
class Animation;
class HierarchyAnimationTrack;
}  // namespace orv::base_game

namespace orv::demo_data {

class DataSet;

// Building blocks of the generated layer animations.

// A track for a control of a layer at (x, y): there at every time, without additive colour. It
// holds no colour or visibility keys, and a track without them draws its control hidden and fully
// transparent: the caller adds the keys (a white key, or a fade) and when it is shown.
std::shared_ptr<base_game::HierarchyAnimationTrack> track_at(const std::string& name, float x, float y,
                                                             float length);
// White with the alpha stepping from `from` to `to` over [start, end]. Colour keys are stepped,
// so a fade is drawn in steps.
void add_fade(base_game::HierarchyAnimationTrack& track, float start, float end, float from, float to);
// An empty layer animation with the resource id of `name`.
std::shared_ptr<base_game::Animation> animation_named(const std::string& name);
// Writes "animations/<name>", loose, through the engine's own save.
void add_animation(DataSet& data, const base_game::Animation& animation);

}  // namespace orv::demo_data
