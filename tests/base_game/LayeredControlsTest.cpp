// Layer files and the controls built from them: the file's form, the generated sample, the name
// lookups and the copies animation tracks ask for.
#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MaskedControlRenderable.h"
#include "orv/base_game/SelectionMask.h"
#include "orv/low_level_logic/Exception.h"

#include "support/ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LayerWorld.h"

namespace orv::base_game {
namespace {

using user_interface::BaseControl;

// A short alias for the helper in LayerWorld.h, so that the layer tables below stay readable; it
// is a function pointer, not a copy of the function.
constexpr auto item = test::plain_layer;

// Takes the items by value and moves them in, so their order in the braces is the file order the
// tests count on. The 640 x 480 original size is what the round trip and the LayeredControls
// constructor are checked against.
std::shared_ptr<LevelDesc> desc_of(std::vector<LevelDescItem> items) {
    auto desc = std::make_shared<LevelDesc>();
    desc->m_original_width = 640;
    desc->m_original_height = 480;
    desc->m_items = std::move(items);
    return desc;
}

// Keeps the list order, so one comparison of the result checks the number of controls, their names
// and their order together. The controls must not be null.
std::vector<std::string> names_of(const std::vector<std::shared_ptr<BaseControl>>& controls) {
    std::vector<std::string> names;
    for (const auto& control : controls)
        names.push_back(control->m_name);
    return names;
}

// The list in LayeredControls holds pointers to MaskedControl, so a vector of base pointers is
// built from its range before the overload above can take it.
std::vector<std::string> names_of(const LayeredControls& layers) {
    return names_of(std::vector<std::shared_ptr<BaseControl>>(layers.controls.begin(), layers.controls.end()));
}

// Builds a track by name alone, with no key frames set here. Each child is added at 0.0f, and
// calls can be nested to write a whole tree in one expression.
std::shared_ptr<HierarchyAnimationTrack> track(const std::string& name,
                                               std::vector<std::shared_ptr<HierarchyAnimationTrack>> children = {}) {
    auto made = std::make_shared<HierarchyAnimationTrack>();
    made->m_name = name;
    for (auto& child : children)
        made->add_child(child, 0.0f);
    return made;
}

// Saves two items, checks the element names and their order in the XML, loads the text into a
// fresh object and compares the fields. The first item has values set by hand in its fields, so a
// field that is dropped or swapped shows up in the comparison.
TEST(LayeredControlsTest, TheLayerFileKeepsItsItemsInOrderThroughItsXmlForm) {
    auto desc = desc_of({item("a", 10, 20, 110, 70), item("b -n", 0, 0, 5, 5)});
    desc->m_items[0].m_texture_bounds = {{0, 0}, {128, 64}};
    desc->m_items[0].m_opacity = 127.5f;
    desc->m_items[0].m_hidden = true;
    desc->m_items[0].m_texture_resource = resource_manager::ResourceID(low_level_logic::NamedId("rt_texture"), "a.png", 0);
    desc->m_items[0].m_mask_resource = resource_manager::ResourceID(rt_selection_mask_id(), "a.mask", 0);
    std::ostringstream out;
    desc->save(out);
    const std::string file = out.str();
    std::vector<std::string> members, item_members;
    for (const std::string& path : test::xml_item_paths(file)) {
        // A path without a slash is a top-level element. Comparing these in order fixes the file's
        // layout as well as its contents.
        if (path.find('/') == std::string::npos)
            members.push_back(path);
        const std::string prefix = "m_items/item/";
        // With a start position of 0, rfind can match only at the beginning of the path, so this
        // is a prefix test.
        if (path.rfind(prefix, 0) != 0)
            continue;
        // For "m_items/item/m_name" the rest is "m_name" and is kept. A rest that still has a
        // slash lies inside a member, such as the parts of a rectangle, and is left out. The
        // search in item_members drops the repeats that come from the second item.
        const std::string rest = path.substr(prefix.size());
        if (rest.find('/') == std::string::npos &&
            std::find(item_members.begin(), item_members.end(), rest) == item_members.end())
            item_members.push_back(rest);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"Base", "m_original_width", "m_original_height", "m_items"}));
    EXPECT_EQ(item_members, (std::vector<std::string>{"m_bounds", "m_texture_bounds", "m_name", "m_opacity",
                                                      "m_hidden", "m_texture_resource", "m_mask_resource"}));

