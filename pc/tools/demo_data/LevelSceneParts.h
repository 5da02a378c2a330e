#pragma once
// The parts the hidden-object level scenes are made of, shared by the files that describe them
// (LevelScenes.cpp and the files of single levels).
#include "orv/mathematics/Matrix4x4.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "demo_data/HiddenObjectScenes.h"

namespace orv::base_game {
class HierarchyAnimationTrack;
}

namespace orv::demo_data {

// The 43 item candidates every level scene starts from.
const std::vector<std::string>& everyday_objects();
// `stem` followed by each number from `first` to `last`.
std::vector<std::string> numbered(const std::string& stem, int first, int last);
std::vector<std::string> usual_exclusions(const std::vector<std::string>& own = {});
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> lists);
// The source sounds "src/<stem>_<first>.ogg" to "src/<stem>_<last>.ogg".
std::vector<std::string> sounds(const std::string& stem, int first, int last);
// A 1600 x 700 scene of the everyday objects and `own` on a grid of 11 columns; `side` then lies
// in the column right of it (from x 1290).
HOSceneArt scene_of(const std::string& name, const std::string& particles, const std::vector<std::string>& own,
                    const std::vector<SceneObject>& side = {});
// The scenery over everything, and the captions of the items.
void add_scenery(HOSceneArt& scene);
// A ticket slip lying on the object `on`, drawn over it.
SceneObject ticket_on(const HOSceneArt& scene, const std::string& name, const std::string& on);
mathematics::Matrix4x4<float> place_at(float x, float y);
// A track that holds `object` where it lies until `from`, then moves it by (dx, dy) until `to`.
std::shared_ptr<base_game::HierarchyAnimationTrack> step_track(const std::string& track_name,
                                                               const SceneObject& object, float from, float to,
                                                               float dx, float dy, float length);

}  // namespace orv::demo_data
