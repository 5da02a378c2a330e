#pragma once
#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface {
class BaseControl;
}

namespace orv::ho_game {

// A group of scene objects found together; the next group enters the items panel only when this
// one is done.
struct Stage {
    std::string name;
    std::vector<std::shared_ptr<user_interface::BaseControl>> items;  // still to find, in registration order
};

}  // namespace orv::ho_game
