/*
 * Builds the help screen from one layer file and a table of page groups, then works by switching
 * visibility, since no page is created or destroyed afterwards. The tab buttons, the "next" button
 * and add_pages all end in show_page, which hides the other groups, restarts the chosen
 * illustration, marks queue entries as seen and refreshes "next". The queue only records what was
 * asked for and whether it was seen; the pages live in m_page_groups, and the two are tied
 * together by the group name alone.
 */
#include "orv/ho_game/HelpScreen.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/DialogButtons.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/low_level_logic/Exception.h"

#include <boost/bind/bind.hpp>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(HelpScreen)

namespace {

// Ties a group name to its two layer files. The name is both the key in m_page_groups and the stem
// of the tab button, so "dna" is opened by the control "dna -n".
struct HelpGroupLayers {
    const char* group;
    const char* page_layer;  // also the name of its looping animation
    const char* text_layer;
};

// Group names must be unique: a repeated one would replace the earlier map entry while the earlier
// pages stayed in the control tree, out of show_page's reach.
constexpr HelpGroupLayers k_groups[] = {
    {"scrolling", "scrollable_help_screen_0", "scrollable_help_screen_text_0"},
    {"visibility", "scrollable_help_screen_1", "scrollable_help_screen_text_1"},
    {"tickets", "scrollable_help_screen_2", "scrollable_help_screen_text_2"},
    {"puzzles", "puzzles_help_screen_0", "puzzles_help_screen_text_0"},
    {"photos", "puzzles_help_screen_1", "puzzles_help_screen_text_1"},
    {"diff", "diff_help_screen_0", "diff_help_screen_text_0"},
    {"dna", "dna_help_screen_0", "dna_help_screen_text_0"},
};

bool contains(const std::string& name, const char* text) {
    return name.find(text) != std::string::npos;
}

std::shared_ptr<base_game::LayeredControls> build_layer(user_interface::BaseControl* parent,
                                                        const std::string& layer_file) {
    return std::make_shared<base_game::LayeredControls>(parent->context(), parent,
                                                        base_game::get_level_desc(layer_file));
}

// A page layer's controls only show: each is disabled, and a control X with a partner "X -t"
// takes the partner as its last child, kept at the same place on screen, and stops drawing
// itself, so whatever moves or fades X carries the text picture along.
void prepare_page_controls(const base_game::LayeredControls& layer) {
    // The "X -t" partners are in this list too; for them the lookup asks for "X -t -t", finds
    // nothing, and they are merely disabled.
    for (const auto& control : layer.controls) {
        control->disable();
        const auto text = layer.find_control(control->m_name + " -t");
        if (!text)
            continue;
        text->remove_from_parent();
        // A child's position counts from its parent, so the control's own offset is taken off: a
        // text at x 120 over a control at x 100 ends up at x 20 inside it. This works because both
        // start out with positions in the same layer.
        text->set_position(text->local_transform().e41 - control->local_transform().e41,
                           text->local_transform().e42 - control->local_transform().e42);
        control->add_child(text);
        control->set_renderable(nullptr);
    }
}

}  // namespace

HelpScreen::HelpScreen(GameScreen* game_screen)
    : BaseScreenControl(game_screen->context(), "Help Screen"), m_game_screen(game_screen) {
    // The size must be set before any page is built, because build_text_page copies width() and
    // height().
    m_width = game_screen->width();
    m_height = game_screen->height();
    notify_size_changed();

    m_layers = build_layer(this, "help_file");
    for (const auto& control : m_layers->controls)
        if (!contains(control->m_name, "-n"))
            control->disable();
    for (const auto& control : m_layers->controls) {
        // "close -n" is lit by "close -r"; a name without the blank before "-n" finds nothing.
        const std::size_t mark = control->m_name.find(" -n");
        if (mark == std::string::npos)
            continue;
        if (const auto highlight = m_layers->find_control(control->m_name.substr(0, mark) + " -r"))
            base_game::add_button_hover(*control, highlight, "new_main_menu_on_mouse_over");
    }

    if (const auto close = m_layers->find_control("close -n"))
        close->m_click_callback = boost::bind(&HelpScreen::on_close, this);
    if (const auto next = m_layers->find_control("next -n"))
        next->m_click_callback = boost::bind(&HelpScreen::on_next, this);
    // The artwork has a "prev" button, but the pages are only ever walked forward.
    if (const auto prev = m_layers->find_control("prev -n"))
        prev->m_click_callback = [] {};

    // Every group must be in the map before show_page runs, as that call is what hides all the
    // others and stops their illustrations, which are built playing.
    for (const HelpGroupLayers& group : k_groups)
        add_page_group(group.group, group.page_layer, group.text_layer);
    // The queue is still empty here, so this marks nothing as seen.
    show_page("scrolling");
    set_visible_by_name("next", false);
    set_visible_by_name("prev", false);
}

HelpScreen::~HelpScreen() = default;

// Showing the front entry applies on later calls too: with "tickets" queued and seen, adding "dna"
// shows "tickets" again and brings up "next" for "dna". An empty list on an empty queue changes
// nothing.
void HelpScreen::add_pages(std::vector<std::string> groups) {
    for (std::string& group : groups)
        m_page_queue.push_back({std::move(group), false});
    if (!m_page_queue.empty())
        show_page(m_page_queue.front().name);
}

