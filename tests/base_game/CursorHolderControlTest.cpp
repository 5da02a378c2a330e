// The cursor holder sets the cursor as the cursor moves over it, on the cursors stand-in's
// recording backend.
#include "orv/base_game/CursorHolderControl.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "platform/cursors/RecordingBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {
namespace {

namespace cursors = platform::cursors;

class CursorHolderControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder is installed before the context is built, so cursor calls made during the
        // setup go to it as well; the last line of the setup drops them, and a test sees only its
        // own.
        m_previous = cursors::set_backend(recorder);
        context = std::make_unique<user_interface::UserInterfaceContext>();
        context->root()->set_size(200, 200);
        holder = std::make_shared<CursorHolderControl>(context.get(), "default_cursor_holder");
        holder->set_size(200, 200);
        context->root()->add_child(holder);
        recorder->clear_calls();
    }
    void TearDown() override {
        // Takes the setup down in reverse: the holder was built with a raw pointer to the context,
        // and the previous backend returns only after both are gone.
        holder.reset();
        context.reset();
        cursors::set_backend(m_previous);
    }

    // Goes through the dispatcher and does not call the holder directly, so the holder gets its
    // cursor state the way it would from real input.
    void move(int32_t x, int32_t y) {
        user_interface::Message m;
        m.code = user_interface::mt_cursor_move;
        m.x = x;
        m.y = y;
        context->dispatcher().dispatch(m);
    }
    std::vector<std::string> calls_like(const std::string& prefix) const {
        std::vector<std::string> found;
        // `rfind` with position 0 can match only at the very start, so a call that merely contains
        // the prefix further on is left out.
        for (const std::string& call : recorder->calls())
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }

    std::shared_ptr<cursors::RecordingBackend> recorder = std::make_shared<cursors::RecordingBackend>();
    std::unique_ptr<user_interface::UserInterfaceContext> context;
    std::shared_ptr<CursorHolderControl> holder;

private:
    std::shared_ptr<cursors::Backend> m_previous;
};

TEST_F(CursorHolderControlTest, AMoveOverTheHolderSetsItsCursorAndShowsOrHidesTheSystemCursor) {
    EXPECT_TRUE(holder->m_pass_through);
    holder->m_cursor_name = "wait.ani";
    move(50, 50);
    ASSERT_NE(recorder->current_cursor(), nullptr);
    // The cursor is found by its name without the extension: "wait.ani" gives "wait".
    EXPECT_EQ(recorder->current_cursor()->source, "wait");
    EXPECT_EQ(calls_like("show").back(), "show 1");

    holder->m_show_system_cursor = false;
    move(60, 50);
    EXPECT_EQ(calls_like("show").back(), "show 0");
    EXPECT_FALSE(recorder->cursor_shown());

    // Outside the trigger state the holder does nothing (the dispatcher only sets the current
    // cursor again, as on every cursor message).
    recorder->clear_calls();
    // The cursor is over the holder itself and not over a child of it, so this state does not
    // occur and the move must change nothing.
    holder->m_trigger_state = user_interface::BaseControl::cs_descendant_target;
    // A different name makes a wrong reaction visible: the current cursor would no longer be
    // "wait".
    holder->m_cursor_name = "default.cur";
    move(70, 50);
    EXPECT_TRUE(calls_like("show").empty());
    EXPECT_EQ(recorder->current_cursor()->source, "wait");
    EXPECT_FALSE(recorder->cursor_shown());
}

TEST_F(CursorHolderControlTest, WithAnImageCursorTheSystemCursorHidesAndTheImageFollowsTheFlag) {
    auto hand = std::make_shared<user_interface::BaseControl>("hand", context.get());
    hand->set_size(16, 16);
    // Registered under the name the holder asks for, which makes the holder's cursor an image
    // control in place of a system cursor.
    context->cursor_manager()->register_image_cursor("hand", hand);
    holder->m_cursor_name = "hand";
    move(50, 50);
    ASSERT_EQ(context->cursor_manager()->image_cursor(), hand);
    EXPECT_EQ(calls_like("show").back(), "show 0");
    EXPECT_TRUE(hand->m_visible);

    // With an image cursor the flag no longer affects the system cursor, which is hidden either
    // way; it shows or hides the image instead.
    holder->m_show_system_cursor = false;
    move(60, 50);
    EXPECT_EQ(calls_like("show").back(), "show 0");
    EXPECT_FALSE(hand->m_visible);
}

}  // namespace
}  // namespace orv::base_game
