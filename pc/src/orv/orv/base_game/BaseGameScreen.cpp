/*
 * Gives each of the six Boost archive classes its own virtual entry point, because a virtual
 * function cannot be a template. Each body instantiates the header's `serialize` for one archive
 * type, so the full archive headers are needed here, while the class header gets by with forward
 * declarations.
 */
#include "orv/base_game/BaseGameScreen.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>

namespace orv::base_game {

void BaseGameScreen::save_xml(boost::archive::xml_oarchive& archive) const {
    // XML archives need a name for every item; the pair supplies it, and `load_xml` has to use the
    // same one.
    archive << boost::serialization::make_nvp("_this", *this);
}

void BaseGameScreen::save_binary(boost::archive::binary_oarchive& archive) const {
    archive << boost::serialization::make_nvp("_this", *this);
}

void BaseGameScreen::save_text(boost::archive::text_oarchive& archive) const {
    archive << boost::serialization::make_nvp("_this", *this);
}

void BaseGameScreen::load_xml(boost::archive::xml_iarchive& archive) {
    archive >> boost::serialization::make_nvp("_this", *this);
}

void BaseGameScreen::load_binary(boost::archive::binary_iarchive& archive) {
    archive >> boost::serialization::make_nvp("_this", *this);
}

void BaseGameScreen::load_text(boost::archive::text_iarchive& archive) {
    archive >> boost::serialization::make_nvp("_this", *this);
}

void BaseGameScreen::reset_progress() {}

}  // namespace orv::base_game