    // Loading into a default-made object means that the values compared below can come only from
    // the text.
    LevelDesc back;
    std::istringstream in(file);
    back.load(in);
    EXPECT_EQ(back.m_original_width, 640);
    EXPECT_EQ(back.m_original_height, 480);
    ASSERT_EQ(back.m_items.size(), 2u);
    const LevelDescItem& a = back.m_items[0];
    EXPECT_EQ(a.m_name, "a");
    EXPECT_EQ(a.m_bounds, desc->m_items[0].m_bounds);
    EXPECT_EQ(a.m_texture_bounds, desc->m_items[0].m_texture_bounds);
    EXPECT_EQ(a.m_opacity, 127.5f);
    EXPECT_TRUE(a.m_hidden);
    EXPECT_EQ(a.m_texture_resource.name(), "a.png");
    EXPECT_EQ(a.m_mask_resource.name(), "a.mask");
    EXPECT_EQ(back.m_items[1].m_name, "b -n");

    // A damaged file fails in the archive and leaves the object as it was.
    std::string damaged = file;
    // Both tags are 11 characters long, so the rest of the text keeps its place. Only the first
    // opening tag is changed; its closing tag and the second item stay as they were.
    damaged.replace(damaged.find("<m_opacity>"), 11, "<m_opacitz>");
    std::istringstream bad(damaged);
    EXPECT_ANY_THROW(back.load(bad));
    // The object still holds the two items from the good load, so a failed load neither clears the
    // list nor leaves it half filled.
    EXPECT_EQ(back.m_items.size(), 2u);
}

