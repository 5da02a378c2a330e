#pragma once
// The photos levels in the pieces rig: photos made whole without input and spread apart for clicks.
#include "orv/ho_game/BasePhotosLevelScreen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "PiecesRig.h"

namespace orv::test {

// Joins every group of `photo` by drops of its first group, without input.
inline void make_whole(ho_game::BasePhotosLevelScreen& level, const std::string& photo) {
    level.click_pending = false;
    auto& layers = level.photos[photo].layers;
    const auto first = layers.front();
    for (const auto& group : layers)
        group->set_position(test::position_of(*first).x, test::position_of(*first).y);
    while (layers.size() > 1) {
        const std::size_t before = layers.size();
        level.on_layer_drag_end(*first);
        ASSERT_LT(layers.size(), before) << photo << " does not join";
    }
}

// Every photo, already whole, moved to a place of its own clear of the others and of the panel.
inline void spread_whole_photos(ho_game::BasePhotosLevelScreen& level) {
    const PiecesRig::Point places[] = {{420, 170}, {800, 170}, {610, 480}};
    std::size_t i = 0;
    for (auto& [photo, state] : level.photos) {
        ASSERT_EQ(state.layers.size(), 1u);
        state.layers.front()->set_position(places[i].x, places[i].y);
        ++i;
    }
}

// Puts every photo together by drags: two below the scatter, the last wherever its pieces lie,
// then carried up. The search starts with the last join.
inline void assemble_photos(PiecesRig& rig, ho_game::BasePhotosLevelScreen& level) {
    const PiecesRig::Point places[] = {{420, 480}, {800, 480}, {610, 480}};
    std::size_t i = 0;
    for (auto& [photo, state] : level.photos) {
        // A photo put together may cover the first piece of the next one: the player uncovers it.
        const auto first = test::group_with(state.layers, photo + "1");
        if (first && !test::visible_point(*level.background_plane, *first))
            first->bring_to_front();
        ASSERT_NO_FATAL_FAILURE(rig.assemble(*level.background_plane, state.layers, photo, places[i++]));
    }
    ASSERT_NO_FATAL_FAILURE(
        rig.drag_group_to(*level.background_plane, *level.photos.rbegin()->second.layers.front(), {610, 170}));
}

// Clicks every listed item in panel order; a press on a covered photo only raises it first.
inline void find_by_clicks(PiecesRig& rig, ho_game::BasePhotosLevelScreen& level) {
    while (!level.search_items.empty()) {
        const auto item = level.search_items.front().item;
        SCOPED_TRACE(item->name);
        const user_interface::BaseControl* group = item->controls.front()->parent()->parent();
        if (level.background_plane->children().back().get() != group) {
            rig.click_on(*item->controls.front());
            rig.run(0.1f);
        }
        rig.click_on(*item->controls.front());
        rig.run(0.1f);
        ASSERT_FALSE(level.search_items.size() && level.search_items.front().item == item) << "not found";
    }
}

}  // namespace orv::test
