// The letter game of the developer chapter played through the real program, over two runs, each a
// process of its own, sharing a program folder whose developer options ask for the developer
// chapter and one per-user folder. The word cards are dragged with the mouse as a player drags
// them, onto the places the level reads from its layer file; each stage is waited for on the
// frame's pixels of the demo art and kept as a picture.
//
// Run 1: a new player starts a relaxed game; the map of every level; the letter's pin; the letter
// with its blanks empty; one card dragged onto its place writes its word in ink into its blanks;
// the window closed in the level, which keeps its state.
// Run 2: the game continued to the map; the letter's pin: the card is back in its place with its
// ink; the other cards dragged onto theirs; the level completes; the map with the letter done.
#include "orv/base_game/DraggingControl.h"
#include "orv/ho_game/LetterLevelScreen.h"

#include "support/PlayTargets.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayedRun.h"
#include "StoryStages.h"

namespace {

using namespace orv::test::e2e;
using orv::ho_game::LetterLevelScreen;
namespace fs = std::filesystem;

constexpr const char* k_pin = "level_letter";
constexpr const char* k_first_word = "chapel";

// The demo letter's art: its desk, its ink, and on the screen (the scene lies 200 pixels in from
// the left) the blanks of each word and the corner of the place where its card lies.
constexpr Rgb k_desk{92, 61, 41};
constexpr Rgb k_ink_blue{26, 41, 115};
constexpr Rgb k_card{250, 199, 51};
constexpr Probe k_desk_probe{205, 400, k_desk};

struct Box {
    int x0, y0, x1, y1;
};

const std::map<std::string, std::vector<Box>> k_blanks = {
    {"chapel", {{470, 130, 610, 166}, {490, 370, 630, 406}}},
    {"midnight", {{310, 210, 450, 246}}},
    {"lantern", {{410, 290, 550, 326}}},
};

Probe card_in_place(const std::string& word) {
    const std::map<std::string, int> place_y = {{"chapel", 60}, {"midnight", 170}, {"lantern", 280}};
    return {780, place_y.at(word) + 10, k_card};
}

int pixels_like(const Image& frame, const Box& box, const Rgb& colour) {
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            count += near(rgb_at(frame, x, y), colour, 40) ? 1 : 0;
    return count;
}

// Whether exactly the words `inked` show in ink, in every blank of theirs, and the other blanks
// are empty.
std::function<bool(const Image&)> ink_of(std::vector<std::string> inked) {
    return [inked](const Image& frame) {
        for (const auto& [word, boxes] : k_blanks) {
            const bool wanted = std::find(inked.begin(), inked.end(), word) != inked.end();
            for (const Box& box : boxes)
                if ((pixels_like(frame, box, k_ink_blue) >= 60) != wanted)
                    return false;
        }
        return true;
    };
}

std::shared_ptr<LetterLevelScreen> letter(WindowApplication& app) {
    return top<LetterLevelScreen>(app);
}

bool letter_on_top(WindowApplication& app) {
    return letter(app) != nullptr;
}

// The card lying in each place of the letter on top ("" where none).
std::map<std::string, std::string> places(WindowApplication& app) {
    std::map<std::string, std::string> cards;
    for (const auto& [place, card] : letter(app)->slots)
        cards[place] = card ? card->m_name : std::string();
    return cards;
}

bool all_in_place(WindowApplication& app) {
    for (const auto& [place, card] : places(app))
        if (card != place)
            return false;
    return true;
}

// A mouse drag of the card `word` by its picture onto its own place.
Input drag_home(WindowApplication& app, uint32_t window, const std::string& word) {
    const auto& level = *letter(app);
    const auto points = orv::test::drag_points(*level.pieces.at(word), level.slot_positions.at(word));
    if (!points) {
        ADD_FAILURE() << "the card \"" << word << "\" has no point to drag it by";
        return {};
    }
    return drag(window, int(points->first.x), int(points->first.y), int(points->second.x),
                int(points->second.y));
}

// The next card not in its own place, dragged there; nothing once all are.
std::function<Input(WindowApplication&)> next_card(uint32_t window) {
    return [window](WindowApplication& app) {
        for (const auto& [place, card] : places(app))
            if (card != place)
                return drag_home(app, window, place);
        return Input{};
    };
}

std::vector<Stage> first_run(uint32_t window) {
    std::vector<Stage> road = new_player_stages(window, {});
    road.back().act = [](WindowApplication& app) { return click_on(app, "start_game -n"); };
    road.push_back(
        {"relaxed", k_question, {at(k_dialog_paper, k_paper)}, {}, {}, {}, [](WindowApplication& app) {
             return click_on(app, "no -n");
         }});
    road.push_back(pin_stage("universal_chapter", "universal_chapter", k_freeplay, k_pin));
    road.back().check = [](WindowApplication& app) { EXPECT_TRUE(pending_pins(app).at(k_pin)); };
    road.push_back({"letter",
                    k_pin,
                    {k_level_bar, k_desk_probe},
                    ink_of({}),
                    {},
                    [](WindowApplication& app) {
                        EXPECT_EQ(letter(app)->level_name, "letter_level_0");
                        for (const auto& [place, card] : places(app))
                            EXPECT_EQ(card, "") << place;
                    },
                    [window](WindowApplication& app) { return drag_home(app, window, k_first_word); },
                    letter_on_top});
    road.push_back(
        {"letter_first_word_placed",
         k_pin,
         {k_level_bar, k_desk_probe, card_in_place(k_first_word)},
         ink_of({k_first_word}),
         {{window_close(window)}},
         [](WindowApplication& app) {
             EXPECT_EQ(places(app), (std::map<std::string, std::string>{
                                        {"chapel", "chapel"}, {"lantern", ""}, {"midnight", ""}}));
             EXPECT_EQ(letter(app)->overlay_layers.at(k_first_word)->children().size(), 2u);
             EXPECT_FALSE(letter(app)->level_done);
         },
         {},
         [](WindowApplication& app) { return letter_on_top(app) && places(app).at(k_first_word) != ""; }});
    return road;
}

std::vector<Stage> second_run(uint32_t window) {
    std::vector<Stage> road = continued_game_stages(window);
    road.push_back(pin_stage("universal_chapter_again", "universal_chapter", k_freeplay, k_pin));
    road.push_back({"letter_again",
                    k_pin,
                    {k_level_bar, k_desk_probe, card_in_place(k_first_word)},
                    ink_of({k_first_word}),
                    {},
                    [](WindowApplication& app) {
                        EXPECT_EQ(places(app), (std::map<std::string, std::string>{
                                                   {"chapel", "chapel"}, {"lantern", ""}, {"midnight", ""}}));
                    },
                    {},
                    letter_on_top});
    // Card by card, each waited for in its place before the next is dragged.
    road.push_back({"letter_played_out",
                    k_pin,
                    {k_level_bar, k_desk_probe},
                    {},
                    {},
                    {},
                    next_card(window),
                    letter_on_top,
                    all_in_place});
    // The letter written whole, the cards locked, until the level completes.
    road.push_back({"letter_written",
                    k_pin,
                    {k_level_bar, k_desk_probe, card_in_place("chapel"), card_in_place("midnight"),
                     card_in_place("lantern")},
                    ink_of({"chapel", "midnight", "lantern"}),
                    {},
                    [](WindowApplication& app) {
                        for (const auto& [word, card] : letter(app)->pieces)
                            EXPECT_FALSE(card->m_enabled) << word;
                    },
                    {},
                    letter_on_top});
    road.push_back(dialog_stage("level_complete_dialog", window));
    road.push_back({"universal_chapter_letter_done",
                    "universal_chapter",
                    {at(k_map_paper, k_freeplay)},
                    {},
                    {{window_close(window)}},
                    [](WindowApplication& app) { EXPECT_EQ(pending_pins(app).count(k_pin), 0u); },
                    {},
                    [](WindowApplication& app) {
                        return pins_settled(app, {{k_pin, "default_end"}});
                    }});
    return road;
}

const RunFolders k_letter("letter_run");

void play(const Player::Road& road, int first_number) {
    Player player(k_letter.shared, road, first_number);
    expect_played(k_letter, player);
}

TEST(LetterRunTest, FirstRunANewPlayerLaysOneWordAndClosesTheWindowInTheLetter) {
    make_program_folder(k_letter.program, developer_chapter_on);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    play(first_run, 1);
    EXPECT_TRUE(fs::exists(k_letter.user + "profile_0.profile"));
    if (!testing::Test::HasFailure())
        keep_saves(k_letter);
}

// Needs the saves the first run kept.
TEST(LetterRunTest, SecondRunTheWordIsStillInPlaceAndTheOthersCompleteTheLetter) {
    make_program_folder(k_letter.program, developer_chapter_on);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(take_saves(k_letter.name, k_letter));
    ASSERT_TRUE(fs::exists(k_letter.user + "profile_0.profile")) << "the first run has not left its player";
    play(second_run, 100);
}

}  // namespace
