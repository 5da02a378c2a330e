/*
 * Drags the window's border and header controls with made-up cursor messages and checks the
 * position and size they give to a fake window. A test adds a control to the root of a
 * UiDrawWorld, then presses and moves through cursor(), or sets the raw position and dispatches a
 * move itself. The control writes the new rectangle into the window and calls its hooks, which log
 * the values they find. Cursor shapes go to a recording backend that is installed for the length
 * of each test.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/FrameWindow.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/SimpleImageSetRenderable.h"
#include "orv/user_interface/WindowBorderControl.h"
#include "orv/user_interface/WindowHeaderControl.h"

#include "platform/cursors/RecordingBackend.h"

#include <gtest/gtest.h>

#include "UiDrawWorld.h"

namespace orv::user_interface {
namespace {

using test::UiDrawWorld;
using Calls = std::vector<std::string>;

// The hooks log the fields as they stand at the moment of the call, so the control has to write
// the new values before it calls them, and the log shows the order of the calls as well.
class FakeWindow : public FrameWindow {
public:
    FakeWindow() {
        x = 100;
        y = 50;
        width = 300;
        height = 200;
    }
    void move() override { calls.push_back("move " + std::to_string(x) + " " + std::to_string(y)); }
    void move_and_layout() override {
        calls.push_back("layout " + std::to_string(width) + " " + std::to_string(height));
    }
    Calls calls;
};

class WindowFrameTest : public ::testing::Test {
protected:
    // The returned backend is kept so that TearDown can install it again and the recorder does not
    // stay behind for later tests.
    void SetUp() override { m_previous = platform::cursors::set_backend(cursors); }
    void TearDown() override { platform::cursors::set_backend(m_previous); }

    // The window's client (0, 0) is at screen (100, 50): the raw cursor is the client point plus
    // the window's origin.
    void cursor(int32_t code, int32_t client_x, int32_t client_y) {
        // The window's current origin is used, so once a drag has moved the window the same client
        // point means another screen point. At the start, client (295, 100) is screen (395, 150).
        ui.context->m_raw_cursor_position = {static_cast<float>(client_x + window.x),
                                             static_cast<float>(client_y + window.y)};
        Message m;
        m.code = code;
        m.x = client_x;
        m.y = client_y;
        ui.context->dispatcher().dispatch(m);
    }

    // The root shares ownership of the control, so a test may ignore the returned pointer and the
    // border still stays in the tree.
    std::shared_ptr<WindowBorderControl> border(int32_t type, float x, float y, float w, float h) {
        auto control = std::make_shared<WindowBorderControl>(ui.context.get(), type, &window);
        control->set_position(x, y);
        control->set_size(w, h);
        control->m_resizable = true;
        ui.context->root()->add_child(control);
        return control;
    }

    UiDrawWorld ui;
    FakeWindow window;
    std::shared_ptr<platform::cursors::RecordingBackend> cursors =
        std::make_shared<platform::cursors::RecordingBackend>();

private:
    std::shared_ptr<platform::cursors::Backend> m_previous;
};

TEST_F(WindowFrameTest, RightEdgeResizesAndStopsAboveFiftyPixels) {
    auto right = border(WindowBorderControl::bt_right, 292, 8, 8, 184);
    EXPECT_EQ(right->m_name, "window border");
    cursor(mt_left_button_down, 295, 100);
    cursor(mt_cursor_move, 325, 100);
    EXPECT_EQ(window.calls, (Calls{"layout 330 200"})) << "no move: the origin stays";
    EXPECT_EQ(window.width, 330);
    EXPECT_EQ(cursors->calls().back(), "set size_we");
    window.calls.clear();
    // Counting from the press or from the last move gives the same width: 300 + (50 - 295) = 55
    // and 330 + (50 - 325) = 55.
    cursor(mt_cursor_move, 50, 100);  // 275 to the left of the grab: width 55
    cursor(mt_cursor_move, 45, 100);  // width 50: refused
    // Two moves leave one entry: the refused one calls no hook and keeps the last width.
    EXPECT_EQ(window.calls, (Calls{"layout 55 200"}));
    EXPECT_EQ(window.width, 55);
    cursor(mt_left_button_up, 45, 100);
}

TEST_F(WindowFrameTest, TopLeftCornerMovesTheOriginWithTheCursorAndGrows) {
    border(WindowBorderControl::bt_top_left, 0, 0, 8, 8);
    cursor(mt_left_button_down, 4, 4);
    // The window has not moved yet, so client points are screen points minus (100, 50).
    ui.context->m_raw_cursor_position = {80, 20};  // 24 left and 34 up of the grab
    // The message's own x and y are left as constructed, so the expected numbers come from the raw
    // position.
    Message move;
    move.code = mt_cursor_move;
    ui.context->dispatcher().dispatch(move);
    // The origin is the cursor less the grab, (80 - 4, 20 - 4) = (76, 16). The size grows by what
    // the origin lost, 300 + 24 and 200 + 34, so the bottom right corner stays at (400, 250).
    EXPECT_EQ(window.calls, (Calls{"move 76 16", "layout 324 234"}));
    EXPECT_EQ(cursors->calls().back(), "set size_nwse");
}

TEST_F(WindowFrameTest, BorderWithoutResizeIgnoresPressesAndMoves) {
    auto left = border(WindowBorderControl::bt_left, 0, 8, 8, 184);
    // border() switched the flag on; it is cleared before the press, so the whole drag runs
    // without it.
    left->m_resizable = false;
    cursor(mt_left_button_down, 4, 100);
    cursor(mt_cursor_move, 40, 100);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(WindowFrameTest, UnknownBorderTypeHasNoImageAndFailsWhenDragged) {
    auto odd = border(8, 0, 0, 20, 20);
    EXPECT_EQ(odd->m_image, nullptr);
    EXPECT_EQ(odd->renderable(), nullptr);
    // The press stays outside the try block: it must go through quietly, and only the move may
    // throw.
    cursor(mt_left_button_down, 4, 4);
    try {
        cursor(mt_cursor_move, 10, 10);
        ADD_FAILURE() << "an unknown border type was dragged without failing";
    } catch (const Exception& e) {
        // The whole text is compared, including the number in brackets, so a change to either in
        // the control has to be made here too.
        EXPECT_EQ(e.what(), "UNRECHABLE POINT REACHED AT WindowBorderControl(149) : wrong border type");
    }
}

TEST_F(WindowFrameTest, BordersAndHeaderShowTheirAtlasPieces) {
    struct Case {
        int32_t type;
        float u, v;
    };
    // u and v are in atlas pixels. The atlas is 256 wide and high, so the stored coordinates are
    // multiplied by 256 before they are compared.
    for (const Case& c : {Case{0, 129, 8}, Case{3, 145, 71}, Case{4, 161, 0}, Case{7, 129, 71}}) {
        auto piece = border(c.type, 0, 0, 8, 30);
        ASSERT_NE(piece->m_image, nullptr);
        EXPECT_EQ(piece->renderable(), piece->m_image);
        EXPECT_EQ(piece->m_image->m_columns, 2u);
        EXPECT_FLOAT_EQ(piece->m_image->m_geometry.vertices.at(0).u * 256, c.u) << c.type;
        EXPECT_FLOAT_EQ(piece->m_image->m_geometry.vertices.at(0).v * 256, c.v) << c.type;
        // The control is 30 high and the vertex lies half a pixel less, at 29.5.
        EXPECT_EQ(piece->m_image->m_geometry.vertices.at(2).y, 29.5f) << "stretched to the control";
    }
    WindowHeaderControl header(ui.context.get(), &window);
    EXPECT_EQ(header.m_name, "header");
    EXPECT_EQ(header.m_image->m_atlas_origin, (SimpleImageSetRenderable::Point{145, 8}));
}

TEST_F(WindowFrameTest, HeaderKeepsTheGrabbedPointUnderTheCursor) {
    auto header = std::make_shared<WindowHeaderControl>(ui.context.get(), &window);
    header->set_position(8, 8);
    header->set_size(284, 20);
    ui.context->root()->add_child(header);
    cursor(mt_left_button_down, 40, 15);
    // The grab is kept in window coordinates, not relative to the header at (8, 8), which would
    // give (32, 7).
    EXPECT_EQ(header->m_grab_point, (mathematics::Vector2<int32_t>{40, 15}));
    ui.context->m_raw_cursor_position = {400, 300};
    Message move;
    move.code = mt_cursor_move;
    ui.context->dispatcher().dispatch(move);
    // The raw cursor less the grab: 400 - 40 = 360 and 300 - 15 = 285.
    EXPECT_EQ(window.calls, (Calls{"move 360 285"}));
    EXPECT_EQ(window.x + header->m_grab_point.x, 400);
}

}  // namespace
}  // namespace orv::user_interface