void HelpScreen::show_page(const std::string& group) {
    // Only the illustration can be null, when the help file has no frame for it; build_text_page
    // returns a page in every case, so the text needs no check.
    for (auto& [name, pages] : m_page_groups) {
        if (pages.illustration) {
            pages.illustration->m_visible = false;
            pages.illustration->m_animation_instance->playing = false;
        }
        pages.text->m_visible = false;
    }
    const auto shown = m_page_groups.find(group);
    if (shown != m_page_groups.end()) {
        if (const auto& illustration = shown->second.illustration) {
            illustration->m_visible = true;
            illustration->m_animation_instance->time = 0.0f;
            illustration->m_animation_instance->playing = true;
        }
        shown->second.text->m_visible = true;
    }
    // Entries are matched by name, so a group queued twice is done after one showing. This runs
    // even for a name without pages, which keeps on_next from offering the same unknown name
    // forever.
    for (HelpPageQueueEntry& entry : m_page_queue)
        if (entry.name == group)
            entry.seen = true;
    // Has to follow the marking above, or "next" would still count the page just shown as unseen.
    update_next_button();
}

void HelpScreen::on_page_button(const std::string& group) {
    base_game::play_answer_sound();
    show_page(group);
}

// Searches from the front each time instead of keeping an index, so pages already opened through
// their tabs are skipped: with "scrolling" and "tickets" seen and "dna" not, it goes to "dna".
void HelpScreen::on_next() {
    base_game::play_answer_sound();
    for (const HelpPageQueueEntry& entry : m_page_queue)
        if (!entry.seen) {
            show_page(entry.name);
            return;
        }
}

void HelpScreen::on_close() {
    base_game::play_answer_sound();
    // The pop is the last step, so nothing here touches the screen after the manager has let go of
    // it.
    if (m_manager)
        m_manager->pop_screen();
}

// The bind stores its own copy of the group name, so the tab does not depend on the caller's
// string. A group without a tab is still built and can be reached through the queue.
void HelpScreen::add_page_group(const std::string& group, const std::string& page_layer,
                                const std::string& text_layer) {
    if (const auto tab = m_layers->find_control(group + " -n"))
        tab->m_click_callback = boost::bind(&HelpScreen::on_page_button, this, group);
    HelpPageGroup pages;
    // All illustrations become children of the same "animation" control and so share one frame,
    // which is why show_page may leave only one of them visible.
    pages.illustration = build_animated_page("animation", page_layer);
    pages.text = build_text_page(text_layer);
    m_page_groups[group] = std::move(pages);
}

std::shared_ptr<base_game::AnimatedControl> HelpScreen::build_animated_page(const std::string& placeholder_name,
                                                                            const std::string& page_layer) {
    const auto placeholder = m_layers->find_control(placeholder_name);
    // Returns before the animation lookup, so without the frame a missing page animation raises
    // nothing.
    if (!placeholder)
        return nullptr;
    auto page = std::make_shared<base_game::AnimatedControl>(context(), page_layer);
    page->set_size(placeholder->width(), placeholder->height());
    page->disable();
    placeholder->add_child(page);

    const auto layer = build_layer(page.get(), page_layer);
    prepare_page_controls(*layer);

    const std::shared_ptr<base_game::Animation> animation = base_game::get_animation(page_layer);
    if (!animation)
        throw Exception(MessageFormat("the help page animation \"" + page_layer + "\" is missing"));
    auto instance = std::make_shared<base_game::AnimationInstance>(animation);
    // The page owns the instance and the instance's callback only points back at it, so the loop
    // ends with the page.
    instance->on_finished =
        boost::bind(&BaseScreenControl::restart_after_random_delay, this, instance.get(), 0.0f, 0.0f);
    // Binding is by control name, so a track moves the control called exactly like it; a text
    // partner comes along as that control's child.
    for (const auto& control : layer->controls)
        instance->bind(control->m_name, control);
    instance->apply_at(0.0f);
    instance->end_time = -1.0f;
    instance->playing = true;
    page->m_animation_instance = std::move(instance);
    return page;
}

// Hangs the page on the screen itself, not on a control of the help file, so it needs no
// placeholder and covers the full screen size.
std::shared_ptr<base_game::AnimatedControl> HelpScreen::build_text_page(const std::string& text_layer) {
    auto page = std::make_shared<base_game::AnimatedControl>(context(), text_layer);
    page->set_size(width(), height());
    page->disable();
    add_child(page);
    prepare_page_controls(*build_layer(page.get(), text_layer));
    return page;
}

void HelpScreen::update_next_button() {
    // An empty queue leaves this false, so "next" stays hidden when no level asked for pages.
    bool unseen = false;
    for (const HelpPageQueueEntry& entry : m_page_queue)
        unseen = unseen || !entry.seen;
    set_visible_by_name("next", unseen);
}

// Searches the help file's controls only; a page layer control with a matching name is left alone.
void HelpScreen::set_visible_by_name(const std::string& text, bool visible) {
    for (const auto& control : m_layers->controls)
        if (contains(control->m_name, text.c_str()))
            control->m_visible = visible;
}

}  // namespace orv::ho_game
