#pragma once
#include "orv/ho_game/WinningDialogScreen.h"

namespace orv::ho_game {

// Shown when the last level of a chapter is done and more chapters follow: "chapter_complete_dialog" with the win music.
class CompleteChapterScreen : public WinningDialogScreen {
public:
    CompleteChapterScreen(user_interface::UserInterfaceContext* context, float width, float height);
};

}  // namespace orv::ho_game
