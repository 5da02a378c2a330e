// The saved state of a hidden-object level: its layout, its way through the saved game, and what
// a level rebuilt from it looks like.
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SoundSource.h"
#include "orv/ho_game/SoundSourcesContainer.h"
#include "orv/ho_game/Ticket.h"
#include "orv/resource_manager/BinaryInputArchive.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GenericHOLevel.h"
#include "LevelRig.h"

namespace orv::test {
namespace {

using base_game::Parameter;
using ParameterPtr = std::shared_ptr<Parameter>;
using Strings = std::vector<std::string>;

// Only direct children are read, in the order they are stored and with repeats kept, so comparing
// the result checks order and number as well as spelling.
Strings names_of(const Parameter& node) {
    Strings names;
    for (const auto& child : node.parameters())
        names.push_back(child->name());
    return names;
}

// Nested lists need a second call on the child: a stage's objects sit two levels below "layers",
// under the stage entry and then its "items".
Strings values_of(const Parameter& node) {
    Strings values;
    for (const auto& child : node.parameters())
        values.push_back(child->value());
    return values;
}

// Names rather than pointers, so that the stages of two separately built levels can be compared.
Strings stage_items(const ho_game::Stage& stage) {
    Strings names;
    for (const auto& control : stage.items)
        names.push_back(control->m_name);
    return names;
}

// Empty stands for several cases at once: no such control, a control of another type (the cast
// gives null for both), or a text that is itself empty.
std::wstring stamped_number(const ho_game::Ticket& ticket) {
    const auto* text = dynamic_cast<const user_interface::TrueTypeTextControl*>(
        LevelRig::find(*ticket.control, "ticket_number"));
    return text ? text->m_text : std::wstring();
}

// The same node with another value text, its children kept.
void revalue(Parameter& node, const std::string& value) {
    // The new node is assembled first and then assigned over the old one, so the node keeps its
    // address and the parent's pointer to it stays valid. The child list is a list of shared
    // pointers, so the children are shared with the temporary, not cloned.
    Parameter changed(node.name(), value);
    changed.parameters() = node.parameters();
    node = changed;
}

// `state` as a saved game of the kind "text" or "binary" writes it and reads it back.
ParameterPtr through_saved_game(LevelRig& rig, const ParameterPtr& state, const std::string& kind) {
    // Writer and reader must use the same key, because the result is looked up by it at the end.
    const ho_game::GameScreen::LevelKey key{"level_1", "ho_generic_level"};
    ho_game::GameScreen written(&rig.world.context, 1024, 768);
    written.m_progress_levels[key] = state;
    ho_game::GameScreen read(&rig.world.context, 1024, 768);
    std::stringstream stream;
    // In both branches the output archive lives in a block of its own. It has to be destroyed
    // before the stream is read, since a Boost archive may complete its output only in its
    // destructor.
    if (kind == "binary") {
        { boost::archive::binary_oarchive archive(stream); written.save_binary(archive); }
        // Written by Boost's binary archive but read by the project's own one, so this branch also
        // checks that the two agree on the byte format. The text branch uses Boost on both sides.
        resource_manager::BinaryInputArchive archive(stream);
        read.load_binary(archive);
    } else {
        { boost::archive::text_oarchive archive(stream); written.save_text(archive); }
        boost::archive::text_iarchive archive(stream);
        read.load_text(archive);
    }
    // at() throws when the level did not come back under its key, so a lost entry fails the test
    // here instead of passing a null state on.
    return read.m_progress_levels.at(key);
}

// Scene objects found as clicks find them.
void find(GenericHOLevel& level, const Strings& names) {
    // The click handler is called directly, without a pointer position or a hit test. The pending
    // flag is set anew for each name, so no find depends on what the call before left in it.
    for (const std::string& name : names) {
        level.click_pending = true;
        level.on_item_clicked(level.layers->find_control(name).get());
    }
}

// The generic level with the bell, the teapot and the crows in its first stage, the coins in a second.
std::shared_ptr<GenericHOLevel> staged_level(LevelRig& rig, bool with_sources = false) {
    // Only the setup is filled in here. Callers may still change it, but must do so before
    // build_scene, which reads it.
    auto level = rig.make<GenericHOLevel>("level_1", with_sources);
    // Six objects match: the bell, the teapot, crows 1 to 3 and clock 1. The counts in the tests
    // start from there: one find leaves five, three finds leave three.
    level->setup.inclusions = {"bell", "teapot", "crow ", "clock"};
    // The stage's name is what the saved tree lists after "default"; the pattern picks coins 1 to
    // 3 for it.
    level->setup.extra_stage = "coins";
    level->setup.extra_stage_pattern = "coin";
    return level;
}

// The layout is spelled out literally, so a renamed key, a moved section or a changed count text
// fails here and not first when a stored game is loaded.
TEST(HOLevelStateTest, TheTreeHoldsItsSectionsInOrderBelowTheBaseKeys) {
    LevelRig rig;
    auto level = staged_level(rig);
    level->build_scene(nullptr);
    // One find of each kind: the lamp carries a ticket and goes to "done_tickets", the crow
    // belongs to a stage and goes to "done_items".
    find(*level, {"lamp -t", "crow 2"});
    level->show_camera_picture("bell");
    const ParameterPtr state = level->save_state();
    EXPECT_EQ(names_of(*state), (Strings{"base_hint", "base_skip_timer", "base_skip_time", "layers", "done_items",
                                         "done_tickets", "tickets", "tickets_deps", "checked_tickets",
                                         "hinted_item"}));

    // Lists share one pattern: the value of the node is the number of entries as text, and the
    // entries are its children. Here "2" stands above two "layer_name" nodes, whose values are the
    // stage names.
    const auto layers = state->find_child("layers");
    EXPECT_EQ(layers->value(), "2");
    EXPECT_EQ(names_of(*layers), (Strings{"layer_name", "layer_name"}));
    EXPECT_EQ(values_of(*layers), (Strings{"default", "coins"}));
    const auto& first = *layers->parameters().front();
    EXPECT_EQ(names_of(first), Strings{"items"});
    // Six objects less crow 2. The lamp does not lower the count, because it was never in the
    // stage.
    EXPECT_EQ(first.parameters().front()->value(), "5");
    EXPECT_EQ(names_of(*first.parameters().front()), Strings(5, "item"));
    // The path is last stage, its "items" list, the entries. A stage not yet reached is saved in
    // full.
    EXPECT_EQ(values_of(*layers->parameters().back()->parameters().front()),
              (Strings{"coin 1", "coin 2", "coin 3"}));

    EXPECT_EQ(values_of(*state->find_child("done_items")), Strings{"crow 2"});
    EXPECT_EQ(state->find_child("done_items")->value(), "1");
    EXPECT_EQ(values_of(*state->find_child("done_tickets")), Strings{"lamp -t"});

    const auto tickets = state->find_child("tickets");
    EXPECT_EQ(tickets->value(), "3");
    // The entries follow the name of the object, not the number of the ticket: the lamp has ticket
    // 1 and still comes last. The front() and back() below rely on this order.
    EXPECT_EQ(values_of(*tickets), (Strings{"door -s", "hammer -t", "lamp -t"}));
    const auto& lamp = *tickets->parameters().back();
    EXPECT_EQ(names_of(lamp), (Strings{"name", "visible"}));
    EXPECT_EQ(values_of(lamp), (Strings{"ticket -1 [lamp -t]", "true"}));
    // The door's ticket has not been uncovered, while the lamp's has, since the lamp was found
    // above.
    EXPECT_EQ(tickets->parameters().front()->find_child("visible")->value(), "false");

    const auto deps = state->find_child("tickets_deps");
    EXPECT_EQ(values_of(*deps), (Strings{"door -s", "hammer -t", "lamp -t"}));
    // Index 1 is the hammer in the order just checked. Its ticket requires the lamp's, and the
    // requirement is saved as the object's name and not as a ticket number.
    const auto& hammer = *deps->parameters()[1];
    EXPECT_EQ(names_of(hammer), Strings{"deps"});
    EXPECT_EQ(hammer.parameters().front()->value(), "1");
    EXPECT_EQ(names_of(*hammer.parameters().front()), Strings{"dep_name"});
    EXPECT_EQ(values_of(*hammer.parameters().front()), Strings{"lamp -t"});

    EXPECT_EQ(state->find_child("checked_tickets")->value(), "0");
    EXPECT_EQ(state->find_child("hinted_item")->value(), "bell");

    // Without tickets every key is still there.
    auto plain = rig.make<GenericHOLevel>("level_2");
    // This level has a single object and no tickets, so four sections have nothing to hold. They
    // are still written, with the count "0" and no children.
    plain->setup.inclusions = {"bell"};
    plain->setup.tickets = false;
    plain->build_scene(nullptr);
    const ParameterPtr empty = plain->save_state();
    for (const char* section : {"tickets", "tickets_deps", "checked_tickets", "done_items"}) {
        SCOPED_TRACE(section);
        // Must be fatal, because the next two lines dereference the section.
        ASSERT_TRUE(empty->find_child(section));
        EXPECT_EQ(empty->find_child(section)->value(), "0");
        EXPECT_TRUE(empty->find_child(section)->parameters().empty());
    }
    EXPECT_EQ(empty->find_child("hinted_item")->value(), "");
}

TEST(HOLevelStateTest, ALevelRebuiltFromASavedGameWaitsWhereItWasLeft) {
    for (const std::string kind : {"text", "binary"}) {
        SCOPED_TRACE(kind);
        // Declared before the rig, so the device exists while the rig is set up and is destroyed
        // after it.
        SourcesDevice sound;
        LevelRig rig;
        auto played = staged_level(rig, true);
        played->build_scene(nullptr);
        // Three finds with different traces: one of a group of three, an object with a shadow, and
        // one with a sound source.
        find(*played, {"crow 1", "teapot", "clock 1"});
        // The tree goes through real archive bytes, so the rebuilt level sees only what the saved
        // game carries.
        const ParameterPtr state = through_saved_game(rig, played->save_state(), kind);

        auto level = staged_level(rig, true);
        // The tree holds names and counts, not the objects themselves, so the second level is
        // given the same setup as the first before it is built.
        level->build_scene(state);
        ASSERT_EQ(level->stages.size(), 2u);
        EXPECT_EQ(stage_items(level->stages[0]), stage_items(played->stages[0]));
        EXPECT_EQ(level->stages[0].items.size(), 3u);  // two crows and the bell
        EXPECT_EQ(stage_items(level->stages[1]), (Strings{"coin 1", "coin 2", "coin 3"}));
        // The coins are listed but must not react to clicks while the first stage still has
        // objects.
        for (const auto& coin : level->stages[1].items)
            EXPECT_FALSE(coin->m_enabled) << coin->m_name;
        EXPECT_EQ(level->found_items, (Strings{"crow 1", "teapot", "clock 1"}));
        // The shadow was neither clicked nor listed among the found items, yet it has to vanish
        // together with its teapot.
        for (const char* gone : {"crow 1", "teapot", "teapot -shadow", "clock 1"})
            EXPECT_FALSE(level->layers->find_control(gone)->m_visible) << gone;
        // A group has one panel entry with a count: three crows less the one found. An entry whose
        // last object is found is gone altogether, like the teapot's.
        EXPECT_EQ(level->items_panel->find_item("crow")->count, 2u);
        EXPECT_FALSE(level->items_panel->find_item("teapot"));
        // The three coins are not part of the sum, as their stage has not begun.
        EXPECT_EQ(level->items_panel->remaining_total(), 5u);  // two crows, the bell and two tools
        // The clock found falls silent for good.
        ASSERT_EQ(level->sound_sources->sources.size(), 2u);
        // The first source is checked by name before its state, so the two checks below cannot be
        // about the wrong source.
        EXPECT_EQ(level->sound_sources->sources[0]->control_name, "clock 1");
        EXPECT_FALSE(level->sound_sources->sources[0]->enabled);
        EXPECT_TRUE(level->sound_sources->sources[1]->enabled);
    }

    // A name a stage still lists and "done_items" too is not found; one listed twice counts once.
    LevelRig rig;
    auto played = staged_level(rig);
    played->build_scene(nullptr);
    const ParameterPtr state = played->save_state();
    state->find_child("done_items")->parameters().push_back(std::make_shared<Parameter>("item", "bell"));
    state->find_child("done_items")->parameters().push_back(std::make_shared<Parameter>("item", "crow 1"));
    state->find_child("done_items")->parameters().push_back(std::make_shared<Parameter>("item", "crow 3"));
    state->find_child("done_items")->parameters().push_back(std::make_shared<Parameter>("item", "crow 3"));
    state->find_child("done_items")->parameters().push_back(std::make_shared<Parameter>("item", "crow 3"));
    state->find_child("done_items")->parameters().push_back(std::make_shared<Parameter>("item", "crow 3"));
    auto level = staged_level(rig);
    level->build_scene(state);
    EXPECT_TRUE(level->found_items.empty());
    EXPECT_TRUE(level->layers->find_control("bell")->m_visible);
    EXPECT_EQ(level->items_panel->find_item("crow")->count, 3u);
}

// The tree stores no stamped numbers, only the names in the order of checking. Restoring derives
// the numbers from the position: "door -s", "lamp -t" become 1 and 2, although the lamp's own
// ticket id is 1.
TEST(HOLevelStateTest, CheckedTicketsGetTheirNumbersAgainInTheOrderTheyWereChecked) {
    LevelRig rig;
    Strings handled;
    const auto make = [&] {
        auto level = rig.make<GenericHOLevel>("level_1");
        level->setup.inclusions = {"bell"};
        // Each handler copies its key, a pointer to a string literal, so it stays valid after the
        // loop. The short key "door" serves the ticket on "door -s", and the flag tells a restored
        // ticket from one checked in play.
        for (const char* key : {"door", "lamp", "hammer"})
            level->setup.ticket_handlers[key] = [&handled, key](bool restore) {
                handled.push_back(std::string(key) + (restore ? " restored" : ""));
            };
        return level;
    };
    auto played = make();
    played->build_scene(nullptr);
    // The bell empties the only stage; the two tools uncover their tickets.
    find(*played, {"bell", "lamp -t", "hammer -t"});
    ASSERT_TRUE(played->stages.empty());
    // The hammer's ticket is left out on purpose, so that the restored level has exactly one
    // ticket to go.
    played->check_ticket(played->tickets.at("door -s").get());
    played->check_ticket(played->tickets.at("lamp -t").get());
    const ParameterPtr state = played->save_state();
    EXPECT_EQ(values_of(*state->find_child("checked_tickets")), (Strings{"door -s", "lamp -t"}));
    EXPECT_EQ(names_of(*state->find_child("checked_tickets")), (Strings{"ticket", "ticket"}));

    // Drops the calls made in play, so that what follows comes from restoring alone.
    handled.clear();
    auto level = make();
    level->build_scene(state);
    // The handlers run again while the scene is built, in the saved order and with the restore
    // flag set.
    EXPECT_EQ(handled, (Strings{"door restored", "lamp restored"}));
    ASSERT_TRUE(level->help_panel);
    auto& door = *level->tickets.at("door -s");
    auto& lamp = *level->tickets.at("lamp -t");
    auto& hammer = *level->tickets.at("hammer -t");
    EXPECT_EQ(stamped_number(door), L"1");
    EXPECT_EQ(stamped_number(lamp), L"2");
    EXPECT_EQ(stamped_number(hammer), L"");
    // Three tickets less the two checked.
    EXPECT_EQ(level->items_panel->find_item("ticket")->count, 1u);
    EXPECT_FALSE(level->items_panel->find_item("lamp"));  // uncovered: not asked for again
    ASSERT_EQ(hammer.prerequisites.size(), 1u);
    // Compared by address: the saved name has to be resolved to the lamp ticket of this level.
    EXPECT_EQ(hammer.prerequisites.front(), &lamp);
    // A shown ticket stands at the end of its reveal.
    EXPECT_TRUE(hammer.control->m_visible);
    // No frame has run since the build, so the full alpha must come from restoring and not from a
    // reveal that played.
    EXPECT_FLOAT_EQ(hammer.control->m_colour.a, 1.0f);
    EXPECT_TRUE(level->hint_button->m_visible);

    level->check_ticket(&hammer);
    // Numbering goes on after the restored tickets: two are stamped, so this one gets 3.
    EXPECT_EQ(stamped_number(hammer), L"3");
    // A hidden hint button is the sign these tests use for an end that is under way.
    EXPECT_FALSE(level->hint_button->m_visible);  // the level ends

    // Saved after the last ticket, in the delay before the end: the end comes again.
    auto ended = make();
    // The state is taken with all three tickets checked and no time passed, so nothing is left for
    // the player to do. The end has to be started by restoring itself.
    ended->build_scene(level->save_state());
    EXPECT_EQ(ended->ticket_number, 3);
    EXPECT_FALSE(ended->hint_button->m_visible);
}

TEST(HOLevelStateTest, ThePictureComesBackOnceTheRebuiltLevelIsShown) {
    LevelRig rig;
    auto played = staged_level(rig);
    played->build_scene(nullptr);
    played->show_camera_picture("teapot");
    const ParameterPtr state = played->save_state();

    auto level = staged_level(rig);
    level->build_scene(state);
    // build_scene was called directly above and not through the rig, so the test marks the scene
    // as built itself.
    level->scene_built = true;
    // The name is back at once, the picture is not: it may appear only when the level is shown.
    // Checking both before and after entering separates the two steps.
    EXPECT_EQ(level->hinted_item, "teapot");
    EXPECT_FALSE(LevelRig::find(*level->plane, "picture back"));
    // A fatal failure inside a helper ends only the helper. The wrapper makes the test stop as
    // well, before it looks at a level that was not entered.
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, state));
    const auto* back = LevelRig::find(*level->plane, "picture back");
    ASSERT_TRUE(back);
    // The pointers are equal, so the picture shows the scene's own teapot control and not a copy.
    EXPECT_EQ(back->children().back(), level->layers->find_control("teapot"));
    EXPECT_FALSE(level->hints_available);
}

