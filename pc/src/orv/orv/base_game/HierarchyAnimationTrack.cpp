/*
 * Samples a tree of key tracks at a given time and writes the result onto a control. The control's
 * matrix is the product of the unnamed modifier children, the track itself and its ancestors, and
 * `apply` takes size, position and rotation from that one product. Translation sits in e41 and
 * e42, so the leftmost factor acts first. Times are converted at each step between a track and its
 * parent by the offset stored in the parent's child list.
 */
#include "orv/base_game/HierarchyAnimationTrack.h"

#include "orv/user_interface/BaseControl.h"

#include <algorithm>
#include <cmath>

namespace orv::base_game {

using user_interface::BaseControl;

HierarchyAnimationTrack::HierarchyAnimationTrack() {
    m_visibility.add_key(false, -1.0f);
    m_diffuse_color.add_key(image::Color4<float>(1, 1, 1, 1), -1.0f);
    m_ambient_color.add_key(image::Color4<float>(0, 0, 0, 0), -1.0f);
}

// `child` must not be empty. Adding one track under a second parent redirects m_parent, so names
// and ancestor matrices then follow the later parent.
void HierarchyAnimationTrack::add_child(TrackPtr child, float offset) {
    child->m_parent = this;
    m_tracks.emplace_back(std::move(child), offset);
}

// Walks up to the root: "hand" under "arm" under "body" gives "hand-arm-body".
std::string HierarchyAnimationTrack::full_name() const {
    return m_parent ? m_name + "-" + m_parent->full_name() : m_name;
}

// An own life time of 2 and a child of 3 at offset 1 give 3, not 4.
float HierarchyAnimationTrack::life_time() const {
    float longest = m_own_life_time;
    for (const auto& [child, offset] : m_tracks)
        longest = std::max(longest, child->life_time());
    return longest;
}

// The pivot is the left factor, so the keys also transform it: a pivot x of 10 with side_x -1 and
// a key scale of 2 ends at -20.
HierarchyAnimationTrack::Matrix HierarchyAnimationTrack::local(float time, float side_x, float side_y) {
    Matrix pivot = Matrix::identity();
    pivot.e41 = m_pivot_offset.x * side_x;
    pivot.e42 = m_pivot_offset.y * side_y;
    Matrix keys = Matrix::identity();
    m_transformation.value_at(time, keys);
    return pivot * keys;
}

HierarchyAnimationTrack::Matrix HierarchyAnimationTrack::ancestors(float time, float side_x, float side_y) {
    if (!m_parent)
        return Matrix::identity();
    // A child runs at its parent's time minus the offset, so going up adds it: local time 1 at
    // offset 2 samples the parent at 3.
    float offset = 0.0f;
    for (const auto& [child, child_offset] : m_parent->m_tracks)
        if (child.get() == this) {
            offset = child_offset;
            break;
        }
    const float parent_time = time + offset;
    return m_parent->local(parent_time, side_x, side_y) * m_parent->ancestors(parent_time, side_x, side_y);
}

// Going down subtracts the offset, and the deepest modifier ends up leftmost. The first unnamed
// child ends the search; later ones add nothing.
HierarchyAnimationTrack::Matrix HierarchyAnimationTrack::modifiers(float time, float side_x, float side_y) {
    for (const auto& [child, offset] : m_tracks)
        if (child->m_name.empty()) {
            const float child_time = time - offset;
            return child->modifiers(child_time, side_x, side_y) * child->local(child_time, side_x, side_y);
        }
    return Matrix::identity();
}

void HierarchyAnimationTrack::apply(BaseControl& control, float time, uint32_t channels, float offset_x,
                                    float offset_y) {
    if (channels & (ch_transform | ch_rotation_scale | ch_size)) {
        // A pivot is measured from the control's aligned corner: from the right or bottom edge it
        // points the other way, from the centre it has no effect. Right wins over centre.
        float side_x = 1.0f;
        float side_y = 1.0f;
        if (control.m_alignment & BaseControl::align_centre_x)
            side_x = 0.0f;
        if (control.m_alignment & BaseControl::align_right)
            side_x = -1.0f;
        if (control.m_alignment & BaseControl::align_centre_y)
            side_y = 0.0f;
        if (control.m_alignment & BaseControl::align_bottom)
            side_y = -1.0f;
        const Matrix m = modifiers(time, side_x, side_y) * local(time, side_x, side_y) *
                         ancestors(time, side_x, side_y);

        if (channels & ch_size) {
            // The dimensions come from the end of a chain of sole, unnamed children. Column
            // lengths serve as scale, so a plain rotation keeps the size: width 100 with e11 = 0
            // and e21 = 2 gives 200.
            const HierarchyAnimationTrack* sized = this;
            while (sized->m_tracks.size() == 1 && sized->m_tracks.front().first->m_name.empty())
                sized = sized->m_tracks.front().first.get();
            control.set_size(sized->m_dimensions.x * std::sqrt(m.e11 * m.e11 + m.e21 * m.e21),
                             sized->m_dimensions.y * std::sqrt(m.e12 * m.e12 + m.e22 * m.e22));
        }
        if (channels & ch_transform) {
            control.set_transform(m);
            float x = m.e41;
            float y = m.e42;
            // Truncation comes before the offsets, so a fractional offset survives: -3.7 with
            // offset 0.5 gives -2.5.
            if (channels & ch_whole_pixels) {
                x = std::trunc(x);
                y = std::trunc(y);
            }
            control.set_position(x + offset_x, y + offset_y);
        }
        if (channels & ch_rotation_scale)
            control.set_rotation_scale(m.e11, m.e21, m.e12, m.e22);  // column by column: the block of m
    }
    // Colours and visibility come from this track's own keys alone; modifiers and ancestors affect
    // just the matrix.
    if (channels & ch_colours) {
        m_diffuse_color.value_at(time, control.m_colour);
        control.update_world_colours();
        m_ambient_color.value_at(time, control.m_additive_colour);
        control.update_world_colours();
    }
    if (channels & ch_visibility)
        control.m_visible = m_visibility.value_at(time);
}

}  // namespace orv::base_game
