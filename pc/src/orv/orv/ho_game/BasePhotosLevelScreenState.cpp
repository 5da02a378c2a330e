// The photos levels' saved state: the groups on the table while the photos are put together, the
// photos' places and the panel's items once the search runs.
#include "orv/ho_game/BasePhotosLevelScreen.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/ItemsContainer.h"

#include <algorithm>
#include <cstdlib>

namespace orv::ho_game {

namespace {

using base_game::Parameter;

// The first item of `state` named `name`; empty when none.
std::shared_ptr<PhotoItem> item_named(const BasePhotosLevelScreen::PhotoState& state, const std::string& name) {
    const auto found = std::find_if(state.items.begin(), state.items.end(),
                                    [&](const auto& item) { return item->name == name; });
    return found == state.items.end() ? nullptr : *found;
}

// The children of the section `name` of `node` that its count covers, as (photo, item name).
std::vector<std::pair<std::string, std::string>> saved_items(const Parameter& node, const std::string& name) {
    // Entries come back in saved order and keep their duplicates, and a missing section gives an
    // empty list, so restore_search can loop over the result without a check.
    std::vector<std::pair<std::string, std::string>> items;
    const std::shared_ptr<Parameter> section = node.find_child(name);
    if (!section)
        return items;
    // Children are read by index, so the loop relies on saved_count never exceeding the number of
    // children present.
    for (std::size_t i = 0; i < saved_count(*section); ++i) {
        const Parameter& entry = *section->parameters()[i];
        items.emplace_back(entry.value(), saved_string(entry, "name"));
    }
    return items;
}

}  // namespace

// The tree has one of two shapes under "is_photos_done". While no panel entry has a count left,
// which includes an empty panel, the value is true and every photo is written group by group.
// Otherwise the search is running, and photo positions, items left, items found and the hint are
// written.
std::shared_ptr<base_game::Parameter> BasePhotosLevelScreen::save_state() const {
    std::shared_ptr<Parameter> root = SimpleGameLevelScreen::save_state();
    base_game::ParameterStack stack(root);
    const bool done = std::none_of(items_panel->entries.begin(), items_panel->entries.end(),
                                   [](const auto& entry) { return entry->count > 0; });
    // This node stays current until the last pop, so all the sections below become its children,
    // which is where load_state looks for them. Every push needs its own pop; the add calls open
    // nothing.
    stack.push_bool("is_photos_done", done);
    stack.push_int("photos", static_cast<int32_t>(photos.size()));
    for (const auto& [photo, state] : photos) {
        if (done) {
            save_sheet_groups(stack, photo, state.layers);
            continue;
        }
        // Only the front group's place is kept during the search, because restore_search merges
        // the other groups into that one. The count written here is of groups, and restore_search
        // does not read it.
        stack.push_string("photo_name", photo);
        stack.add_int("pieces_count", static_cast<int32_t>(state.layers.size()));
        // A photo without groups is written at 0, 0, since front() on an empty list is undefined.
        const float x = state.layers.empty() ? 0.0f : state.layers.front()->local_transform().e41;
        const float y = state.layers.empty() ? 0.0f : state.layers.front()->local_transform().e42;
        stack.add_float("x", x);
        stack.add_float("y", y);
        stack.pop();
    }
    stack.pop();
    if (!done) {
        stack.push_int("items", static_cast<int32_t>(search_items.size()));
        for (const PhotoItemRef& ref : search_items) {
            stack.push_string("photo", ref.photo);
            stack.add_string("name", ref.item->name);
            stack.pop();
        }
        stack.pop();
        stack.push_int("checked_items", static_cast<int32_t>(checked_items.size()));
        for (const auto& [photo, name] : checked_items) {
            stack.push_string("photo", photo);
            stack.add_string("name", name);
            stack.pop();
        }
        stack.pop();
        // This is a position in search_items, so it depends on the items being written above in
        // their list order; -1 means no picture is up.
        stack.add_int("hinted_item_index", hinted_item_index);
    }
    stack.pop();
    return root;
}

// The base class restores first, and only then is the stage chosen, so the hint settings made by
// the two restore methods have the last word. Any value other than "true" leads to the search.
void BasePhotosLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    const std::shared_ptr<Parameter> done = state ? state->find_child("is_photos_done") : nullptr;
    // Without its section the tree says nothing of the table: the level stays as built.
    if (!done)
        return;
    if (done->value() == "true")
        restore_assembly(*done);
    else
        restore_search(*done);
}

