#include "orv/ho_game/GameScreen.h"

#include "orv/base_game/ProfilesManager.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>

namespace orv::ho_game {

GameScreen::GameScreen(user_interface::UserInterfaceContext* context, float width, float height)
    : BaseGameScreen(context, "") {
    set_size(width, height);
}

void GameScreen::on_window_close() {
    if (const auto provider = base_game::profiles_manager_provider())
        base_game::save_profiles_manager(provider->profiles_manager());
    if (m_quit_hook)
        m_quit_hook();
}

void GameScreen::save_xml(boost::archive::xml_oarchive& archive) const {
    archive << boost::serialization::make_nvp("_this", *this);
}

void GameScreen::save_binary(boost::archive::binary_oarchive& archive) const {
    archive << boost::serialization::make_nvp("_this", *this);
}

void GameScreen::save_text(boost::archive::text_oarchive& archive) const {
    archive << boost::serialization::make_nvp("_this", *this);
}

void GameScreen::load_xml(boost::archive::xml_iarchive& archive) {
    archive >> boost::serialization::make_nvp("_this", *this);
}

void GameScreen::load_binary(resource_manager::BinaryInputArchive& archive) {
    archive >> boost::serialization::make_nvp("_this", *this);
}

void GameScreen::load_text(boost::archive::text_iarchive& archive) {
    archive >> boost::serialization::make_nvp("_this", *this);
}

void GameScreen::reset_progress() {}

}  // namespace orv::ho_game
