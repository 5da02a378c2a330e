#include "orv/base_game/Animation.h"

// The archive types must be known before the exports are implemented, so that tracks and
// animations are registered for each of them.
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>

#include "orv/base_game/GameResources.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"
#include "orv/sound_system/SoundResourceContext.h"

#include <algorithm>
#include <map>
#include <set>

BOOST_CLASS_EXPORT_IMPLEMENT(orv::base_game::Animation)

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(Animation)

namespace {

using TrackPtr = Animation::TrackPtr;

// Every track a loaded forest reaches, through child lists and through parent pointers.
struct ForestWalk {
    std::map<HierarchyAnimationTrack*, TrackPtr> owned;  // reached through a shared pointer
    std::set<HierarchyAnimationTrack*> reached;           // every track, the unowned ones too

    void reach(HierarchyAnimationTrack* track) {
        if (!track || !reached.insert(track).second)
            return;
        reach(track->m_parent);
        for (const auto& [child, offset] : track->m_tracks)
            own(child);
    }
    void own(const TrackPtr& track) {
        if (track)
            owned.emplace(track.get(), track);
        reach(track.get());
    }
};

// What makes a forest unusable, or an empty text: an empty track pointer, a track that is its
// own descendant (the walks would never end), or a parent pointer that does not lead to the
// track holding the child (full names and the ancestors' matrices follow it).
std::string forest_fault(const std::vector<TrackPtr>& tracks, const ForestWalk& walk) {
    for (const TrackPtr& track : tracks)
        if (!track)
            return "an empty track";
    for (HierarchyAnimationTrack* track : walk.reached) {
        if (!walk.owned.contains(track))
            return "a parent outside the tracks";
        for (const auto& [child, offset] : track->m_tracks)
            if (!child)
                return "an empty child track";
        if (HierarchyAnimationTrack* parent = track->m_parent) {
            const auto& siblings = parent->m_tracks;
            if (std::none_of(siblings.begin(), siblings.end(), [&](const auto& c) { return c.first.get() == track; }))
                return "a parent that does not hold its child";
        }
    }
    // Depth-first colouring over the child lists: a track met again while it is open is its own
    // descendant.
    std::map<const HierarchyAnimationTrack*, int> state;  // 1 open, 2 done
    std::vector<std::pair<const HierarchyAnimationTrack*, std::size_t>> stack;
    for (const auto& [track, pointer] : walk.owned) {
        if (state[track] != 0)
            continue;
        stack.emplace_back(track, 0);
        state[track] = 1;
        while (!stack.empty()) {
            auto& [current, next] = stack.back();
            if (next == current->m_tracks.size()) {
                state[current] = 2;
                stack.pop_back();
                continue;
            }
            const HierarchyAnimationTrack* child = current->m_tracks[next++].first.get();
            if (state[child] == 1)
                return "a track that holds itself";
            if (state[child] == 0) {
                state[child] = 1;
                stack.emplace_back(child, 0);
            }
        }
    }
    return {};
}

// Frees what a refused forest holds: child lists are emptied first, so tracks that hold each
// other are released, then the tracks that only a parent pointer reached (the archive library
// made them, and no shared pointer owns them) are deleted.
void release_forest(ForestWalk& walk) {
    for (HierarchyAnimationTrack* track : walk.reached)
        track->m_tracks.clear();
    for (HierarchyAnimationTrack* track : walk.reached)
        if (!walk.owned.contains(track))
            delete track;
    walk.owned.clear();
}

}  // namespace

Animation::Animation() {
    m_markers.emplace_back(0.0f, "default");
}

void Animation::load(std::istream& in) {
    Animation loaded;
    {
        resource_manager::BinaryResourceInputArchive archive(in, m_resource_id.device_index());
        archive >> boost::serialization::make_nvp("_this", loaded);
    }
    ForestWalk walk;
    for (const TrackPtr& track : loaded.m_tracks)
        walk.own(track);
    const std::string fault = forest_fault(loaded.m_tracks, walk);
    if (!fault.empty()) {
        loaded.m_tracks.clear();
        release_forest(walk);
        throw Exception(MessageFormat("the animation {0} is damaged: {1}", m_resource_id.name(), fault));
    }
    // Cues are loaded now, so the first play does not wait for a file; a missing sound fails the
    // animation with the sound context's Exception.
    for (const TimedName& cue : loaded.m_sounds)
        sound_system::get_sound_2d(cue.second, 0);
    m_tracks = std::move(loaded.m_tracks);
    m_markers = std::move(loaded.m_markers);
    m_sounds = std::move(loaded.m_sounds);
    m_delays = std::move(loaded.m_delays);
    m_delay_factor = loaded.m_delay_factor;
}

void Animation::save(std::ostream& out) const {
    if (m_resource_id.type() == rt_xml_layered_animation_id()) {
        resource_manager::save_xml_resource(out, *this);
        return;
    }
    boost::archive::binary_oarchive archive(out);
    archive << boost::serialization::make_nvp("_this", *this);
}

namespace {

TrackPtr find_below(const HierarchyAnimationTrack& track, const std::string& name) {
    for (const auto& [child, offset] : track.children()) {
        if (!track.m_name.empty() && child->full_name() == name)
            return child;
        if (TrackPtr found = find_below(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

TrackPtr Animation::find_track(const std::string& name) const {
    for (const TrackPtr& track : m_tracks) {
        if (track->m_name == name)
            return track;
        if (TrackPtr found = find_below(*track, name))
            return found;
    }
    return nullptr;
}

bool Animation::has_marker(const std::string& name) const {
    return std::any_of(m_markers.begin(), m_markers.end(), [&](const TimedName& m) { return m.second == name; });
}

namespace {

// The delays with a start at or before `time`, in animation seconds.
float delays_up_to(const std::vector<std::pair<float, float>>& delays, float factor, float time) {
    float total = 0.0f;
    for (const auto& [start, length] : delays)
        if (start <= time)
            total += length;
    return factor * total;
}

}  // namespace

float Animation::marker_time(const std::string& name) const {
    float time = 0.0f;
    const auto marker =
        std::find_if(m_markers.begin(), m_markers.end(), [&](const TimedName& m) { return m.second == name; });
    if (marker != m_markers.end())
        time = marker->first;
    return time + delays_up_to(m_delays, m_delay_factor, time);
}

float Animation::length() const {
    float longest = 0.0f;
    for (const TrackPtr& track : m_tracks)
        longest = std::max(longest, track->life_time());
    return longest + delays_up_to(m_delays, m_delay_factor, longest);
}

float Animation::track_time(float time) const {
    for (const auto& [start, length] : m_delays) {
        if (start > time)
            continue;
        const float pause = m_delay_factor * length;
        if (time <= start + pause)
            return start;
        time -= pause;
    }
    return time;
}

void Animation::play_sounds(float from, float to) const {
    for (const auto& [time, name] : m_sounds)
        if (time <= to && (time > from || from < 0.0001f))
            play_sound_effect(sound_effects_volume(), name);
}

}  // namespace orv::base_game
