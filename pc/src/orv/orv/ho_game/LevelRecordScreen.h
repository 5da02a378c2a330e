#pragma once
#include "orv/base_game/ClickDialogScreen.h"

#include <string>

namespace orv::ho_game {

// Shown when a level has been finished in free play: "freeplay_info" with the time written in,
// and its record words ("record_text", "record1") or its plain words ("time_text").
class LevelRecordScreen : public base_game::ClickDialogScreen {
public:
    // `time` in seconds; `new_record` when it beats the level's best time.
    LevelRecordScreen(user_interface::UserInterfaceContext* context, float width, float height, float time,
                      bool new_record);

    // "mm:ss", or "hh:mm:ss" from one hour on (more hour digits from 100 hours on); the seconds
    // are cut, never rounded up.
    static std::wstring time_text(float time);
};

}  // namespace orv::ho_game
