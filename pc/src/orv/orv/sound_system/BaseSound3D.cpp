/*
 * Each call stores its value first and then runs the matching hook, which can rely on the member
 * being current. Velocity and cone have no setter: callers change them through their references
 * and call the apply_ slot themselves.
 */
#include "orv/sound_system/BaseSound3D.h"

namespace orv::sound_system {

ORV_TYPE_ID_DEFINE(BaseSound3D)

void BaseSound3D::load(std::shared_ptr<std::istream> stream, bool streamed) {
    m_streamed = streamed;
    on_load(std::move(stream), streamed);
}

void BaseSound3D::play(bool looped) {
    m_looped = looped;
    on_play();
}

void BaseSound3D::set_position(const mathematics::Vector3<float>& position) {
    m_position = position;
    apply_position();
}

void BaseSound3D::set_volume(float volume) {
    m_volume = volume;
    apply_volume();
}

void BaseSound3D::set_min_distance(float distance) {
    m_min_distance = distance;
    apply_min_distance();
}

void BaseSound3D::set_max_distance(float distance) {
    m_max_distance = distance;
    apply_max_distance();
}

}  // namespace orv::sound_system
