#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/LetterLevelScreen.h"
#include "orv/low_level_logic/Exception.h"

#include "support/PlayTargets.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelRig.h"
#include "MiniGameWorld.h"

namespace orv::ho_game {
namespace {

using test::LevelRig;
using Point = user_interface::BaseControl::Point;

// The generated letter: three words, "chapel" with two blanks, the others with one.
const std::vector<std::string> k_words = {"chapel", "lantern", "midnight"};

struct LetterWorld : test::MiniGameWorld<LetterLevelScreen> {
    explicit LetterWorld(const std::shared_ptr<base_game::Parameter>& state = nullptr)
        : MiniGameWorld("level_letter", state) {}

    base_game::DraggingControl& card(const std::string& word) { return *level->pieces.at(word); }
    LetterLevelScreen::Position at(const std::string& word) {
        return {card(word).local_transform().e41, card(word).local_transform().e42};
    }
    // Releases the card `word` at the mark of `place` moved by (dx, dy), as a drag would leave it.
    void drop_at(const std::string& word, const std::string& place, float dx = 0, float dy = 0) {
        const auto& mark = level->slot_positions.at(place);
        card(word).set_position(mark.x + dx, mark.y + dy);
        card(word).m_drag_ended();
    }
    std::string in_place(const std::string& place) const {
        const auto& occupant = level->slots.at(place);
        return occupant ? occupant->m_name : std::string();
    }
    // The ink shown in the blanks of `place`: one name per copy ("-" and the word).
    std::vector<std::string> ink(const std::string& place) const {
        std::vector<std::string> names;
        for (const auto& copy : level->overlay_layers.at(place)->children())
            names.push_back(copy->m_name);
        return names;
    }
    std::size_t index_in_plane(const user_interface::BaseControl& control) const {
        const auto& children = level->plane->children();
        return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == &control; }) -
               children.begin();
    }
    // Nothing for 0.9 s, then the win, once.
    void expect_won_a_second_later() {
        rig.run(0.9f);
        EXPECT_FALSE(level->level_done);
        rig.run(0.2f);
        test::expect_won_and_back_on_the_map(rig, *level);
    }
    // Drags the card `word` by its picture until it lies at `to` (plane pixels).
    void drag_to(const std::string& word, LetterLevelScreen::Position to) {
        const auto points = test::drag_points(card(word), to);
        ASSERT_TRUE(points);
        rig.drag(points->first, points->second);
    }
};

TEST(LetterLevelScreenTest, TheLayerIsReadByTheFirstRuleThatFitsAName) {
    LetterWorld world;
    LetterLevelScreen& level = *world.level;
    EXPECT_EQ(level.level_name, "letter_level_0");
    EXPECT_EQ(level.skip_time, 0.0f);
    EXPECT_FALSE(level.hints_enabled);
    EXPECT_FALSE(level.hint_button->m_visible);
    EXPECT_EQ(level.plane->local_transform().e41, 200.0f);
    EXPECT_EQ(level.plane->local_transform().e42, 0.0f);

    struct Case {
        const char* name;
        bool visible, enabled;
    };
    const Case cases[] = {
        {"$page", true, false},     // decoration
        {"$place 1", true, false},  // "$" before the blank's space
        {"chapel 2", true, false},  // a blank of "chapel"
        {"-lantern", false, true},  // ink, only copied
        {"#midnight", false, true}, // the mark of a place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* control = LevelRig::find(*level.plane, c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->m_visible, c.visible);
        EXPECT_EQ(control->m_enabled, c.enabled);
    }
    for (const std::string& word : k_words) {
        SCOPED_TRACE(word);
        // The card's picture rides in a carrier named after the word, in the plane.
        EXPECT_EQ(world.card(word).parent(), level.plane.get());
        EXPECT_EQ(world.card(word).children().front()->m_name, "!" + word);
        EXPECT_EQ(world.in_place(word), "");
        EXPECT_EQ(level.decorations.at(word).size(), word == "chapel" ? 2u : 1u);
        // The ink layers lie over the whole screen, above the menu, taking no clicks.
        const auto& layer = *level.overlay_layers.at(word);
        EXPECT_EQ(layer.parent(), &level);
        EXPECT_EQ(layer.m_name, "!" + word);
        EXPECT_FALSE(layer.m_enabled);
        EXPECT_EQ(layer.local_transform().e41, 200.0f);
        EXPECT_EQ(layer.width(), level.plane->width());
    }
    EXPECT_EQ(level.decorations.at("chapel").front()->m_name, "chapel 1");
    // Drawn over the help panel.
    const auto& on_screen = level.children();
    const auto help = std::find(on_screen.begin(), on_screen.end(), level.help_panel);
    ASSERT_NE(help, on_screen.end());
    for (const std::string& word : k_words)
        EXPECT_NE(std::find(help, on_screen.end(), level.overlay_layers.at(word)), on_screen.end()) << word;
}

