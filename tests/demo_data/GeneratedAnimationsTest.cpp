#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/user_interface/BaseControl.h"

#include "support/ResourceWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BuildDataFolder.h"
#include "support/AnimationWorld.h"

namespace {

using namespace orv;
using orv::test::build_data_folder;

// Reads a loose animation of the build the way the animation context does. Its cues are fetched
// from the build's sound archive, so a cue naming a sound that is not there fails here.
std::shared_ptr<base_game::Animation> read_animation(const std::filesystem::path& file) {
    auto animation = std::make_shared<base_game::Animation>();
    std::ifstream in(file, std::ios::binary);
    animation->load(in);
    return animation;
}

TEST(GeneratedAnimationsTest, EveryAnimationLoadsWithItsCueSounds) {
    test::ResourceWorld world(build_data_folder());
    test::NotingSoundDevice device;
    ASSERT_EQ(device.index(), 0);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(build_data_folder() + "animations")) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_NO_THROW(read_animation(entry.path()));
        ++count;
    }
    EXPECT_GE(count, 2);
}

TEST(GeneratedAnimationsTest, TheHoverHighlightsFadeInAndBackOut) {
    test::ResourceWorld world(build_data_folder());
    for (const char* name : {"main_menu_on_mouse_over", "new_main_menu_on_mouse_over"}) {
        SCOPED_TRACE(name);
        base_game::AnimationInstance instance(read_animation(build_data_folder() + "animations/" + name));
        auto highlight = std::make_shared<user_interface::BaseControl>("highlight", nullptr);
        instance.bind("control", highlight);
        ASSERT_EQ(instance.bindings.size(), 1u);
        instance.channels = base_game::ch_colours;
        instance.apply_at(-1.0f);
        EXPECT_EQ(highlight->m_colour.a, 0.0f);  // unseen at rest
        instance.playing = true;
        instance.update(1.0f);  // past the end: the hover is short
        EXPECT_FALSE(instance.playing);
        EXPECT_EQ(highlight->m_colour.a, 1.0f);
        instance.reverse = true;
        instance.playing = true;
        instance.update(1.0f);
        EXPECT_EQ(highlight->m_colour.a, 0.0f);
        EXPECT_TRUE(highlight->m_visible);
    }
}

}  // namespace
