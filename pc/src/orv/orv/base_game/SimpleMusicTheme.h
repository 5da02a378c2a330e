#pragma once
#include "orv/base_game/BaseMusicTheme.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>

namespace orv::sound_system {
class BaseSound2D;
}

namespace orv::base_game {

// A theme of one sound. Without a sound every operation does nothing and the length is 1 s.
class SimpleMusicTheme : public BaseMusicTheme {
    ORV_TYPE_ID_DECLARE()

public:
    // `loop` is true for menu and level music; false for music that plays once and ends.
    SimpleMusicTheme(std::shared_ptr<sound_system::BaseSound2D> sound, bool loop);

    int32_t type_id() const override { return static_type_id(); }
    void apply_volume() override;
    void update_sounds(float dt) override;
    void play() override;
    void stop() override;
    // Plays, then sets the volume.
    void on_activate() override;
    float length() override;

    const std::shared_ptr<sound_system::BaseSound2D>& sound() const { return m_sound; }

private:
    std::shared_ptr<sound_system::BaseSound2D> m_sound;
    bool m_loop;
};

}  // namespace orv::base_game
