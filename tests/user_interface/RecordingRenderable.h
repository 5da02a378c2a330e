/*
 * Stands in for a real renderable: hooks go into a log that a recording control can share, which
 * shows whether the renderable or its control was told first.
 */
#pragma once
#include "orv/render_system/RenderParameters.h"
#include "orv/user_interface/BaseButtonControlRenderable.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface::test {

// A renderable that writes each hook into a shared log as "r <hook>" and keeps the parameters of
// its last render.
class RecordingRenderable : public BaseButtonControlRenderable {
public:
    using Log = std::vector<std::string>;

    explicit RecordingRenderable(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    // The copy writes into the same log but starts with no renders counted and no parameters kept.
    std::shared_ptr<render_system::BaseRenderable> on_clone() override {
        write("clone");
        return std::make_shared<RecordingRenderable>(m_log);
    }
    void render(render_system::RenderParameters& parameters) override {
        write("render");
        // Copied, so a test can read the values after the renderer has finished; pointers inside
        // still refer to the caller's objects.
        m_last = parameters;
        ++m_renders;
    }
    void on_attach() override { write("attach"); }
    void on_detach() override { write("detach"); }
    void on_size_changed() override { write("size"); }
    void on_colour_changed() override { write("colour"); }
    void on_cursor_enter() override { write("enter"); }
    void on_cursor_leave() override { write("leave"); }
    void on_press() override { write("press"); }
    void on_release() override { write("release"); }
    void on_click() override { write("click"); }

    std::shared_ptr<Log> m_log;
    render_system::RenderParameters m_last;
    int m_renders = 0;

private:
    // The fixed "r" sets these entries apart from a control's, which begin with its name.
    void write(const std::string& hook) { m_log->push_back("r " + hook); }
};

}  // namespace orv::user_interface::test
