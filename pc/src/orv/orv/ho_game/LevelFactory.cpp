/*
 * Maps class names to functions that build level screens: add stores a function, class_names lists
 * the keys, and construct looks one up, calls it and labels the result.
 */
#include "orv/ho_game/LevelFactory.h"

#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>

namespace orv::ho_game {

void LevelFactory::add(const std::string& class_name, Constructor constructor) {
    // Assignment through the index replaces an earlier constructor of the same name, where insert
    // would keep it.
    m_constructors[class_name] = std::move(constructor);
}

std::vector<std::string> LevelFactory::class_names() const {
    std::vector<std::string> names;
    for (const auto& [name, constructor] : m_constructors)
        names.push_back(name);
    return names;
}

std::shared_ptr<SimpleGameLevelScreen> LevelFactory::construct(const std::string& class_name,
                                                               user_interface::UserInterfaceContext* context,
                                                               const std::string& level_id,
                                                               GameScreen* game_screen) const {
    const auto found = m_constructors.find(class_name);
    if (found == m_constructors.end())
        throw Exception(MessageFormat("the level screen class \"" + class_name + "\" of level \"" + level_id +
                                      "\" is not in the game"));
    std::shared_ptr<SimpleGameLevelScreen> screen = found->second(context, level_id, game_screen);
    // A null from the constructor is passed on to the caller as null, with no screen to label.
    if (screen)
        screen->class_name = class_name;
    return screen;
}

}  // namespace orv::ho_game
