// The level screen classes of the game. A class joins the game with its include below and one
// line in game_levels(): ORV_ADD_LEVEL_CLASS(levels, <Class>). The content tables name the
// classes; every class they name must be here (a test builds every row).
#include "orv/ho_game/Castle1HOLevelScreen.h"
#include "orv/ho_game/Castle2HOLevelScreen.h"
#include "orv/ho_game/CastlePhotosLevelScreen.h"
#include "orv/ho_game/CoastHOLevelScreen.h"
#include "orv/ho_game/Colombia1HOLevelScreen.h"
#include "orv/ho_game/Colombia2HOLevelScreen.h"
#include "orv/ho_game/Colombia3HOLevelScreen.h"
#include "orv/ho_game/ColombiaPictureHOLevelScreen.h"
#include "orv/ho_game/CrusadersPaintingLevelScreen.h"
#include "orv/ho_game/DNA1LevelScreen.h"
#include "orv/ho_game/DNA2LevelScreen.h"
#include "orv/ho_game/DNA3LevelScreen.h"
#include "orv/ho_game/DNA4LevelScreen.h"
#include "orv/ho_game/DorvanPaintingLevelScreen.h"
#include "orv/ho_game/ExcavationsDifferencesLevelScreen.h"
#include "orv/ho_game/FifteensLevelScreen.h"
#include "orv/ho_game/FontainDifferencesLevelScreen.h"
#include "orv/ho_game/ForestHOLevelScreen.h"
#include "orv/ho_game/GarageHOLevelScreen.h"
#include "orv/ho_game/HesperLetterPuzzleLevelScreen.h"
#include "orv/ho_game/LA1HOLevelScreen.h"
#include "orv/ho_game/LADifferencesLevelScreen.h"
#include "orv/ho_game/LAPictureHOLevelScreen.h"
#include "orv/ho_game/LetterLevelScreen.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/LondonHOLevelScreen.h"
#include "orv/ho_game/LondonPhotosLevelScreen.h"
#include "orv/ho_game/LondonPictureHOLevelScreen.h"
#include "orv/ho_game/MaltaHOLevelScreen.h"
#include "orv/ho_game/MaltaLetterPuzzleLevelScreen.h"
#include "orv/ho_game/MaltaPhotosLevelScreen.h"
#include "orv/ho_game/PhotosLevelScreen.h"
#include "orv/ho_game/RoundLevelScreen.h"
#include "orv/ho_game/StatueLevelScreen.h"
#include "orv/ho_game/TerminalHOLevelScreen.h"
#include "orv/ho_game/TicketPuzzleLevelScreen.h"
#include "orv/ho_game/UnderwaterHOLevelScreen.h"
#include "orv/ho_game/YachtHOLevelScreen.h"
#include "orv/ho_game/YachtMinigameLevelScreen.h"

namespace orv::ho_game {

// Starts from an empty factory, adds each class through the macro and returns the factory by
// value. Each line expands to a call of add<Class> with the class name as text, which stores a
// function that constructs the screen with std::make_shared; no screen is built here, only when
// LevelFactory::construct calls that function. A class must therefore derive from
// SimpleGameLevelScreen and have a public constructor taking the context, the level id and the
// game screen.
LevelFactory LevelFactory::game_levels() {
    LevelFactory levels;
    // The order of these lines has no effect on lookup or on class_names(), since the factory
    // keeps its constructors in a map sorted by name. A second line for the same class would
    // replace the first without an error.
    ORV_ADD_LEVEL_CLASS(levels, Castle1HOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, Castle2HOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, CastlePhotosLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, CoastHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, Colombia1HOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, Colombia2HOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, Colombia3HOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, ColombiaPictureHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, CrusadersPaintingLevelScreen);
    // The macro turns its argument into the key text, so this class is found as "DNA1LevelScreen",
    // with case and digits exact. Renaming a class here changes its key, and the content tables
    // that name it have to change too.
    ORV_ADD_LEVEL_CLASS(levels, DNA1LevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, DNA2LevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, DNA3LevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, DNA4LevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, DorvanPaintingLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, ExcavationsDifferencesLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, FifteensLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, FontainDifferencesLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, ForestHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, GarageHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, HesperLetterPuzzleLevelScreen);
    // Asking construct for "LA1HOLevelScreen" calls the function stored by this line, then sets
    // class_name on the new screen to the same text.
    ORV_ADD_LEVEL_CLASS(levels, LA1HOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, LADifferencesLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, LAPictureHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, LetterLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, LondonHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, LondonPhotosLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, LondonPictureHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, MaltaHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, MaltaLetterPuzzleLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, MaltaPhotosLevelScreen);
    // The class name is written without a namespace: a qualified name would become part of the
    // key, and a lookup by the plain name would fail.
    ORV_ADD_LEVEL_CLASS(levels, PhotosLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, RoundLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, StatueLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, TerminalHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, TicketPuzzleLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, UnderwaterHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, YachtHOLevelScreen);
    ORV_ADD_LEVEL_CLASS(levels, YachtMinigameLevelScreen);
    // For a name not added by now, construct raises an Exception instead of returning null, unless
    // the caller adds the class to its own factory with add().
    return levels;
}

}  // namespace orv::ho_game
