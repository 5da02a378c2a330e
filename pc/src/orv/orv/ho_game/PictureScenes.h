#pragma once
#include "orv/ho_game/BaseHOLevelScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {
class Parameter;
}
namespace orv::user_interface {
class BaseControl;
}

namespace orv::ho_game {

// The scenes of the small levels that show one picture instead of a scrollable place: the
// paintings, found whole without panning, and the pictures on the leather desk.

// A painting's look.
struct PaintingScene {
    std::string music;
    std::string layer_file;
    bool on_leather = false;  // the desk "leather_back" lies inside the plane, beneath the painting
    bool centred = false;     // the plane is centred on the screen's picture area, else it stays at (0, 0)
};

// The x of a centred painting `width` pixels wide, before rounding: centred on the 834 pixels
// right of the items panel's 190.
float centred_painting_x(float width);

// Builds a painting into `level`: every candidate is an item from the start (a saved state
// restores the found ones), any listed item can be found whether its entry shows or not, there
// are no tickets, panning, animations or sounds, and a click on the painting that finds nothing
// buzzes. Returns the scene plane. Raises Exception when a layer file is missing.
std::shared_ptr<user_interface::BaseControl> build_painting_scene(
    BaseHOLevelScreen& level, const PaintingScene& painting,
    const std::shared_ptr<base_game::Parameter>& state);

// The scene of a picture on the leather desk: `layer_file` panned over the view, 20 items in a
// story, 40 in free play, no tickets, particles or sounds, never items among `exclusions`.
BaseHOLevelScreen::HOSceneSetup picture_scene(const std::string& layer_file,
                                              std::vector<std::string> exclusions);

}  // namespace orv::ho_game
