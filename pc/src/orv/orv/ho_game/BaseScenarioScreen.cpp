/*
 * Gives a screen its size at construction, storing width and height before notify_size_changed so
 * that whatever reacts reads the new values.
 */
#include "orv/ho_game/BaseScenarioScreen.h"

#include <utility>

namespace orv::ho_game {

BaseScenarioScreen::BaseScenarioScreen(user_interface::UserInterfaceContext* context, std::string name, float width,
                                       float height)
    : BaseScreenControl(context, std::move(name)) {
    m_width = width;
    m_height = height;
    notify_size_changed();
}

BaseScenarioScreen::~BaseScenarioScreen() = default;

}  // namespace orv::ho_game
