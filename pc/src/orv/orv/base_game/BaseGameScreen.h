#pragma once
#include "orv/base_game/BaseScreenControl.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>

namespace boost::archive {
class xml_oarchive;
class xml_iarchive;
class binary_oarchive;
class binary_iarchive;
class text_oarchive;
class text_iarchive;
}  // namespace boost::archive

namespace orv::base_game {

// A screen that can be saved into an archive and read back (the game screen, saved inside the
// profile). Each save and load writes or reads the screen as the item "_this": its class record,
// "Base" (the screen part, which stores nothing), then the members of the derived screen. A
// derived screen overrides all six with the same one line for its own type, so that its own
// `serialize` runs.
class BaseGameScreen : public BaseScreenControl {
public:
    using BaseScreenControl::BaseScreenControl;

    virtual void save_xml(boost::archive::xml_oarchive& archive) const;
    virtual void save_binary(boost::archive::binary_oarchive& archive) const;
    virtual void save_text(boost::archive::text_oarchive& archive) const;
    virtual void load_xml(boost::archive::xml_iarchive& archive);
    virtual void load_binary(boost::archive::binary_iarchive& archive);
    virtual void load_text(boost::archive::text_iarchive& archive);

    // Called before the current profile changes; a saved game clears its progress here. Empty.
    virtual void reset_progress();

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseScreenControl>(*this));
    }
};

}  // namespace orv::base_game