TEST(LetterLevelScreenTest, ACardTakesTheFirstPlaceByNameNearerThanThirtyPixels) {
    LetterWorld world;
    LetterLevelScreen& level = *world.level;
    struct Case {
        std::string word, place;
        float dx, dy;
        bool taken;
    };
    const Case cases[] = {
        {"lantern", "lantern", 29.9f, 0.0f, true},
        {"midnight", "midnight", 30.0f, 0.0f, false},
        {"midnight", "midnight", 18.0f, -24.0f, false},  // 30 pixels on a slant
        {"chapel", "midnight", 0.0f, 29.0f, true},       // any card fits any place
    };
    std::size_t drops = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " at " + c.place + " moved by " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        world.drop_at(c.word, c.place, c.dx, c.dy);
        EXPECT_EQ(std::count(world.rig.sounds().begin(), world.rig.sounds().end(), "paper_piece_0.ogg"), ++drops);
        EXPECT_EQ(world.in_place(c.place), c.taken ? c.word : "");
        const auto& expected = c.taken ? level.slot_positions.at(c.place) : level.start_positions.at(c.word);
        EXPECT_EQ(world.at(c.word).x, expected.x);
        EXPECT_EQ(world.at(c.word).y, expected.y);
        EXPECT_TRUE(world.card(c.word).m_enabled);
    }

    // Two marks within reach: the place whose name sorts first takes the card.
    level.slot_positions.at("lantern") = level.slot_positions.at("chapel");
    level.slot_positions.at("lantern").x += 20.0f;
    world.drop_at("midnight", "chapel", 10.0f, 0.0f);
    EXPECT_EQ(world.in_place("chapel"), "midnight");
    EXPECT_EQ(world.in_place("lantern"), "lantern");  // its card not sent home
    world.drop_at("midnight", "lantern", 5.0f, 0.0f);
    EXPECT_EQ(world.in_place("chapel"), "midnight");  // 25 pixels from the chapel's mark
}

TEST(LetterLevelScreenTest, APlacedCardWritesItsInkAndADropOnATakenPlaceSendsTheOccupantHome) {
    LetterWorld world;
    LetterLevelScreen& level = *world.level;
    world.drop_at("lantern", "chapel");
    EXPECT_EQ(world.ink("chapel"), (std::vector<std::string>{"-lantern", "-lantern"}));
    const auto& blanks = level.decorations.at("chapel");
    const auto& copies = level.overlay_layers.at("chapel")->children();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_TRUE(copies[i]->m_visible);
        EXPECT_EQ(copies[i]->local_transform().e41, blanks[i]->local_transform().e41 - 3.0f);
        EXPECT_EQ(copies[i]->local_transform().e42, blanks[i]->local_transform().e42 - 3.0f);
    }
    EXPECT_FALSE(level.overlays.at("lantern")->m_visible);  // only copies show

    // The right card takes the place: the wrong one goes home, still free to move, its ink gone.
    world.drop_at("chapel", "chapel");
    EXPECT_EQ(world.in_place("chapel"), "chapel");
    EXPECT_EQ(world.ink("chapel"), (std::vector<std::string>{"-chapel", "-chapel"}));
    EXPECT_EQ(world.at("lantern").x, level.start_positions.at("lantern").x);
    EXPECT_EQ(world.at("lantern").y, level.start_positions.at("lantern").y);
    EXPECT_TRUE(world.card("lantern").m_enabled);
    EXPECT_EQ(world.in_place("lantern"), "");

    // Moved from one place to another, a card leaves no ink behind.
    world.drop_at("chapel", "midnight");
    EXPECT_EQ(world.in_place("chapel"), "");
    EXPECT_TRUE(world.ink("chapel").empty());
    EXPECT_EQ(world.ink("midnight"), (std::vector<std::string>{"-chapel"}));
    EXPECT_FALSE(level.level_done);
}

TEST(LetterLevelScreenTest, ACardDraggedOutToNowhereEmptiesItsPlaceAndGoesHome) {
    LetterWorld world;
    LetterLevelScreen& level = *world.level;
    const std::size_t layer_index = world.index_in_plane(world.card("midnight"));
    world.drag_to("midnight", level.slot_positions.at("midnight"));
    ASSERT_EQ(world.in_place("midnight"), "midnight");
    EXPECT_EQ(world.index_in_plane(world.card("midnight")), layer_index);  // back in its layer order

    world.drag_to("midnight", {level.slot_positions.at("midnight").x - 300, 600});
    EXPECT_EQ(world.in_place("midnight"), "");
    EXPECT_TRUE(world.ink("midnight").empty());
    EXPECT_EQ(world.at("midnight").x, level.start_positions.at("midnight").x);
    EXPECT_EQ(world.at("midnight").y, level.start_positions.at("midnight").y);
    // A miss leaves the card on top, where its drag lifted it.
    EXPECT_EQ(level.plane->children().back().get(), &world.card("midnight"));
}

