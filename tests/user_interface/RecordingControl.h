/*
 * Provides a button that logs the hooks it receives and a builder for cursor messages. Controls
 * made with the same log write into one vector, so the order of hooks across a whole tree can be
 * compared. Cursor messages, press, release, enter and leave go on to the base button after being
 * logged; the other hooks end at the log.
 */
#pragma once
#include "orv/user_interface/BaseButtonControl.h"
#include "orv/user_interface/Message.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface::test {

// A button that writes every hook it receives into a shared log as "<name> <hook>", cursor
// messages as "<name> msg<code> s<state>".
class RecordingControl : public BaseButtonControl {
public:
    using Log = std::vector<std::string>;

    RecordingControl(std::string name, UserInterfaceContext* context, std::shared_ptr<Log> log)
        : BaseButtonControl(std::move(name), context), m_log(std::move(log)) {}

    // The size hook fires during construction, so the log is emptied before returning. That wipes
    // the whole shared log, including other controls' entries, so make controls before recording
    // anything of interest.
    static std::shared_ptr<RecordingControl> make(const std::string& name, UserInterfaceContext* context,
                                                  std::shared_ptr<Log> log, float w = 0, float h = 0) {
        auto control = std::make_shared<RecordingControl>(name, context, std::move(log));
        control->set_size(w, h);
        control->m_log->clear();
        return control;
    }

    void on_cursor_message(const Message& m, int32_t state) override {
        // Written before the base handler runs, so the message stands ahead of the callbacks,
        // click and release it leads to.
        write("msg" + std::to_string(m.code) + " s" + std::to_string(state));
        BaseButtonControl::on_cursor_message(m, state);
    }
    void on_command(const Message& m) override { write("cmd" + std::to_string(m.code)); }
    void on_symbol(const Message& m) override { write("sym" + std::to_string(m.character)); }
    void on_update(float) override { write("update"); }
    void on_size_changed() override { write("size"); }
    void on_parent_size_changed() override { write("parent_size"); }
    void on_child_size_changed() override { write("child_size"); }
    void on_added() override { write("added"); }
    void on_removed() override { write("removed"); }
    void on_focus_gained() override { write("focus_gained"); }
    void on_focus_lost() override { write("focus_lost"); }
    void on_press() override {
        write("press");
        BaseButtonControl::on_press();
    }
    void on_release() override {
        write("release");
        BaseButtonControl::on_release();
    }
    void on_cursor_enter() override {
        write("enter");
        BaseButtonControl::on_cursor_enter();
    }
    void on_cursor_leave() override {
        write("leave");
        BaseButtonControl::on_cursor_leave();
    }
    void on_click() override { write("click"); }

    // Shared rather than owned, so entries can still be read after the control is destroyed.
    std::shared_ptr<Log> m_log;

private:
    void write(const std::string& what) { m_log->push_back(m_name + " " + what); }
};

// Sets the code and the point and leaves the other fields at their defaults; the point is in
// window pixels when it goes to the dispatcher.
inline Message cursor_message(int32_t code, int32_t x, int32_t y) {
    Message m;
    m.code = code;
    m.x = x;
    m.y = y;
    return m;
}

}  // namespace orv::user_interface::test
