// The loading screen over the build's data: the layer "loading_screen" centred, its bar of ten
// segments shown by the animation "loading_screen" (segment n from n tenths loaded on), and the
// wait cursor.
#include "orv/ho_game/LoadingScreen.h"

#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"

#include "platform/cursors/RecordingBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../base_game/LayerWorld.h"

namespace orv::ho_game {
namespace {

namespace cursors = platform::cursors;

class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreenTest() {
        m_previous = cursors::set_backend(recorder);
        world.context.root()->set_size(1024, 768);
        screen = std::make_shared<LoadingScreen>(1024.0f, 768.0f, &world.context);
        world.context.root()->add_child(screen);
    }
    ~LoadingScreenTest() override {
        screen->remove_from_parent();
        screen.reset();
        cursors::set_backend(m_previous);
    }

    const user_interface::BaseControl& frame() const { return *screen->children().front(); }
    // How many segments of the bar show.
    int shown_segments() const {
        int shown = 0;
        for (const auto& control : frame().children())
            if (control->m_name.rfind("segment_", 0) == 0 && control->m_visible)
                ++shown;
        return shown;
    }

    std::shared_ptr<cursors::RecordingBackend> recorder = std::make_shared<cursors::RecordingBackend>();
    test::LayerWorld world;
    std::shared_ptr<LoadingScreen> screen;

private:
    std::shared_ptr<cursors::Backend> m_previous;
};

TEST_F(LoadingScreenTest, TheLayerIsCentredUnderTheCursorHolderAndStartsEmpty) {
    ASSERT_EQ(screen->children().size(), 2u);
    EXPECT_EQ(frame().m_name, "dummy");
    EXPECT_EQ(frame().width(), 480.0f);  // the layer's authored size
    EXPECT_EQ(frame().local_transform().e41, 272.0f);
    EXPECT_EQ(frame().local_transform().e42, 304.0f);
    EXPECT_EQ(frame().children().size(), 11u);  // the frame and ten segments
    for (const auto& control : frame().children())
        EXPECT_FALSE(control->m_enabled) << control->m_name;
    EXPECT_EQ(screen->children().back()->m_name, "default_cursor_holder");
    EXPECT_EQ(screen->children().back()->width(), 1024.0f);
    EXPECT_EQ(shown_segments(), 0);
}

TEST_F(LoadingScreenTest, ProgressIsDoneOverTotalAsUnsignedNumbersAndNeverBeyondFull) {
    struct Case {
        uint32_t done, total;
        float fraction;  // expected, after starting from 0.3
        int segments;
    };
    const uint32_t n = 1000;
    const Case cases[] = {
        {0, n, 0.0f, 0},
        {n, n, 1.0f, 10},
        {2 * n, n, 1.0f, 10},
        {12345, 0, 0.3f, 3},                     // no expected size: nothing changes
        {3000000000u, 4000000000u, 0.75f, 7},  // above the signed range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + "/" + std::to_string(c.total));
        screen->set_progress(3, 10);
        screen->set_progress(c.done, c.total);
        EXPECT_FLOAT_EQ(screen->progress(), c.fraction);
        screen->update(0.0f);  // the main thread shows the newest value
        EXPECT_EQ(shown_segments(), c.segments);
    }
}

TEST_F(LoadingScreenTest, LeavingShowsTheBarFullForGood) {
    screen->set_progress(1, 4);
    screen->update(0.0f);
    EXPECT_EQ(shown_segments(), 2);
    screen->on_deactivate();
    EXPECT_EQ(shown_segments(), 10);
    screen->update(0.0f);
    EXPECT_EQ(shown_segments(), 10);
}

TEST_F(LoadingScreenTest, TheWaitCursorShowsWhenActivatedAndOverTheLayersControls) {
    screen->on_activate();
    ASSERT_NE(recorder->current_cursor(), nullptr);
    EXPECT_EQ(recorder->current_cursor()->source, "wait");

    world.context.cursor_manager()->set_cursor("default.cur");
    EXPECT_NE(recorder->current_cursor()->source, "wait");
    user_interface::Message move;
    move.code = user_interface::mt_cursor_move;
    move.x = 272 + 60;  // over the first segment of the bar
    move.y = 304 + 100;
    world.context.dispatcher().dispatch(move);
    EXPECT_EQ(recorder->current_cursor()->source, "wait");
}

}  // namespace
}  // namespace orv::ho_game
