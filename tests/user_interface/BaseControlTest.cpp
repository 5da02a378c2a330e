/*
 * Checks the control tree: the order of children, the passing of size, colour and transform from
 * parent to child, and what happens on removal, destruction, cloning and disabling. Parents own
 * their children through shared pointers, while a child knows its parent by a plain pointer that
 * has to be cleared when either side goes away. Many tests attach RecordingControl objects that
 * append their notifications to one shared log, so the order of calls across several controls can
 * be compared as one list. The focused control is state of the context, which the tree must keep
 * in step.
 */
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <gtest/gtest.h>

#include "RecordingControl.h"

namespace orv::user_interface {
namespace {

using test::RecordingControl;
using ControlPtr = BaseControl::ControlPtr;

// The key is set before the control is handed to a parent, because the position is decided when
// the child is added.
ControlPtr keyed(const std::string& name, int32_t key, UserInterfaceContext* context = nullptr) {
    auto control = std::make_shared<BaseControl>(name, context);
    control->m_order_key = key;
    return control;
}

std::string names(const BaseControl& parent) {
    std::string out;
    for (const ControlPtr& child : parent.children())
        out += (out.empty() ? "" : " ") + child->m_name;
    return out;
}

TEST(BaseControlTest, ChildrenAreOrderedByKeyAndEqualKeysKeepInsertionOrder) {
    struct Case {
        std::vector<std::pair<const char*, int32_t>> added;
        const char* expected;
    };
    // A new child goes behind those with an equal or smaller key. In the third case b (0) passes a
    // (1), c (1) stays behind a, and d (0) passes both of them but stops behind b, giving "b d a
    // c".
    const Case cases[] = {
        {{{"k5", 5}, {"k1", 1}, {"k3", 3}}, "k1 k3 k5"},
        {{{"a", 2}, {"b", 2}, {"c", 2}}, "a b c"},
        {{{"a", 1}, {"b", 0}, {"c", 1}, {"d", 0}}, "b d a c"},
        {{{"a", -4}, {"b", 7}, {"c", -4}}, "a c b"},
    };
    for (const Case& c : cases) {
        BaseControl parent("parent", nullptr);
        for (const auto& [name, key] : c.added)
            parent.add_child(keyed(name, key));
        EXPECT_EQ(names(parent), c.expected);
        for (const ControlPtr& child : parent.children())
            EXPECT_EQ(child->parent(), &parent);
    }
}

TEST(BaseControlTest, InsertBeforeThenKeyStepStartsAtTheLastChild) {
    BaseControl parent("parent", nullptr);
    parent.add_child(keyed("a", 0));
    parent.add_child(keyed("b", 5));
    parent.add_child(keyed("c", 0), parent.children()[0].get());  // before the first child
    // c went first; the step compares from the end: b (5) > nothing after it, so nothing moves.
    EXPECT_EQ(names(parent), "c a b");
    // Writing the key directly reorders nothing by itself; the list changes at the next add_child.
    // That call first inserts d in front, giving "d c a b", and then moves b (-1) past a, c and d,
    // whose keys are all 0.
    parent.children().back()->m_order_key = -1;  // the last child now sorts early
    parent.add_child(keyed("d", 0), parent.children()[0].get());
    EXPECT_EQ(names(parent), "b d c a") << "the step carries the last child past every larger key";
}

TEST(BaseControlTest, PreviousChildAndMoveChildAfter) {
    BaseControl parent("parent", nullptr);
    for (const char* name : {"a", "b", "c"})
        parent.add_child(keyed(name, 0));
    BaseControl* a = parent.children()[0].get();
    BaseControl* c = parent.children()[2].get();
    EXPECT_EQ(parent.previous_child(a), nullptr);
    EXPECT_EQ(parent.previous_child(c).get(), parent.children()[1].get());

    // A null insertion point means the front of the list, since there is no child to stand behind.
    parent.move_child_after(nullptr, c);
    EXPECT_EQ(names(parent), "c a b");
    parent.move_child_after(a, c);
    EXPECT_EQ(names(parent), "a c b");
    BaseControl stranger("stranger", nullptr);
    parent.move_child_after(&stranger, c);
    EXPECT_EQ(names(parent), "a c b") << "without an insertion point the child stays";
    EXPECT_EQ(c->parent(), &parent);

    // The front is the end of the list: b is there already, so nothing moves, while a then travels
    // from the first place to the last.
    parent.children()[2]->bring_to_front();
    EXPECT_EQ(names(parent), "a c b");
    a->bring_to_front();
    EXPECT_EQ(names(parent), "c b a");
}

TEST(BaseControlTest, SizeRoundsAndAlwaysNotifiesSelfChildrenThenParent) {
    auto log = std::make_shared<RecordingControl::Log>();
    auto parent = RecordingControl::make("p", nullptr, log);
    auto child = RecordingControl::make("c", nullptr, log);
    auto grandchild = RecordingControl::make("g", nullptr, log);
    parent->add_child(child);
    child->add_child(grandchild);
    // Drops what building the tree recorded, so the comparison below sees the size changes alone.
    log->clear();

    child->set_size(10.4f, 10.6f);
    EXPECT_EQ(child->width(), 10);
    EXPECT_EQ(child->height(), 11);
    // The size equals the one already stored after rounding, yet the full round of notifications
    // is expected again. A shortcut for unchanged sizes would break the second half of the list.
    child->set_size(10, 11);
    const RecordingControl::Log expected = {"c size", "g parent_size", "p child_size",
                                            "c size", "g parent_size", "p child_size"};
    EXPECT_EQ(*log, expected);
}

TEST(BaseControlTest, HitTestingWithAlignmentAndMargin) {
    BaseControl control("c", nullptr);
    control.set_size(100, 50);
    control.m_alignment = BaseControl::align_centre_x | BaseControl::align_centre_y;
    control.m_hit_margin = 5;
    struct Case {
        float x, y;
        bool inside;
    };
    // Centring puts the box from -50 to 50 and from -25 to 25, and the margin widens it by 5 on
    // every side. The left and top edges count as inside, the right and bottom edges do not, so
    // -55 hits and 55 misses.
    const Case cases[] = {
        {54.9f, 0, true}, {55, 0, false}, {-55, 0, true}, {-55.1f, 0, false},
        {0, 29.9f, true}, {0, 30, false}, {0, -30, true}, {0, -30.1f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(control.contains_point({c.x, c.y}), c.inside) << c.x << ", " << c.y;

    // Both bits of an axis give -1.5 times the size; right and bottom alone give -1.
    control.m_alignment = BaseControl::align_centre_x | BaseControl::align_right | BaseControl::align_bottom;
    EXPECT_EQ(control.alignment_offset(), (BaseControl::Point{-150, -50}));
}

TEST(BaseControlTest, ColoursMultiplyAndAddDownTheTree) {
    auto parent = std::make_shared<BaseControl>("p", nullptr);
    auto child = std::make_shared<BaseControl>("c", nullptr);
    auto grandchild = std::make_shared<BaseControl>("g", nullptr);
    parent->m_colour = {0.5f, 1, 1, 1};
    parent->m_additive_colour = {0.1f, 0, 0, 0};
    // The parent's combined colours must be current before the child is attached, because the
    // child's are computed from them.
    parent->update_world_colours();
    child->m_colour = {0.5f, 0.5f, 1, 1};
    child->m_additive_colour = {0.2f, 0.3f, 0, 0};
    child->add_child(grandchild);
    parent->add_child(child);  // adding updates the whole new subtree

    // Red is 0.5 * 0.5 = 0.25. The additive red is a plain sum, 0.1 + 0.2 = 0.3, and is not scaled
    // by the parent's colour. The grandchild keeps the default colours, which change nothing, so
    // it ends up equal to the child.
    EXPECT_EQ(child->combined_colour(), (BaseControl::Colour{0.25f, 0.5f, 1, 1}));
    EXPECT_FLOAT_EQ(child->combined_additive_colour().r, 0.3f);
    EXPECT_FLOAT_EQ(child->combined_additive_colour().g, 0.3f);
    EXPECT_EQ(grandchild->combined_colour(), child->combined_colour());

    parent->m_colour = {1, 1, 1, 0.5f};
    // Assigning m_colour does not reach the combined colours; this call recomputes them for the
    // whole subtree, down to the grandchild.
    parent->update_world_colours();
    EXPECT_EQ(grandchild->combined_colour(), (BaseControl::Colour{0.5f, 0.5f, 1, 0.5f}));

    parent->remove_child(child.get());
    EXPECT_EQ(child->combined_colour(), child->m_colour) << "a detached control has only its own colour";
}

TEST(BaseControlTest, WorldTransformFollowsParentChanges) {
    auto parent = std::make_shared<BaseControl>("p", nullptr);
    auto child = std::make_shared<BaseControl>("c", nullptr);
    parent->add_child(child);
    child->set_position(3, 4);
    // Rounding gives 11 and 19, so the child lands at 11 + 3 = 14 and 19 + 4 = 23.
    parent->set_position_rounded(10.5f, 19.4f);
    EXPECT_FLOAT_EQ(child->world_transform().e41, 14);
    EXPECT_FLOAT_EQ(child->world_transform().e42, 23);
    parent->set_rotation_scale(2, 0, 0, 2);
    // The child's offset doubles before the parent's position is added: 3 * 2 + 11 = 17.
    EXPECT_FLOAT_EQ(child->world_transform().e41, 17) << "the child's offset is scaled by the parent";
    // The inverse belongs to the child's own transform and leaves the parent out: undoing an
    // offset of 3 gives -3.
    EXPECT_FLOAT_EQ(child->inverse_transform().e41, -3);
}

TEST(BaseControlTest, RemovingTheFocusedChildLosesTheFocusOnce) {
    UserInterfaceContext context;
    auto log = std::make_shared<RecordingControl::Log>();
    auto parent = RecordingControl::make("p", &context, log);
    auto child = RecordingControl::make("c", &context, log);
    auto grandchild = RecordingControl::make("g", &context, log);
    parent->add_child(child);
    child->add_child(grandchild);
    context.set_focused_control(child.get());
    log->clear();

    parent->remove_child(child.get());
    // Focus is given up before the control hears that it was removed, and it is reported a single
    // time.
    EXPECT_EQ(*log, (RecordingControl::Log{"c focus_lost", "c removed"}));
    EXPECT_EQ(context.focused_control(), nullptr);
    EXPECT_EQ(child->parent(), nullptr);

    // Only the removed child itself is compared, not its descendants.
    parent->add_child(child);
    // The grandchild keeps the focus even though its whole branch is detached, so code that
    // detaches a branch cannot rely on the focus being cleared for controls deeper inside it.
    context.set_focused_control(grandchild.get());
    parent->remove_all_children();
    EXPECT_EQ(context.focused_control(), grandchild.get());
}

// A child's `on_removed` sees the list as it stands: `remove_child` has taken the child out
// already, `remove_all_children` takes each child out afterwards.
TEST(BaseControlTest, OnRemovedSeesTheListAsEachRemovalLeavesIt) {
    struct Watching : BaseControl {
        using BaseControl::BaseControl;
        BaseControl* watched_parent = nullptr;
        std::vector<std::string> seen;
        // Records the parent's list at the moment of the call, which is the one thing that tells
        // the two ways of removal apart.
        void on_removed() override { seen.push_back(names(*watched_parent)); }
    };
    auto parent = std::make_shared<BaseControl>("p", nullptr);
    auto a = std::make_shared<Watching>("a", nullptr);
    auto b = std::make_shared<Watching>("b", nullptr);
    a->watched_parent = b->watched_parent = parent.get();
    parent->add_child(a);
    parent->add_child(b);
    parent->remove_child(a.get());
    EXPECT_EQ(a->seen, (std::vector<std::string>{"b"}));

    parent->add_child(a);
    // The walk goes from front to back. Since b still stands in the list during its own call it
    // sees "b a", and a, called after b is gone, sees itself alone.
    parent->remove_all_children();
    EXPECT_EQ(b->seen, (std::vector<std::string>{"b a"}));
    EXPECT_EQ(a->seen.back(), "a");
    EXPECT_TRUE(parent->children().empty());
}

TEST(BaseControlTest, DestroyedFocusedControlAndParentLeaveNoDanglingPointers) {
    UserInterfaceContext context;
    auto parent = std::make_shared<BaseControl>("p", &context);
    auto child = std::make_shared<BaseControl>("c", &context);
    parent->add_child(child);
    context.set_focused_control(parent.get());
    // The parent was never attached to the root, so this drops its last owner and destroys it at
    // once. The child survives through the pointer held by the test.
    parent.reset();
    EXPECT_EQ(context.focused_control(), nullptr);
    EXPECT_EQ(child->parent(), nullptr) << "the child outlived its parent";
    child->remove_from_parent();  // must not reach the destroyed parent
    // Nothing is compared here: the call passes by not following a pointer to the destroyed
    // parent.
    child->world_transform();
}

TEST(BaseControlTest, UpdateRunsChildrenFirstOverACopyOfTheList) {
    auto log = std::make_shared<RecordingControl::Log>();
    auto parent = RecordingControl::make("p", nullptr, log);
    auto hidden = RecordingControl::make("hidden", nullptr, log);
    hidden->m_visible = false;
    hidden->m_enabled = false;
    parent->add_child(hidden);
    parent->add_child(RecordingControl::make("b", nullptr, log));
    log->clear();
    parent->update(0.1f);
    // The hidden control is both invisible and disabled and is still updated, so neither flag
    // holds back time. A parent runs after its children and can rely on their state for this
    // frame.
    EXPECT_EQ(*log, (RecordingControl::Log{"hidden update", "b update", "p update"}));

    // Leaving the parent during the walk would upset a loop over the live list. The root is also
    // the sole owner of these controls, so the shared pointers in the copied list keep each one
    // alive until its on_update has returned.
    struct Remover : BaseControl {
        using BaseControl::BaseControl;
        void on_update(float) override { remove_from_parent(); }
    };
    BaseControl root("root", nullptr);
    root.add_child(std::make_shared<Remover>("x", nullptr));
    root.add_child(std::make_shared<Remover>("y", nullptr));
    root.update(0.1f);  // each child leaves the list during the walk
    EXPECT_TRUE(root.children().empty());
}

TEST(BaseControlTest, CloneCopiesTheTreeButNotParentHoverOrPress) {
    UserInterfaceContext context;
    auto button = std::make_shared<BaseButtonControl>("button", &context);
    button->set_size(40, 20);
    button->set_position(7, 8);
    button->m_colour = {0.5f, 0.5f, 0.5f, 1};
    auto label = std::make_shared<BaseControl>("label", &context);
    label->set_position(1, 2);
    button->add_child(label);
    context.root()->add_child(button);
    button->update_world_colours();
    // Puts the original into the hovered and pressed state first; otherwise the checks that the
    // copy has neither would prove nothing.
    button->dispatch_cursor_message(test::cursor_message(mt_left_button_down, 0, 0), BaseControl::cs_target);
    ASSERT_TRUE(button->hovered() && button->pressed());

    ControlPtr copy = button->clone();
    EXPECT_EQ(copy->type_id(), BaseButtonControl::static_type_id());
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_FALSE(copy->hovered());
    EXPECT_FALSE(copy->pressed());
    EXPECT_EQ(copy->width(), 40);
    EXPECT_EQ(copy->local_transform(), button->local_transform());
    EXPECT_EQ(copy->combined_colour(), button->combined_colour());
    ASSERT_EQ(copy->children().size(), 1u);
    // The children are cloned as well, not shared, and their parent pointers must lead to the
    // copy. Otherwise changing the copy would alter the original tree.
    EXPECT_NE(copy->children()[0], label);
    EXPECT_EQ(copy->children()[0]->parent(), copy.get());
    EXPECT_EQ(copy->children()[0]->local_transform(), label->local_transform());
}

TEST(BaseControlTest, DisableResetsHoverAndPressOfTheSubtree) {
    auto log = std::make_shared<RecordingControl::Log>();
    auto parent = RecordingControl::make("p", nullptr, log, 10, 10);
    auto child = RecordingControl::make("c", nullptr, log, 10, 10);
    parent->add_child(child);
    // The message enters at the parent, but the point also lies in the child, which takes the
    // press.
    parent->dispatch_cursor_message(test::cursor_message(mt_left_button_down, 1, 1), BaseControl::cs_target);
    ASSERT_TRUE(child->pressed());
    log->clear();
    parent->disable();
    EXPECT_FALSE(parent->m_enabled);
    EXPECT_FALSE(child->hovered() || child->pressed());
    // Disabling has to walk down the tree to reach the child, which hears that the cursor left
    // before it hears of the release. The parent adds no entry of its own.
    EXPECT_EQ(*log, (RecordingControl::Log{"c leave", "c release"}));
}

}  // namespace
}  // namespace orv::user_interface
