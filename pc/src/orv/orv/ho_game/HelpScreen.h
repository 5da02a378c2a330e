#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/low_level_logic/TypeId.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {
class AnimatedControl;
class LayeredControls;
}  // namespace orv::base_game

namespace orv::ho_game {

class GameScreen;

// One group of help pages: a looping illustration inside the help file's "animation" frame and
// a text page over the whole screen.
struct HelpPageGroup {
    std::shared_ptr<base_game::AnimatedControl> illustration;  // empty without an "animation" frame
    std::shared_ptr<base_game::AnimatedControl> text;
};

// A group a level asked for, in the order it asked; "next" leads through the unseen ones.
struct HelpPageQueueEntry {
    std::string name;
    bool seen = false;
};

// The help screen, built from the layer file "help_file". Its seven groups ("scrolling",
// "visibility", "tickets", "puzzles", "photos", "diff", "dna") each have a tab button
// "<group> -n"; "next -n" shows the next unseen queued group and hides itself once none is left;
// "close -n" pops the screen. "prev" stays hidden and does nothing. Escape does nothing here.
//
// In "help_file" only "-n" controls are buttons, lit by their "<text before ' -n'> -r" partner;
// everything else is disabled. In the page and text layers every control is disabled, and a
// control X with a partner "X -t" carries it: the partner becomes X's last child at the same
// place on screen and X draws nothing itself, so the tracks named X move and fade the text too.
//
// Built on the main thread, or on the loader thread only to cache its resources.
class HelpScreen : public base_game::BaseScreenControl {
    ORV_TYPE_ID_DECLARE()

public:
    // The screen takes the game screen's size; every group is built and "scrolling" is shown.
    // Raises Exception when "help_file", a page or text layer, a page animation or a hover
    // animation is missing.
    explicit HelpScreen(GameScreen* game_screen);
    ~HelpScreen() override;

    int32_t type_id() const override { return static_type_id(); }

    // Appends the groups to the queue (earlier ones stay) and shows the queue's first entry.
    void add_pages(std::vector<std::string> groups);
    // Hides every group and stops its illustration, then shows `group` with its illustration
    // restarted, marks it seen in the queue and updates "next". An unknown name leaves every
    // group hidden.
    void show_page(const std::string& group);

    // Button handlers; each plays the button sound first.
    void on_page_button(const std::string& group);
    void on_next();
    void on_close();

    const std::shared_ptr<base_game::LayeredControls>& layers() const { return m_layers; }
    const std::map<std::string, HelpPageGroup>& page_groups() const { return m_page_groups; }
    const std::vector<HelpPageQueueEntry>& page_queue() const { return m_page_queue; }

private:
    void add_page_group(const std::string& group, const std::string& page_layer, const std::string& text_layer);
    // The illustration page of `page_layer` inside the help file's control `placeholder_name`,
    // looping its animation of the same name; empty without that control.
    std::shared_ptr<base_game::AnimatedControl> build_animated_page(const std::string& placeholder_name,
                                                                    const std::string& page_layer);
    std::shared_ptr<base_game::AnimatedControl> build_text_page(const std::string& text_layer);
    void update_next_button();
    // Every help file control whose name contains `text` (so "next" also finds "next -n" and
    // "next -r").
    void set_visible_by_name(const std::string& text, bool visible);

    GameScreen* m_game_screen;  // not owned
    std::shared_ptr<base_game::LayeredControls> m_layers;
    std::map<std::string, HelpPageGroup> m_page_groups;
    std::vector<HelpPageQueueEntry> m_page_queue;
};

}  // namespace orv::ho_game
