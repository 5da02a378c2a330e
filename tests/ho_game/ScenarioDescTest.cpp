// The cutscene record's constructors and copies.
#include "orv/ho_game/ScenarioDesc.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace orv::ho_game {
namespace {

// Ties the fields into a tuple of references, so two records compare field by field with nothing
// copied; the result is valid only while the record lives. A field added to the record must be
// added here and to the Fields type below, or the tests pass over it.
auto fields(const ScenarioDesc& d) {
    return std::tie(d.layer, d.animation, d.second_layer, d.second_animation, d.location_music, d.scenario_music,
                    d.journal_entry, d.wait_for_continue);
}

using Fields = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string, std::string,
                          bool>;

TEST(ScenarioDescTest, EachConstructorPutsItsArgumentsInTheirFields) {
    // Converting to Fields copies the values out while the temporary record still exists.
    EXPECT_EQ(Fields(fields(ScenarioDesc())), Fields("", "", "", "", "", "", "", false));
    // Six arguments: the flag comes third, no second scene.
    EXPECT_EQ(Fields(fields(ScenarioDesc("cutscene6", "anim6", true, "airfield_0.ogg", "cutscene_0.ogg", "dorvanis"))),
              Fields("cutscene6", "anim6", "", "", "airfield_0.ogg", "cutscene_0.ogg", "dorvanis", true));
    EXPECT_EQ(Fields(fields(ScenarioDesc("cutscene1", "anim1", false, "street_0.ogg", "cutscene_1.ogg", ""))),
              Fields("cutscene1", "anim1", "", "", "street_0.ogg", "cutscene_1.ogg", "", false));
    // Seven texts: two scenes, and always waiting.
    EXPECT_EQ(Fields(fields(ScenarioDesc("cutscene10", "cutscene10_en", "cutscene10_1", "cutscene10_1", "forest_0.ogg",
                                         "cutscene_0.ogg", "england"))),
              Fields("cutscene10", "cutscene10_en", "cutscene10_1", "cutscene10_1", "forest_0.ogg", "cutscene_0.ogg",
                     "england", true));
}

TEST(ScenarioDescTest, CopiesAndAssignmentsCarryEveryField) {
    // Seven different letters make any two swapped fields show, and this constructor sets the flag
    // to true, unlike the default of the record assigned to below.
    const ScenarioDesc original("a", "b", "c", "d", "e", "f", "g");
    const ScenarioDesc copy(original);
    ScenarioDesc assigned;
    assigned = original;
    // Self-assignment must keep the values; an operator that cleared its target before copying
    // would fail here.
    assigned = assigned;
    EXPECT_EQ(fields(copy), fields(original));
    EXPECT_EQ(fields(assigned), fields(original));
}

}  // namespace
}  // namespace orv::ho_game