TEST(LetterLevelScreenTest, TheRightWordsLockTheCardsAndWinOnceASecondLater) {
    LetterWorld world;
    LetterLevelScreen& level = *world.level;
    world.drag_to("lantern", level.slot_positions.at("midnight"));  // a wrong word first
    for (const std::string& word : k_words)
        world.drag_to(word, level.slot_positions.at(word));
    for (const std::string& word : k_words) {
        EXPECT_EQ(world.in_place(word), word);
        EXPECT_FALSE(world.card(word).m_enabled) << word;
    }
    EXPECT_EQ(world.ink("midnight"), (std::vector<std::string>{"-midnight"}));

    // A locked card takes no drag.
    const auto mark = level.slot_positions.at("chapel");
    world.drag_to("chapel", {mark.x - 200, mark.y});
    EXPECT_EQ(world.at("chapel").x, mark.x);

    world.expect_won_a_second_later();
}

TEST(LetterLevelScreenTest, TheSavedPlacesComeBackWithTheirInk) {
    LetterWorld world;
    world.drop_at("lantern", "chapel");
    world.drop_at("midnight", "midnight");
    const std::shared_ptr<base_game::Parameter> state = world.level->save_state();

    // One "slot" per place in name order, each with the card it holds or "".
    const auto list = state->find_child("slots");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->value(), "3");
    std::vector<std::string> saved;
    for (const auto& slot : list->parameters()) {
        EXPECT_EQ(slot->name(), "slot");
        ASSERT_EQ(slot->parameters().size(), 1u);
        EXPECT_EQ(slot->parameters().front()->name(), "name");
        saved.push_back(slot->value() + "=" + slot->parameters().front()->value());
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"chapel=lantern", "lantern=", "midnight=midnight"}));

    world.enter(state);
    EXPECT_EQ(world.in_place("chapel"), "lantern");
    EXPECT_EQ(world.in_place("lantern"), "");
    EXPECT_EQ(world.in_place("midnight"), "midnight");
    EXPECT_EQ(world.ink("chapel"), (std::vector<std::string>{"-lantern", "-lantern"}));
    EXPECT_EQ(world.ink("midnight"), (std::vector<std::string>{"-midnight"}));
    EXPECT_FALSE(world.level->hint_button->m_visible);
    world.rig.run(1.5f);
    EXPECT_FALSE(world.level->level_done);
}

// A damaged tree: unknown names are skipped, a place listed again is filled once, a card listed
// for a second place stays in the first; what is left right still completes once, a second after
// the level is shown, never while it slides in.
TEST(LetterLevelScreenTest, ARightSavedLetterCompletesOnceASecondAfterItIsShown) {
    auto state = std::make_shared<base_game::Parameter>("letter_level_0");
    auto slots = std::make_shared<base_game::Parameter>("slots", "8");
    auto add = [&slots = slots](const char* place, const char* card) {
        auto slot = std::make_shared<base_game::Parameter>("slot", place);
        slot->parameters().push_back(std::make_shared<base_game::Parameter>("name", card));
        slots->parameters().push_back(slot);
    };
    add("chapel", "chapel");
    add("nowhere", "lantern");
    add("lantern", "nothing");
    add("chapel", "midnight");   // the place again
    add("midnight", "chapel");   // the card again
    add("lantern", "lantern");
    add("midnight", "midnight");
    add("", "");
    state->parameters().push_back(slots);

    LetterWorld world;
    ASSERT_NO_FATAL_FAILURE(world.enter_watched(state));
    LetterLevelScreen& level = *world.level;
    for (const std::string& word : k_words) {
        EXPECT_EQ(world.in_place(word), word);
        EXPECT_FALSE(world.card(word).m_enabled);
    }
    EXPECT_EQ(world.ink("chapel"), (std::vector<std::string>{"-chapel", "-chapel"}));
    EXPECT_FALSE(level.hint_button->m_visible);
    world.expect_won_a_second_later();
}

// A card without a place, a place without a card or a card without ink can never make the letter
// right: the build refuses the layer, naming what is unpaired.
TEST(LetterLevelScreenTest, AnUnpairedCardOrPlaceStopsTheBuildNamingIt) {
    LevelRig rig;
    const auto desc = base_game::get_level_desc("letter_level");
    ASSERT_NE(desc, nullptr);
    struct Case {
        const char* renamed;
        const char* to;
        const char* named;
    };
    const Case cases[] = {
        {"#lantern", "#lamp", "\"!lantern\" but no \"#lantern\""},
        {"!midnight", "$midnight", "\"#midnight\" but no \"!midnight\""},
        {"-chapel", "-chapels", "\"!chapel\" but no \"-chapel\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renamed);
        const auto item = std::find_if(desc->m_items.begin(), desc->m_items.end(),
                                       [&c](const auto& i) { return i.m_name == c.renamed; });
        ASSERT_NE(item, desc->m_items.end());
        item->m_name = c.to;
        const auto level = rig.make<LetterLevelScreen>("level_letter");
        try {
            level->build_scene(nullptr);
            ADD_FAILURE() << "built";
        } catch (const Exception& e) {
            EXPECT_NE(e.what().find(c.named), std::string::npos) << e.what();
            EXPECT_NE(e.what().find("letter_level"), std::string::npos) << e.what();
        }
        item->m_name = c.renamed;  // the cached layer is shared with the other tests
    }
}

}  // namespace
}  // namespace orv::ho_game
