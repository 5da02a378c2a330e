#pragma once
#include "orv/base_game/BaseMusicTheme.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>

namespace orv::sound_system {
class BaseSound2D;
}

namespace orv::base_game {

// Two sounds started together and faded as one, such as a location's music under a cutscene's.
// Without a first sound every operation does nothing and the length is 1 s.
class PairMusicTheme : public BaseMusicTheme {
    ORV_TYPE_ID_DECLARE()

public:
    // Loops.
    PairMusicTheme(std::shared_ptr<sound_system::BaseSound2D> first,
                   std::shared_ptr<sound_system::BaseSound2D> second);

    int32_t type_id() const override { return static_type_id(); }
    void apply_volume() override;
    void update_sounds(float dt) override;
    void play() override;
    void stop() override;
    // Plays, then sets the volume.
    void on_activate() override;
    // The longer of the two sounds.
    float length() override;

private:
    // Calls `action` on each sound that is there, when there is a first sound.
    template <class Action>
    void for_each_sound(Action action);

    std::shared_ptr<sound_system::BaseSound2D> m_first;
    std::shared_ptr<sound_system::BaseSound2D> m_second;
    bool m_loop = true;
};

}  // namespace orv::base_game
