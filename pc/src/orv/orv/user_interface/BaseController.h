#pragma once

namespace orv::user_interface {

// Something the context runs once a frame, before the control tree updates (key repetition,
// for one). Set `m_finished` to have the context drop it at its next frame without an update.
class BaseController {
public:
    virtual ~BaseController() = default;
    // Called once a frame with the frame's time in seconds, on the main thread.
    virtual void update(float dt) = 0;

    bool m_finished = false;
};

}  // namespace orv::user_interface
