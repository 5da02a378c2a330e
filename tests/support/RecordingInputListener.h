#pragma once
#include "orv/input_system/InputEventListener.h"

#include <string>
#include <utility>
#include <vector>

namespace orv::test {

// Writes what it hears as "<kind>/<type>/<id>=<value>" for events and "char <code>" for characters.
class RecordingInputListener : public input_system::InputEventListener {
public:
    void on_input_event(const input_system::InputEvent& event) override {
        heard.push_back(std::to_string(event.key.device_kind) + "/" + std::to_string(event.key.event_type) + "/" +
                        std::to_string(event.key.input_id) + "=" + std::to_string(event.value));
    }
    void on_character(uint16_t character) override { heard.push_back("char " + std::to_string(character)); }

    // What was heard since the last call.
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

}  // namespace orv::test
