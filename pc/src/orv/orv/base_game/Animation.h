#pragma once
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/BaseResource.h"
#include "orv/resource_manager/CheckedItems.h"
#include "orv/resource_manager/VectorLoader.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::base_game {

// A resource (rt_layered_animation, binary; rt_xml_layered_animation, saved as XML) that moves,
// scales, colours and shows controls over time: a forest of named tracks, named markers, pauses
// of the track timeline ("delays") and sound cues. One object per name is shared by every
// instance playing it and is not changed after loading.
//
// Animation time runs through the delays; track time stands still in each of them. A delay
// (start, length) holds track time `start` for length x m_delay_factor seconds.
class Animation : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    using TrackPtr = std::shared_ptr<HierarchyAnimationTrack>;
    using TimedName = std::pair<float, std::string>;  // seconds, name

    // One marker "default" at 0, no tracks, delays or sounds.
    Animation();

    int32_t type_id() const override { return static_type_id(); }
    // Reads the binary form (whatever the type). A damaged file raises the archive library's
    // error or Exception and leaves this animation as it was. Every cue's sound is loaded before
    // it returns.
    void load(std::istream& in) override;
    // XML for rt_xml_layered_animation, else binary.
    void save(std::ostream& out) const override;

    // A top-level track by its name, or any track under a named parent by its full name.
    TrackPtr find_track(const std::string& name) const;
    bool has_marker(const std::string& name) const;
    // The animation time of the first marker of that name (track time 0 when there is none),
    // the delays before it included.
    float marker_time(const std::string& name) const;
    // The longest top-level life time plus the delays up to it.
    float length() const;
    // The track time shown at animation time `time`.
    float track_time(float time) const;
    // Plays the cues of the track-time window (from, to]; a window starting below 0.0001 also
    // plays the cues at its start.
    void play_sounds(float from, float to) const;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
        archive << boost::serialization::make_nvp("m_tracks", m_tracks);
        archive << boost::serialization::make_nvp("m_markers", m_markers);
        archive << boost::serialization::make_nvp("m_delays", m_delays);
        archive << boost::serialization::make_nvp("m_delay_factor", m_delay_factor);
        archive << boost::serialization::make_nvp("m_sounds", m_sounds);
    }

    template <class Archive>
    void load(Archive& archive, unsigned);

    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::vector<TrackPtr> m_tracks;  // the top-level tracks
    std::vector<TimedName> m_markers;
    std::vector<TimedName> m_sounds;  // cues: track time, sound name
    std::vector<std::pair<float, float>> m_delays;  // start (track time), length (seconds)
    float m_delay_factor = 1.0f;

private:
    // A marker or cue as the archive stores it (a pair), read with its name checked. Used only
    // for those pairs, so its class preamble in the archive is theirs.
    struct TimedNameItem {
        float first = 0.0f;
        std::string second;

        template <class Archive>
        void serialize(Archive& archive, unsigned) {
            archive >> boost::serialization::make_nvp("first", first);
            resource_manager::load_string(archive, "second", second);
        }
    };

    template <class Archive>
    static void load_timed_names(Archive& archive, const char* name, std::vector<TimedName>& items) {
        std::vector<TimedNameItem> read;
        resource_manager::load_vector(archive, name, read);
        items.clear();
        for (TimedNameItem& item : read)
            items.emplace_back(item.first, std::move(item.second));
    }
};

template <class Archive>
void Animation::load(Archive& archive, unsigned) {
    archive >> boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
    resource_manager::load_vector(archive, "m_tracks", m_tracks);
    load_timed_names(archive, "m_markers", m_markers);
    resource_manager::load_bitwise_vector(archive, "m_delays", m_delays);
    archive >> boost::serialization::make_nvp("m_delay_factor", m_delay_factor);
    load_timed_names(archive, "m_sounds", m_sounds);
}

}  // namespace orv::base_game

// The registrations behind the keys are in Animation.cpp; the engine is a shared library, so
// they run whenever the engine is loaded, before any archive is read.
BOOST_CLASS_EXPORT_KEY2(orv::base_game::Animation, "orv::base_game::Animation")
