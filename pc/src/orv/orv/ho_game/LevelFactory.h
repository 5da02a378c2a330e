#pragma once
#include <boost/function.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface {
class UserInterfaceContext;
}

namespace orv::ho_game {

class GameScreen;
class SimpleGameLevelScreen;

// The level screen classes the game can build, by class name: the content tables name a screen
// by its class, and this turns the name into a new screen. Every class is constructed the same
// way: the game screen's context, the level id (the screen's control name) and the game screen;
// the class itself supplies its level name and default skip time.
//
// `construct` raises naming the class when it is not here.
class LevelFactory {
public:
    using Constructor = boost::function<std::shared_ptr<SimpleGameLevelScreen>(
        user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen)>;

    // Every class of the game (LevelClasses.cpp).
    static LevelFactory game_levels();

    // Adds or replaces the class `class_name`.
    void add(const std::string& class_name, Constructor constructor);
    template <class Level>
    void add(const std::string& class_name) {
        add(class_name, [](user_interface::UserInterfaceContext* context, const std::string& level_id,
                           GameScreen* game_screen) -> std::shared_ptr<SimpleGameLevelScreen> {
            return std::make_shared<Level>(context, level_id, game_screen);
        });
    }

    bool has(const std::string& class_name) const { return m_constructors.count(class_name) != 0; }
    // Names in byte order.
    std::vector<std::string> class_names() const;

    // A new screen of the class, its `class_name` set; raises Exception naming the class when it
    // is not here.
    std::shared_ptr<SimpleGameLevelScreen> construct(const std::string& class_name,
                                                     user_interface::UserInterfaceContext* context,
                                                     const std::string& level_id, GameScreen* game_screen) const;

private:
    std::map<std::string, Constructor> m_constructors;
};

}  // namespace orv::ho_game

// Adds the level screen class `Class` to `factory` under its own name.
#define ORV_ADD_LEVEL_CLASS(factory, Class) (factory).add<Class>(#Class)
