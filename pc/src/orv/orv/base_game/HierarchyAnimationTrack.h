#pragma once
#include "orv/mathematics/Dimensions2.h"
#include "orv/mathematics/KeyTrack.h"
#include "orv/mathematics/Vector2.h"
#include "orv/resource_manager/CheckedItems.h"
#include "orv/resource_manager/VectorLoader.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::user_interface {
class BaseControl;
}

namespace orv::base_game {

// What `HierarchyAnimationTrack::apply` changes on a control; an animation instance holds them.
enum AnimationChannel : uint32_t {
    ch_transform = 0x01,       // the whole local matrix, then the position with the offsets
    ch_whole_pixels = 0x02,    // with ch_transform: the position truncated toward zero first
    ch_rotation_scale = 0x04,  // the upper-left 2x2 block of the local matrix
    ch_size = 0x08,            // width and height from the track's dimensions
    ch_colours = 0x10,         // colour and additive colour
    ch_visibility = 0x20,      // the visible flag
};

// One node of an animation's track forest: key tracks for a control's transformation, colours
// and visibility, and child tracks that run on the parent's time minus their offset. A child
// without a name is a modifier: its transformation is applied before its parent's own.
//
// The full name of a child is its name, "-" and its parent's full name ("arm-body"), the way the
// layer files name a child layer.
class HierarchyAnimationTrack {
public:
    using TrackPtr = std::shared_ptr<HierarchyAnimationTrack>;

    // No keys of its own but the defaults: hidden, white and no additive colour, all from -1.
    HierarchyAnimationTrack();

    // Appends `child` at `offset` seconds and makes this track its parent.
    void add_child(TrackPtr child, float offset);

    std::string full_name() const;
    // The larger of the own life time and every child's, offsets not added.
    float life_time() const;
    const std::vector<std::pair<TrackPtr, float>>& children() const { return m_tracks; }

    // Evaluates this track at track time `time` onto `control`, as `channels` select
    // (AnimationChannel bits); `offset_x` and `offset_y` are added to the animated position.
    // A track without transformation keys stands for the identity.
    void apply(user_interface::BaseControl& control, float time, uint32_t channels, float offset_x,
               float offset_y);

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("m_tracks", m_tracks);
        archive << boost::serialization::make_nvp("m_parent", m_parent);
        archive << boost::serialization::make_nvp("m_name", m_name);
        save_keys_and_shape(archive);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        resource_manager::load_vector(archive, "m_tracks", m_tracks);
        archive >> boost::serialization::make_nvp("m_parent", m_parent);
        resource_manager::load_string(archive, "m_name", m_name);
        archive >> boost::serialization::make_nvp("m_transformation", m_transformation);
        archive >> boost::serialization::make_nvp("m_diffuse_color", m_diffuse_color);
        archive >> boost::serialization::make_nvp("m_ambient_color", m_ambient_color);
        archive >> boost::serialization::make_nvp("m_visibility", m_visibility);
        archive >> boost::serialization::make_nvp("m_own_life_time", m_own_life_time);
        resource_manager::load_bool(archive, "m_is_loopped", m_is_loopped);
        archive >> boost::serialization::make_nvp("m_pivot_offset", m_pivot_offset);
        archive >> boost::serialization::make_nvp("m_dimensions", m_dimensions);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()

    HierarchyAnimationTrack* m_parent = nullptr;  // not owned: the parent owns this track
    std::vector<std::pair<TrackPtr, float>> m_tracks;  // children with their offsets, seconds
    std::string m_name;  // empty: an unnamed modifier of the parent
    mathematics::MatrixKeyTrack m_transformation;
    mathematics::ColorKeyTrack m_diffuse_color;  // the control's colour
    mathematics::ColorKeyTrack m_ambient_color;  // the control's additive colour
    mathematics::VisibilityKeyTrack m_visibility;
    mathematics::Vector2<float> m_pivot_offset;       // applied before the key matrix
    mathematics::Dimensions2<float> m_dimensions;     // the size the size channel scales
    float m_own_life_time = 0.0f;                     // seconds
    bool m_is_loopped = false;                        // stored only; nothing reads it

private:
    using Matrix = mathematics::Matrix4x4<float>;

    template <class Archive>
    void save_keys_and_shape(Archive& archive) const {
        archive << boost::serialization::make_nvp("m_transformation", m_transformation);
        archive << boost::serialization::make_nvp("m_diffuse_color", m_diffuse_color);
        archive << boost::serialization::make_nvp("m_ambient_color", m_ambient_color);
        archive << boost::serialization::make_nvp("m_visibility", m_visibility);
        archive << boost::serialization::make_nvp("m_own_life_time", m_own_life_time);
        archive << boost::serialization::make_nvp("m_is_loopped", m_is_loopped);
        archive << boost::serialization::make_nvp("m_pivot_offset", m_pivot_offset);
        archive << boost::serialization::make_nvp("m_dimensions", m_dimensions);
    }

    // The pivot translation (its sides flipped by the control's alignment: `side_x`, `side_y`)
    // followed by the key matrix at `time`.
    Matrix local(float time, float side_x, float side_y);
    // The parents' local matrices, each at its own time, innermost first.
    Matrix ancestors(float time, float side_x, float side_y);
    // The chain of first unnamed children, applied before this track's own matrix.
    Matrix modifiers(float time, float side_x, float side_y);
};

}  // namespace orv::base_game

// Registered with the archive library when the engine is loaded (see Animation.cpp).
BOOST_CLASS_EXPORT_KEY2(orv::base_game::HierarchyAnimationTrack, "orv::base_game::HierarchyAnimationTrack")