void BasePhotosLevelScreen::restore_assembly(const base_game::Parameter& done) {
    if (const std::shared_ptr<Parameter> saved = done.find_child("photos")) {
        for (std::size_t i = 0; i < saved_count(*saved); ++i) {
            const Parameter& photo_node = *saved->parameters()[i];
            const auto photo = photos.find(photo_node.value());
            if (photo == photos.end())
                continue;
            restore_sheet_groups(photo_node, photo->second.layers);
            // Groups are joined again by the call above, so the count tested here is the restored
            // one. A photo still in several groups keeps its unfinished look, and its items stay
            // as they were built.
            if (photo->second.layers.size() != 1)
                continue;
            // The animation is put straight at its marker by setting the time and then applying
            // it, so the joining is not played again.
            base_game::AnimationInstance& instance = *photo->second.layers.front()->m_animation_instance;
            instance.time = instance.animation->marker_time("0");
            instance.apply_at(-1.0f);
            // As when the last drop made it whole: its items take clicks.
            for (const auto& item : photo->second.items)
                for (const auto& control : item->controls)
                    control->m_enabled = true;
        }
    }
    set_hint_button_enabled(false);
    // Saved between the last find and the level's end: no drop is left to end it.
    const bool all_whole =
        std::all_of(photos.begin(), photos.end(), [](const auto& entry) { return entry.second.layers.size() == 1; });
    // With group counts 1 and 1 the level is queued to complete; with 1 and 2 the player still has
    // a drop to make, and that drop has to end it.
    if (all_whole)
        complete_after_delay(true);
}

// Brings each photo back as one group at its saved place, then lists the remaining items, hides
// the found ones and finally puts the camera picture back. The picture comes last because it needs
// both the restored photos and the filled item list.
void BasePhotosLevelScreen::restore_search(const base_game::Parameter& done) {
    if (const std::shared_ptr<Parameter> saved = done.find_child("photos")) {
        for (std::size_t i = 0; i < saved_count(*saved); ++i) {
            const Parameter& photo_node = *saved->parameters()[i];
            const auto photo = photos.find(photo_node.value());
            if (photo == photos.end() || photo->second.layers.empty())
                continue;
            // A reference, so that the pop_back below shortens the photo's own list.
            PhotoPiecesLayers& layers = photo->second.layers;
            const std::shared_ptr<PhotoPiecesLayer> first = layers.front();
            base_game::AnimationInstance& instance = *first->m_animation_instance;
            instance.time = instance.animation->marker_time("default_end");
            instance.apply_at(-1.0f);
            first->set_position(saved_float(photo_node, "x"), saved_float(photo_node, "y"));
            // Groups are emptied from the back so that the front one, already placed, survives.
            // Four groups take three passes. The local pointer keeps each group alive while it
            // leaves its parent and the list.
            while (layers.size() > 1) {
                const std::shared_ptr<PhotoPiecesLayer> last = layers.back();
                for (const auto& piece : last->pieces) {
                    piece->control->remove_from_parent();
                    first->add_piece(piece);
                }
                // Cleared only after the loop, which is still walking this list while the pieces
                // change parent.
                last->pieces.clear();
                last->remove_from_parent();
                layers.pop_back();
            }
        }
    }
    for (const auto& [photo, name] : saved_items(done, "items")) {
        const auto known = photos.find(photo);
        const std::shared_ptr<PhotoItem> item = known == photos.end() ? nullptr : item_named(known->second, name);
        if (item)
            list_item({photo, item});
    }
    for (const auto& [photo, name] : saved_items(done, "checked_items")) {
        const auto known = photos.find(photo);
        const std::shared_ptr<PhotoItem> item = known == photos.end() ? nullptr : item_named(known->second, name);
        if (!item)
            continue;
        // Recorded again so that the next save still names the item as found. A name the photo
        // lacks is skipped and drops out of later saves.
        checked_items.emplace_back(photo, name);
        hide_item_controls(*item);
    }
    const std::shared_ptr<Parameter> hinted = done.find_child("hinted_item_index");
    const int32_t index = hinted ? std::atoi(hinted->value().c_str()) : -1;
    // The entries are listed again in the order of the items left, so the picture's entry may now
    // wait below the panel's window; its item stays on the table and the hint works again.
    const bool shown = index >= 0 && static_cast<std::size_t>(index) < search_items.size() &&
                       items_panel->find_shown_item(photo_item_base_name(
                           search_items[static_cast<std::size_t>(index)].item->name));
    // With five items left, a saved index of 5 fails the range test and takes the second branch.
    // An index of -1 takes neither, and the hint setting stays as the base class restored it.
    if (shown)
        show_camera_picture(index);
    else if (index >= 0 && !search_items.empty())
        set_hint_enabled(true);  // saved off only for a picture that names nothing shown now
    set_hint_button_enabled(true);
}

std::shared_ptr<PhotoPiecesLayer> BasePhotosLevelScreen::find_group_with_piece(const std::string& photo,
                                                                               const std::string& key) {
    return find_group_with_key(photos[photo].layers, key);
}

}  // namespace orv::ho_game
