#pragma once
#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface {
class BaseControl;
}

namespace orv::ho_game {

// A hidden slip lying on a scene object (its dependency). It shows when that object is found and
// can be collected once everything else is, after the tickets it requires.
struct Ticket {
    std::string dependency;              // the scene control it lies on
    std::vector<Ticket*> prerequisites;  // not owned: the level's tickets, checked first
    bool checked = false;                // also while a hint is checking it
    std::shared_ptr<user_interface::BaseControl> control;
};

}  // namespace orv::ho_game
