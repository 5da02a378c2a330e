#pragma once
#include "orv/base_game/MusicThemeManager.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"
#include "orv/user_interface/BaseControl.h"

#include "platform/direct_sound/Backends.h"

#include <memory>
#include <string>

#include "demo_data/HiddenObjectScenes.h"

namespace orv::test {

// A screen point on the generic scene's floor between two rows of objects, in the view and above
// the menu bar, wherever the scene is panned: a click there finds nothing.
inline const user_interface::BaseControl::Point k_floor{600, 154};

// Where `control`'s origin is on the screen.
inline user_interface::BaseControl::Point world_position(const user_interface::BaseControl& control) {
    return {control.world_transform().e41, control.world_transform().e42};
}

// A recording sound device with 3D sounds at index 0, made before the rig's own: the levels'
// sources need it. The music thread is stopped before the device goes, so that it never ticks a
// level's theme on a sound device that is gone.
struct SourcesDevice {
    ~SourcesDevice() { base_game::MusicThemeManager::instance().stop(); }

    platform::direct_sound::RecordingBackend recording;
    int window = 0;
    sound_system_dx8_pc::DX8SoundDevice device{&window, true};
};

// A hidden-object level over the generated scene "ho_generic", built the way every level builds
// its scene; tests change `setup` before the level is built. The sound sources are left out
// unless asked for: they need a 3D sound device at index 0 (SourcesDevice).
class GenericHOLevel : public ho_game::BaseHOLevelScreen {
public:
    GenericHOLevel(user_interface::UserInterfaceContext* context, const std::string& level_id,
                   ho_game::GameScreen* game_screen, bool with_sources = false)
        : BaseHOLevelScreen(context, level_id, "ho_generic_level", game_screen) {
        setup.music = "room_0.ogg";
        setup.layer_file = demo_data::generic_scene().name;
        setup.particles_animation = demo_data::generic_scene().particles_animation;
        setup.exclusions = usual_exclusions(demo_data::generic_scene().stage_patterns);
        if (with_sources)
            setup.sound_sources = {
                {{0, 0, 600}, {"src/clock_1.ogg"}, "clock 1", 500, 1200, 0, 0},
                {{1100, 0, 600}, {"src/cat_0.ogg", "src/cat_1.ogg"}, "", 500, 1200, 10, 30},
            };
    }

    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override {
        plane = build_level_scene(setup, state);
    }

    // Where the object `name` of the scene's description is on the screen now.
    user_interface::BaseControl::Point screen_point(const std::string& name) const {
        const demo_data::SceneObject& object = demo_data::generic_scene().object(name);
        const auto& at = plane->world_transform();
        return {at.e41 + static_cast<float>(object.click_x()), at.e42 + static_cast<float>(object.click_y())};
    }
    user_interface::BaseControl::Point plane_position() const {
        return {plane->local_transform().e41, plane->local_transform().e42};
    }

    HOSceneSetup setup;
    std::shared_ptr<user_interface::BaseControl> plane;
};

}  // namespace orv::test
