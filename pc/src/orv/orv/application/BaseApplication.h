#pragma once

namespace orv::application {

// The running program as the process entry drives it: one init, frames while it runs, then
// destruction, which shuts everything down.
class BaseApplication {
public:
    virtual ~BaseApplication();

    // Builds the running system, once. False when the program cannot run; the caller then
    // destroys the application and exits with 1.
    virtual bool init() = 0;
    // Ends what init started; the destructor of a derived application calls it.
    virtual void shutdown() = 0;
    // One frame. Does nothing before a successful init.
    virtual void run_frame() = 0;
    // True while frames should run.
    virtual bool is_running() = 0;
    // After a failure the program cannot go on from (thrown by init or a frame): saves what was
    // loaded and can still be saved, before the caller reports the failure and destroys the
    // application. Never throws; does nothing by default.
    virtual void save_after_failure() {}
};

// Developer mode, switched on at start-up when "cheats.marker" lies beside the program; the game
// flow and the levels read it.
extern bool cheat_mode;

}  // namespace orv::application
