/*
 * Runs a torn-photo level from building the table to the last find. The build turns each photo's
 * layer file into draggable piece groups with item controls hung on the pieces, then scatters
 * them. A drop that leaves a photo in one group opens its items to clicks, and once each photo is
 * whole the items are drawn at random into the panel. `photos` owns the groups and items
 * throughout, while `search_items` and `checked_items` follow the search. Clicks and drags share
 * `click_pending` and `press_origin`, and a wrong click merely leaves a flag that `on_update`
 * turns into sound, so a find in the same release can still cancel it.
 */
#include "orv/ho_game/BasePhotosLevelScreen.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SimpleItem.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(BasePhotosLevelScreen)

namespace {

using user_interface::BaseControl;
using Point = BasePhotosLevelScreen::Point;

constexpr float k_play_area_x = 195.0f;
constexpr float k_play_area_right_margin = 211.0f;
constexpr float k_click_distance_squared = 225.0f;  // 15 pixels
constexpr float k_glide_seconds_per_pixel = 0.003f;
constexpr float k_error_level_fall = 0.5f;  // per second
constexpr int32_t k_help_rows = 2;

Point position_of(const BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

// Compares squares to spare a root. The test is strict, so a move of exactly 15 pixels, such as 9
// across and 12 down (81 + 144 = 225), is still a click.
bool moved_past_click(const Point& a, const Point& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy > k_click_distance_squared;
}

// The item an item control belongs to: its name up to the blank before the first "-".
std::string item_name_of(const std::string& control_name) {
    // "lamp 2 -a" has its dash at 7, so the first 6 characters, "lamp 2", are kept. A name without
    // a dash is returned whole.
    const std::size_t dash = control_name.find('-');
    if (dash == std::string::npos)
        return control_name;
    // A dash at 0 gives an empty name; without that case `dash - 1` would wrap around to the
    // largest size and return the whole name.
    return control_name.substr(0, dash == 0 ? 0 : dash - 1);
}

}  // namespace

BasePhotosLevelScreen::BasePhotosLevelScreen(user_interface::UserInterfaceContext* context,
                                             const std::string& level_id, const std::string& level_name,
                                             GameScreen* game_screen)
    : SimpleGameLevelScreen(context, level_id, level_name, game_screen, 0.0f) {
    create_help_panel("help_photos", k_help_rows);
    set_hint_enabled(false);
    set_hint_button_enabled(false);
    background_plane = std::make_shared<BaseControl>("background plane", context);
    // The qualified name is the base class's plane. This class's own `background_plane` hides it,
    // so the table plane becomes a child of the inherited one.
    SimpleGameLevelScreen::background_plane->add_child(background_plane);
}

BasePhotosLevelScreen::~BasePhotosLevelScreen() {
    if (panning_control) {
        panning_control->on_drag.clear();
        panning_control->on_drag_start.clear();
    }
    // These callbacks hold a raw `this` and raw item pointers, while the groups and controls are
    // shared. Any that another holder keeps alive must not call back into a destroyed screen.
    for (auto& [photo, state] : photos) {
        for (const auto& group : state.layers) {
            group->m_drag_started.clear();
            group->m_drag_ended.clear();
            group->m_dragged.clear();
        }
        for (const auto& item : state.items) {
            item->on_click.clear();
            for (const auto& control : item->controls)
                if (control->m_animation_instance)
                    control->m_animation_instance->on_finished.clear();
        }
    }
}

float BasePhotosLevelScreen::completion_delay() {
    return 1.0f;
}

// Turns a missing animation into an exception that names the level, so `add_photo` can bind the
// result without testing for null.
std::shared_ptr<base_game::Animation> BasePhotosLevelScreen::required_animation(const std::string& name) const {
    std::shared_ptr<base_game::Animation> animation = base_game::get_animation(name);
    if (!animation)
        throw Exception(MessageFormat("the level \"{0}\" needs the animation \"{1}\"", level_name, name));
    return animation;
}

void BasePhotosLevelScreen::build_photos(const std::shared_ptr<base_game::Parameter>& state, const std::string& table,
                                         const std::vector<std::string>& photo_files, float spread) {
    music_name = "rain_0.ogg";
    SimpleGameLevelScreen::build_scene(state);
    // The table comes first because it gives the plane its size: `scatter_groups` reads the width
    // and `create_panning_control` the height. A saved state goes last, onto groups that already
    // exist.
    add_background_layer(table);
    for (const std::string& photo : photo_files)
        add_photo(photo);
    scatter_groups(spread);
    create_panning_control();
    if (state)
        load_state(state);
}

void BasePhotosLevelScreen::add_background_layer(const std::string& layer_file) {
    add_table_layer(*background_plane, layer_file, level_name);
}

void BasePhotosLevelScreen::add_photo(const std::string& layer_file) {
    PieceSheet sheet = build_piece_sheet(*background_plane, layer_file, level_name);
    const std::shared_ptr<base_game::Animation> piece_animation = required_animation("photo_piece");
    const std::shared_ptr<base_game::Animation> check_animation = required_animation("item_check");

    for (const auto& group : sheet.groups) {
        bind_group_callbacks(*this, *group);
        auto instance = std::make_shared<base_game::AnimationInstance>(piece_animation);
        instance->bind("control", group);
        // The group keeps the place the player gives it: the animation only turns and tints it.
        instance->channels = base_game::ch_rotation_scale | base_game::ch_colours;
        // Applied after `channels` is narrowed, so this first application leaves the group's
        // position alone too.
        instance->apply_at(-1.0f);
        group->m_animation_instance = instance;
    }

    std::vector<std::shared_ptr<PhotoItem>> items;
    for (const auto& control : sheet.others) {
        const std::string& name = control->m_name;
        // Keys carry the layer file name in front of the piece id, so the lookup uses the same
        // prefix.
        const auto piece = sheet.pieces.find(layer_file + piece_id(name));
        if (piece == sheet.pieces.end())
            throw Exception(MessageFormat("the item control \"{0}\" of the photo \"{1}\" names no piece of it", name,
                                          layer_file));
        BaseControl& piece_control = *piece->second->control;
        // In an 800 x 600 photo, a piece authored at (300, 200) now stands at (-100, -100). An
        // item authored at (310, 220) gets 310 + 100 - 400 = 10 and 220 + 100 - 300 = 20, its
        // offset from the piece. As a child of the piece's control it then travels with the piece.
        const Point at = position_of(*control);
        const Point piece_at = position_of(piece_control);
        background_plane->remove_child(control.get());
        // The piece has already moved by (-W/2, -H/2): this is the item's authored offset from it.
        control->set_position(at.x - piece_at.x - sheet.width / 2.0f, at.y - piece_at.y - sheet.height / 2.0f);
        piece_control.add_child(control);

        const std::string item_name = item_name_of(name);
        // Controls with the same item name within this photo gather in one `PhotoItem`. The search
        // covers this photo's list alone, so an equal name in another photo is a separate item.
        auto item = std::find_if(items.begin(), items.end(), [&](const auto& known) { return known->name == item_name; });
        if (item == items.end()) {
            auto created = std::make_shared<PhotoItem>();
            created->name = item_name;
            // The callback is stored in the item itself, so it captures a raw pointer; a shared
            // one would make the item own itself and never be freed.
            PhotoItem* raw = created.get();
            created->on_click = [this, raw] { on_item_clicked(*raw); };
            items.push_back(created);
            // `push_back` may move the vector's storage, so the iterator is taken anew.
            item = items.end() - 1;
        }
        (*item)->add_control(control);
        auto instance = std::make_shared<base_game::AnimationInstance>(check_animation);
        instance->bind("item", control);
        // The item's address stays valid when the vector grows or is moved into `photos`, since
        // the vector holds pointers and not the items themselves.
        PhotoItem* owner = item->get();
        instance->on_finished = [this, owner] { hide_item_controls(*owner); };
        // With colours alone driven, the check animation cannot undo the position worked out
        // above.
        instance->channels = base_game::ch_colours;
        control->m_animation_instance = instance;
    }
    // Nothing in a photo can be found while it lies in pieces.
    for (const auto& item : items)
        item->disable_controls();
    photos[layer_file] = {std::move(sheet.groups), std::move(items)};
}

void BasePhotosLevelScreen::scatter_groups(float spread) {
    PhotoPiecesLayers all;
    for (const auto& [photo, state] : photos)
        all.insert(all.end(), state.layers.begin(), state.layers.end());
    // The member function of the same name hides the free one, hence the qualifier. `all` holds
    // shared pointers to the same groups, so moving them here moves those in `photos`.
    ho_game::scatter_groups(all, background_plane->width(), spread);
}

void BasePhotosLevelScreen::create_panning_control() {
    panning_control = make_play_area(context(), width(), height(), background_plane->height(), k_play_area_x,
                                     k_play_area_right_margin);
    panning_control->on_drag = [this](const Point& point, const Point& delta) { pan_scene(point, delta); };
    panning_control->on_drag_start = [this](const Point& point) { on_table_press(point); };
    add_child(panning_control);
    // A zero move runs the table through the play area's limits once. The point equals the initial
    // `press_origin`, so `click_pending` is not touched.
    pan_scene({0.0f, 0.0f}, {0.0f, 0.0f});
}

void BasePhotosLevelScreen::pan_scene(const Point& point, const Point& delta) {
    if (panning_control && background_plane)
        pan_plane(*background_plane, *panning_control, delta);
    if (moved_past_click(point, press_origin))
        click_pending = false;
}

void BasePhotosLevelScreen::on_table_press(const Point& point) {
    // The table never scrolls by dragging: the drag ends before it began.
    if (panning_control)
        panning_control->dragging = false;
    press_origin = point;
    click_pending = true;
}

void BasePhotosLevelScreen::on_layer_drag_move(PhotoPiecesLayer& group) {
    if (panning_control)
        keep_centre_in(group, *panning_control);
    // This measures the group's position, after it was kept inside the play area, and not the
    // pointer's. `press_origin` must therefore hold the group's position at the press for the 15
    // pixels to mean a distance dragged.
    if (moved_past_click(position_of(group), press_origin))
        click_pending = false;
}

void BasePhotosLevelScreen::on_layer_drag_end(PhotoPiecesLayer& group) {
    if (click_pending)
        error_sound_pending = true;  // a find in this same release takes it back
    // The group is looked up by address, as it does not carry its photo's name here.
    const auto photo = std::find_if(photos.begin(), photos.end(), [&](const auto& entry) {
        const PhotoPiecesLayers& layers = entry.second.layers;
        return std::any_of(layers.begin(), layers.end(), [&](const auto& candidate) { return candidate.get() == &group; });
    });
    // A photo that is already whole has nothing to join. Leaving here also means the steps for a
    // newly whole photo below do not run again each time it is dragged.
    if (photo == photos.end() || photo->second.layers.size() == 1)
        return;
    if (join_dropped_group(photo->second.layers, group) > 0)
        base_game::play_sound_effect(base_game::sound_effects_volume(), "paper_piece_0.ogg");
    if (photo->second.layers.size() != 1)
        return;

    // The dropped group takes over the pieces of those it joins, so `group` is the one left and
    // its animation stands for the whole photo.
    group.m_animation_instance->play_until("0");
    for (const auto& item : photo->second.items)
        for (const auto& control : item->controls)
            control->m_enabled = true;
    const bool all_whole =
        std::all_of(photos.begin(), photos.end(), [](const auto& entry) { return entry.second.layers.size() == 1; });
    if (all_whole)
        start_search(group);
}

void BasePhotosLevelScreen::start_search(PhotoPiecesLayer& last) {
    // The last photo jumps ahead to "1", past the stretch up to "0" that its drop has just
    // started. The loop below then lets the photos play on to their end.
    last.m_animation_instance->time = last.m_animation_instance->animation->marker_time("1");
    std::vector<PhotoItemRef> waiting;
    for (const auto& [photo, state] : photos) {
        base_game::AnimationInstance& instance = *state.layers.front()->m_animation_instance;
        instance.end_time = -1.0f;
        instance.playing = true;
        for (const auto& item : state.items)
            waiting.push_back({photo, item});
    }
    // Draws without putting back: each pass lists one item and removes it, so an item is listed
    // once and the loop ends. The order of the draws becomes the order of `search_items`.
    while (!waiting.empty()) {
        const std::size_t pick = static_cast<std::size_t>(std::rand()) % waiting.size();
        list_item(waiting[pick]);
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // Must follow the listing, which is what raises the counts.
    const bool anything_to_find = std::any_of(items_panel->entries.begin(), items_panel->entries.end(),
                                              [](const auto& entry) { return entry->count > 0; });
    if (anything_to_find) {
        set_hint_enabled(true);
        set_hint_button_enabled(true);
    } else {
        complete_after_delay();
    }
}

void BasePhotosLevelScreen::list_item(const PhotoItemRef& ref) {
    // Items "cup1" and "cup2" share the entry "cup": the first creates it with a count of 1, the
    // second raises it to 2.
    const std::string base = photo_item_base_name(ref.item->name);
    std::shared_ptr<BaseItem> entry = items_panel->find_item(base);
    if (!entry) {
        entry = std::make_shared<SimpleItem>(context(), base);
        items_panel->add_item(entry);
    }
    entry->count += 1;
    // Called once for the instance, which may have several controls. Those go straight into
    // `scene_controls` below, as raw pointers that the entry does not own.
    entry->add_scene_control(nullptr);
    entry->update_caption();
    items_panel->update_count();
    // Listed controls are easier to hit once their entry shows; until then, harder.
    const auto simple = std::dynamic_pointer_cast<SimpleItem>(entry);
    for (const auto& control : ref.item->controls) {
        if (simple)
            simple->scene_controls.push_back(control.get());
        control->m_hit_margin = entry->shown ? k_shown_hit_margin : -k_shown_hit_margin;
        control->m_enabled = true;
    }
    search_items.push_back(ref);
}

void BasePhotosLevelScreen::on_item_clicked(PhotoItem& item) {
    // An item whose entry is outside the panel's window is not taken, even though its controls can
    // be clicked.
    const std::shared_ptr<BaseItem> entry = items_panel->find_shown_item(photo_item_base_name(item.name));
    if (!entry || !click_pending)
        return;  // a wrong-click buzz asked for by the same release stays
    error_level = 0.0f;
    click_pending = false;
    error_sound_pending = false;
    items_panel->item_found(nullptr, entry);
    // The end of this check animation calls `hide_item_controls`, so the controls stay visible
    // while it plays.
    play_to_end_and_disable(item.controls);
    if (items_panel->all_found())
        complete_after_delay();
    else if (search_items.empty())
        set_hint_enabled(false);
    // Compared by address, because two photos may hold items of the same name.
    const auto found = std::find_if(search_items.begin(), search_items.end(),
                                    [&](const PhotoItemRef& ref) { return ref.item.get() == &item; });
    // With the hint at index 4, a find at 2 makes it 3, while a find at 6 leaves it. A hint of -1
    // is never below a found index, so it stays -1.
    if (found != search_items.end()) {
        // The picture keeps naming its own item when an entry before it leaves.
        if (found - search_items.begin() < hinted_item_index)
            --hinted_item_index;
        // Recorded before the erase, which invalidates `found`. The photo is kept with the full
        // item name, since the base name may cover several items.
        checked_items.emplace_back(found->photo, item.name);
        search_items.erase(found);
    }
}

void BasePhotosLevelScreen::complete_after_delay(bool after_show) {
    set_hint_enabled(false);
    set_hint_button_enabled(false);
    complete_level_after(completion_delay(), after_show);
}

void BasePhotosLevelScreen::hide_item_controls(PhotoItem& item) {
    for (const auto& control : item.controls)
        control->m_visible = false;
}

void BasePhotosLevelScreen::play_error_sound() {
    play_wrong_click_sound(error_level);
}

void BasePhotosLevelScreen::on_update(float dt) {
    SimpleGameLevelScreen::on_update(dt);
    if (glide_remaining > 0.0f) {
        glide_remaining -= dt;
        Point at = glide_target;
        if (glide_remaining < 0.0f) {
            glide_remaining = -1.0f;
        } else {
            // Cosine easing, slow at both ends: with a quarter of the time gone k is about 0.15,
            // at half it is 0.5, and with exactly 0 left it is 1. An overshooting step skips this
            // and uses the target itself.
            const float k = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * (1.0f - glide_remaining / glide_duration));
            at = {glide_start.x + (glide_target.x - glide_start.x) * k, glide_start.y + (glide_target.y - glide_start.y) * k};
        }
        // Fractions are cut off so the group rests on whole pixels; a glide to 100.7 ends at 100.
        glide_control->set_position(std::trunc(at.x), std::trunc(at.y));
    }
    if (error_sound_pending) {
        error_sound_pending = false;
        play_error_sound();
    }
    // From a level of 2, four seconds without a wrong click bring it back to 0, where it is held.
    if (m_shown)
        error_level = std::max(0.0f, error_level - k_error_level_fall * dt);
}

void BasePhotosLevelScreen::move_photo_to(const std::string& photo, const Point& target) {
    const auto found = photos.find(photo);
    if (found == photos.end() || found->second.layers.empty())
        return;
    const std::shared_ptr<PhotoPiecesLayer>& group = found->second.layers.front();
    group->bring_to_front();
    glide_start = position_of(*group);
    glide_target = target;
    // The shared pointer keeps the group alive for the whole glide, even if it leaves its photo's
    // list meanwhile.
    glide_control = group;
    const float dx = target.x - glide_start.x;
    const float dy = target.y - glide_start.y;
    // A move of 300 by 400 pixels is 500 long and takes 1.5 seconds. A move of no length gives 0,
    // which `on_update` treats as no glide, so it never divides by a zero duration.
    glide_duration = glide_remaining = k_glide_seconds_per_pixel * std::sqrt(dx * dx + dy * dy);
}

std::string photo_item_base_name(const std::string& name) {
    std::string base = name;
    // The mark goes before the number: "lamp 2-s" becomes "lamp 2" and then "lamp". In the other
    // order the "-s" would shield the digits and leave "lamp 2".
    const std::size_t mark = base.find("-s");
    if (mark != std::string::npos)
        base.erase(mark, 2);
    return without_trailing_number(std::move(base));
}

}  // namespace orv::ho_game
