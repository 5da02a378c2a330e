#pragma once
#include <cstdint>

namespace orv::base_game {

// A deferred operation queued on a screen (`BaseScreenControl::add_action`) and run by that
// screen's frame update on the main thread. Held by shared pointer.
class BaseGameAction {
public:
    virtual ~BaseGameAction() = default;

    virtual int32_t type_id() const = 0;
    // Runs on the main thread inside the update of the screen that queued it, with the screen's
    // action lock released: it may queue further actions, on that screen too, and may move
    // screens through the screens manager.
    virtual void execute() = 0;
};

}  // namespace orv::base_game
