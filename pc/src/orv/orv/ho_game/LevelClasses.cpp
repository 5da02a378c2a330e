// The level screen classes of the game. A class joins the game with its include below and one
// line in game_levels(): ORV_ADD_LEVEL_CLASS(levels, <Class>). The content tables name the
// classes; a table row whose class is not listed here keeps its level without screens.
#include "orv/ho_game/Colombia2HOLevelScreen.h"
#include "orv/ho_game/LA1HOLevelScreen.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/LondonHOLevelScreen.h"
#include "orv/ho_game/RoundLevelScreen.h"
#include "orv/ho_game/StatueLevelScreen.h"
#include "orv/ho_game/TerminalHOLevelScreen.h"
#include "orv/ho_game/UnderwaterHOLevelScreen.h"
#include "orv/ho_game/YachtHOLevelScreen.h"
#include "orv/ho_game/YachtMinigameLevelScreen.h"

namespace orv::ho_game {

LevelFactory LevelFactory::game_levels() {
    LevelFactory levels;
    ORV_ADD_LEVEL_CLASS(levels, Colombia2HOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, LA1HOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, LondonHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, RoundLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, StatueLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, TerminalHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, UnderwaterHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, YachtHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, YachtMinigameLevelScreen);
    return levels;
}

}  // namespace orv::ho_game
