#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::base_game::test {

using Log = std::vector<std::string>;

// A screen that writes every notification into a log shared by the test, as "<name>.<hook>".
class RecordingScreen : public BaseScreenControl {
public:
    RecordingScreen(std::string name, Log& log) : BaseScreenControl(nullptr, name), m_log(log) {}

    void on_enter(BaseScreensManager* manager) override {
        m_log.push_back(m_name + (m_manager == manager ? ".enter" : ".enter(manager not set)"));
    }
    void on_exit() override { m_log.push_back(m_name + (m_manager ? ".exit(manager still set)" : ".exit")); }
    void on_activate() override { m_log.push_back(m_name + ".activate"); }
    void on_shown() override { m_log.push_back(m_name + ".shown"); }
    void on_deactivate() override { m_log.push_back(m_name + ".deactivate"); }
    void on_hidden() override { m_log.push_back(m_name + ".hidden"); }

    Log& m_log;
};

// An action that logs its name when it runs.
inline std::shared_ptr<BaseGameAction> logging_action(Log& log, std::string name) {
    return std::make_shared<CallbackAction>([&log, name] { log.push_back(name); });
}

}  // namespace orv::base_game::test