// Each case spoils a good tree in one way and then asks for the same things: the build does not
// throw, no control becomes its own ancestor, no ticket is counted twice, and the result can be
// saved again.
TEST(HOLevelStateTest, ADamagedTreeRestoresWhatItCanAndNeverLoopsTheScene) {
    struct Case {
        const char* what;
        // Edits the tree in place. A std::function is needed because the lambdas below capture the
        // two helpers.
        std::function<void(Parameter&)> damage;
    };
    // The spelled-out return type matters: without it the lambda would return a copy, and the
    // damage would be done to that copy. The child must exist, as the pointer is not checked.
    const auto child = [](Parameter& node, const char* name) -> Parameter& { return *node.find_child(name); };
    // Removes every child of that name and leaves the node as it is when there is none.
    const auto drop = [](Parameter& node, const char* name) {
        std::erase_if(node.parameters(), [&](const auto& p) { return p->name() == name; });
    };
    const Case cases[] = {
        {"only the base keys",
         [&](Parameter& p) {
             for (const char* section : {"layers", "done_items", "done_tickets", "tickets", "tickets_deps",
                                         "checked_tickets", "hinted_item"})
                 drop(p, section);
         }},
        {"counts past the entries", [&](Parameter& p) { revalue(child(p, "done_items"), "40"); }},
        {"counts that are no number",
         [&](Parameter& p) {
             // Only the count text changes; revalue keeps the entries below it.
             revalue(child(p, "layers"), "many");
             revalue(child(p, "tickets"), "");
         }},
        {"a negative count", [&](Parameter& p) { revalue(child(p, "tickets_deps"), "-4"); }},
        {"a stage without its list", [&](Parameter& p) { child(p, "layers").parameters().front()->parameters().clear(); }},
        {"unknown names",
         [&](Parameter& p) {
             for (const char* section : {"done_items", "done_tickets", "checked_tickets"}) {
                 child(p, section).parameters().push_back(std::make_shared<Parameter>("item", "nothing"));
                 // The count follows the added entry, from 1 to 2 for "done_items" and from 0 to 1
                 // for the others. The unknown name thus lies within the count and cannot be
                 // skipped as surplus.
                 revalue(child(p, section), std::to_string(child(p, section).parameters().size()));
             }
             revalue(child(p, "hinted_item"), "nothing");
             // The path is first stage, its "items" list, first entry. The list keeps its length
             // but names one object that does not exist.
             revalue(*child(p, "layers").parameters().front()->parameters().front()->parameters().front(), "nothing");
         }},
        {"a ticket on itself",
         [&](Parameter& p) { revalue(child(*child(p, "tickets").parameters().front(), "name"), "door -s"); }},
        {"two tickets on each other",
         [&](Parameter& p) {
             // A ticket's control is hung below its object. With these names the hammer would go
             // below the door and the door below the hammer, a loop in which a walk up the parents
             // never ends.
             auto& tickets = child(p, "tickets").parameters();
             revalue(child(*tickets[0], "name"), "hammer -t");
             revalue(child(*tickets[1], "name"), "door -s");
         }},
        {"a ticket without its name", [&](Parameter& p) { child(p, "tickets").parameters().front()->parameters().clear(); }},
        {"a ticket checked twice",
         [&](Parameter& p) {
             auto& checked = child(p, "checked_tickets");
             checked.parameters() = {std::make_shared<Parameter>("ticket", "door -s"),
                                     std::make_shared<Parameter>("ticket", "door -s")};
             // The count agrees with the two entries, so the repeated ticket is the only damage.
             revalue(checked, "2");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A rig of its own for each case, so no damage reaches the next one.
        LevelRig rig;
        auto played = staged_level(rig);
        played->build_scene(nullptr);
        // One find gives "done_items" an entry, so the count of 40 is set against a list that is
        // not empty.
        find(*played, {"crow 1"});
        const ParameterPtr state = played->save_state();
        c.damage(*state);
        auto level = staged_level(rig);
        ASSERT_NO_THROW(level->build_scene(state));
        // Walks from each control up to the root. Meeting the control itself on the way means the
        // parents form a loop.
        for (const auto& control : level->layers->controls)
            for (const auto* up = control->parent(); up; up = up->parent())
                ASSERT_NE(up, control.get()) << control->m_name << " lies in itself";
        // The ticket listed twice would give 2 if both entries were stamped.
        EXPECT_LE(level->ticket_number, 1);
        ASSERT_NO_THROW(level->save_state());
    }
}

// Saved in the delay before the end, after the last find or the last ticket: entered again, the
// level ends the same delay after it is shown, never while it slides in.
TEST(HOLevelStateTest, ALevelSavedInItsLastDelayEndsOnlyOnceItIsShown) {
    // The two ways a level can end: with the last find when it has no tickets, otherwise with the
    // last ticket.
    for (const bool tickets : {false, true}) {
        SCOPED_TRACE(tickets ? "after the last ticket" : "after the last find");
        LevelRig rig;
        rig.use_chapter_map();
        const auto make = [&] {
            auto level = rig.make<GenericHOLevel>("level_1");
            level->setup.inclusions = {"bell"};
            level->setup.tickets = tickets;
            return level;
        };
        auto played = make();
        played->build_scene(nullptr);
        if (tickets) {
            find(*played, {"bell", "lamp -t", "hammer -t"});
            // The hammer's ticket requires the lamp's, so the lamp has to come first.
            for (const char* ticket : {"door -s", "lamp -t", "hammer -t"})
                played->check_ticket(played->tickets.at(ticket).get());
        } else {
            find(*played, {"bell"});
        }
        ASSERT_FALSE(played->hint_button->m_visible) << "the end is on its way";

        auto level = make();
        // Saved with no time run, so the whole delay is still pending. Loading and showing are
        // separate steps, which lets the test see that the level does not end in between.
        ASSERT_NO_FATAL_FAILURE(rig.load(level, played->save_state()));
        ASSERT_NO_FATAL_FAILURE(rig.show_without_ending(*level));
        // Checked 0.1 s before the delay is over and, after 0.2 s more, 0.1 s past it. A delay
        // counted from loading instead of from showing would already be over at the first check.
        rig.run(level->completion_delay - 0.1f);
        EXPECT_FALSE(level->level_done);
        rig.run(0.2f);
        EXPECT_TRUE(level->level_done);
    }
}

}  // namespace
}  // namespace orv::test