// Checks what the constructor makes of each item: the top-left corner of the bounds becomes the
// position, the extent becomes the size, and the opacity becomes the alpha of the colour. The
// parent already has a child, which shows that new controls are appended after it.
TEST(LayeredControlsTest, ItemsBecomePlacedTintedControlsUnderTheParentInFileOrder) {
    test::LayerWorld world;
    BaseControl parent("parent", &world.context);
    parent.add_child(std::make_shared<BaseControl>("earlier", &world.context));
    auto desc = desc_of({item("a", 10, 20, 110, 70), item("b", 0, 0, 5, 5), item("c", -5, 3, 0, 4)});
    // The extent is 144 - 16 = 128 by 72 - 8 = 64, which is the texture size expected below; the
    // offset (16, 8) must not show up in it.
    desc->m_items[0].m_texture_bounds = {{16, 8}, {144, 72}};  // only the extent counts
    desc->m_items[1].m_opacity = 127.5f;
    desc->m_items[1].m_hidden = true;

    LayeredControls layers(&world.context, &parent, desc);
    EXPECT_EQ(layers.original_width, 640);
    EXPECT_EQ(layers.original_height, 480);
    EXPECT_EQ(names_of(layers), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(names_of(parent.children()), (std::vector<std::string>{"earlier", "a", "b", "c"}));
    EXPECT_EQ(layers.find_control("b"), layers.controls[1]);

    const MaskedControl& a = *layers.controls[0];
    // Bounds (10, 20)-(110, 70) give the position (10, 20) and the size 100 x 50. The texture size
    // is separate from this, so the rectangle may be stretched.
    EXPECT_EQ(a.local_transform().e41, 10.0f);
    EXPECT_EQ(a.local_transform().e42, 20.0f);
    EXPECT_EQ(a.width(), 100.0f);
    EXPECT_EQ(a.height(), 50.0f);
    EXPECT_EQ(static_cast<const MaskedControlRenderable&>(*a.renderable()).m_texture_size,
              (BaseControl::Point{128, 64}));
    EXPECT_EQ(a.m_colour.a, 1.0f);
    EXPECT_TRUE(a.m_visible);
    EXPECT_EQ(a.m_mask, nullptr) << "no mask: box hit tests";

    const MaskedControl& b = *layers.controls[1];
    // Opacity runs from 0 to 255 in the file and from 0 to 1 in the colour: 127.5 / 255 = 0.5. Red
    // stays at 1, so the opacity touches alpha alone.
    EXPECT_EQ(b.m_colour.a, 0.5f);
    EXPECT_EQ(b.combined_colour().a, 0.5f);
    EXPECT_EQ(b.m_colour.r, 1.0f);
    EXPECT_FALSE(b.m_visible) << "hidden, but present";
    EXPECT_EQ(b.parent(), &parent);

    // Dropping the list leaves the controls in the tree; without a parent they are only listed.
    LayeredControls unparented(&world.context, nullptr, desc);
    EXPECT_EQ(unparented.controls[0]->parent(), nullptr);
    // A null description is refused with an exception rather than taken as an empty list.
    EXPECT_THROW(LayeredControls(&world.context, &parent, nullptr), orv::Exception);
}

// Runs the real path from a layer file to controls, with the textures and masks found through the
// resource setup in LayerWorld. That world must exist before get_level_desc is called.
TEST(LayeredControlsTest, TheGeneratedSampleLoadsWithTexturesAndMasks) {
    test::LayerWorld world;
    const auto desc = get_level_desc("layer_sample");
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(get_level_desc("layer_sample"), desc) << "one cached object per layer file";
    EXPECT_EQ(get_level_desc("no_such_layers"), nullptr);

    BaseControl scene("scene", &world.context);
    LayeredControls layers(&world.context, &scene, desc);
    EXPECT_EQ(names_of(layers), (std::vector<std::string>{"backdrop", "disc", "glow-disc", "plate -n"}));
    for (const auto& control : layers.controls) {
        SCOPED_TRACE(control->m_name);
        ASSERT_NE(control->m_mask, nullptr);
        // The mask is as wide as the control, so in this sample one mask column stands for one
        // unit of the control's width.
        EXPECT_EQ(control->m_mask->width, static_cast<int32_t>(control->width()));
        // Four vertices prove that the texture was found, because a layer without one has an empty
        // quad.
        EXPECT_EQ(static_cast<const MaskedControlRenderable&>(*control->renderable()).m_geometry.vertices.size(), 4u)
            << "the texture is there";
    }
    EXPECT_TRUE(layers.controls[0]->m_mask->full) << "the opaque backdrop";
    const MaskedControl& disc = *layers.find_control("disc");
    EXPECT_FALSE(disc.m_mask->full);
    EXPECT_TRUE(disc.contains_point({50, 50}));
    // The point (3, 3) lies within the disc's box, so it is the mask that refuses it. With a full
    // mask or none it would be a hit.
    EXPECT_FALSE(disc.contains_point({3, 3})) << "a click in the disc's clear corner falls through";
    const MaskedControl& glow = *layers.find_control("glow-disc");
    EXPECT_FALSE(glow.m_visible);
    EXPECT_EQ(glow.m_colour.a, 0.5f);
}

// The names overlap on purpose: "door" is also a part of "door -n" and "door -r", and it comes
// last, so a lookup that took the first partial match would return the wrong control. Both lookups
// give null when nothing fits.
TEST(LayeredControlsTest, FindControlMatchesWholeNamesAndFindContainingAnyPart) {
    test::LayerWorld world;
    LayeredControls layers(&world.context, nullptr,
                           desc_of({item("frame", 0, 0, 1, 1), item("door -n", 0, 0, 1, 1), item("door -r", 0, 0, 1, 1),
                                    item("door", 0, 0, 1, 1)}));
    EXPECT_EQ(layers.find_control("door"), layers.controls[3]) << "not door -n";
    EXPECT_EQ(layers.find_control_containing("door"), layers.controls[1]) << "the first in list order";
    EXPECT_EQ(layers.find_control_containing("-r"), layers.controls[2]);
    EXPECT_EQ(layers.find_control("doo"), nullptr);
    EXPECT_EQ(layers.find_control_containing("window"), nullptr);
}

// A track named "coin$1" asks for a copy of the control "coin" under the track's own name. A child
// track "shine" below it asks for a copy of "shine-coin", which becomes "shine-coin$1". Copies
// follow track order, with the child's copy before that of the next top-level track, "coin$2".
TEST(LayeredControlsTest, TrackCopiesAreMadeOnceBesideTheirOriginal) {
    test::LayerWorld world;
    BaseControl scene("scene", &world.context);
    LayeredControls layers(&world.context, &scene,
                           desc_of({item("coin", 0, 0, 4, 4), item("shine-coin", 1, 1, 3, 3), item("tail", 0, 0, 1, 1)}));
    layers.controls[0]->m_name = "coin";
    auto animation = std::make_shared<Animation>();
    animation->m_tracks = {track("coin"), track("coin$1", {track("shine"), track("dust")}), track("coin$2"),
                           track("ghost$1", {track("shine")}), track("tail", {track("x$1")})};

    layers.add_track_copies(animation);
    const std::vector<std::string> expected = {"coin",   "shine-coin",   "tail",  "coin$1",
                                               "shine-coin$1", "coin$2"};
    EXPECT_EQ(names_of(layers), expected)
        << "no control dust-coin: skipped; no control ghost: no clone, and no shine-ghost either";
    EXPECT_EQ(names_of(scene.children()), expected) << "the copies go after the parent's children";
    const MaskedControl& copy = *layers.find_control("coin$1");
    EXPECT_EQ(copy.width(), 4.0f);
    EXPECT_EQ(copy.parent(), &scene);

    // The names made by the first call are found again, so the second call must leave both the
    // list and the parent's children unchanged.
    layers.add_track_copies(animation);
    EXPECT_EQ(names_of(layers), expected) << "running it again adds nothing";
}

// The dollar sign that counts is the one before the number, not the one that starts the name:
// "$bubble$1" comes from "$bubble". The two sizes tell the originals apart, since a width of 3 for
// "$bubble big$2" shows that it was not copied from the narrower "$bubble".
TEST(LayeredControlsTest, ACopyOfAControlMarkedWithDollarCopiesTheWholeName) {
    test::LayerWorld world;
    LayeredControls layers(&world.context, nullptr,
                           desc_of({item("$bubble", 0, 0, 2, 2), item("$bubble big", 0, 0, 3, 3)}));
    auto animation = std::make_shared<Animation>();
    animation->m_tracks = {track("$bubble$1"), track("$bubble big$2")};
    layers.add_track_copies(animation);
    EXPECT_EQ(names_of(layers), (std::vector<std::string>{"$bubble", "$bubble big", "$bubble$1", "$bubble big$2"}));
    EXPECT_EQ(layers.find_control("$bubble big$2")->width(), 3.0f);
}

// There is no control "ghost", yet its child track "eye" still finds "eye-ghost" and makes
// "eye-ghost$1". A second "eye" sits one level deeper under a nameless track, and the list must
// still end up with a single copy.
TEST(LayeredControlsTest, ChildTracksOfAMissingOriginalStillMakeTheirCopies) {
    test::LayerWorld world;
    LayeredControls layers(&world.context, nullptr, desc_of({item("eye-ghost", 0, 0, 2, 2)}));
    auto animation = std::make_shared<Animation>();
    animation->m_tracks = {track("ghost$1", {track("eye"), track("", {track("eye")})})};
    layers.add_track_copies(animation);
    EXPECT_EQ(names_of(layers), (std::vector<std::string>{"eye-ghost", "eye-ghost$1"}));
    EXPECT_EQ(layers.controls[1]->parent(), nullptr);
}

}  // namespace
}  // namespace orv::base_game
