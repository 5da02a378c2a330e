/*
 * Tests text editing from line breaking up to drawn vertices. The text box tests split strings
 * into lines, the text position tests convert between index, line and column, and pixels, and the
 * field tests send messages through the dispatcher as user input would. A field's selection runs
 * between its caret and its anchor, which are equal when nothing is selected. The expected numbers
 * rest on the fake font's widths, so changing those widths shifts wrap points, caret positions and
 * vertices together.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/user_interface/EditBoxTextValidator.h"
#include "orv/user_interface/EditControl.h"
#include "orv/user_interface/EditControlRenderable.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/SimpleTrueTypeFontPrimitive.h"
#include "orv/user_interface/SimpleUserInterfaceRenderer.h"
#include "orv/user_interface/TextBox.h"
#include "orv/user_interface/TextPosition.h"

#include <gtest/gtest.h>

#include <functional>

#include "UiDrawWorld.h"

namespace orv::user_interface {
namespace {

using test::FakeFontsManager;
using test::UiDrawWorld;

// The fake font: 'a' 10, 'b' 15, 'c' 20, space 4, and 10 for every letter it lacks.
const std::shared_ptr<render_system::TrueTypeFont>& fake_font() {
    // Built on the first call and kept until the program ends, because text boxes are handed its
    // raw pointer.
    static const auto font = FakeFontsManager::make_font();
    return font;
}

// Asks a function, and notes every text it was asked about.
class FunctionValidator : public EditBoxTextValidator {
public:
    using Accept = std::function<bool(const std::wstring&)>;
    explicit FunctionValidator(Accept accept) : m_accept(std::move(accept)) {}
    bool accept(const std::wstring& text) override {
        // Noted before the answer is given, so refused texts are in the list too.
        asked.push_back(text);
        return m_accept(text);
    }

    std::vector<std::wstring> asked;

private:
    Accept m_accept;
};

bool at_most_3(const std::wstring& text) {
    return text.size() <= 3;
}
// Refuses a single text, so "c" and then "ca" can be typed, while removing the "c" from "ca" is
// refused.
bool never_a_alone(const std::wstring& text) {
    return text != L"a";
}

class EditControlTest : public ::testing::Test {
protected:
    // A 200 x 40 field at (100, 100), focused unless told otherwise (characters go to the focus).
    std::shared_ptr<EditControl> add_field(bool focused = true) {
        auto field = std::make_shared<EditControl>(ui.context.get(), "serif");
        field->set_size(200, 40);
        // Messages carry root coordinates: a press at x 130 lands 30 pixels into the field.
        field->set_position(100, 100);
        ui.context->root()->add_child(field);
        if (focused)
            ui.context->set_focused_control(field.get());
        return field;
    }

    // Fields are not called directly; the dispatcher decides who gets the message, so focus and
    // position matter as they do in use.
    void send(int32_t code, int32_t x = 0, int32_t y = 0, uint16_t character = 0) {
        Message m;
        m.code = code;
        m.x = x;
        m.y = y;
        m.character = character;
        ui.context->dispatcher().dispatch(m);
    }
    // Sends one message per character, so a validator is asked after each one. The code is cut to
    // 16 bits, so test texts have to fit in that.
    void type(const std::wstring& text) {
        for (const wchar_t c : text)
            send(mt_symbol, 0, 0, static_cast<uint16_t>(c));
    }
    // Shift is state on the context, not part of the message. It is cleared again after the
    // dispatch so that later steps are not taken as shifted.
    void command(int32_t code, bool shift = false) {
        ui.context->m_shift_down = shift;
        send(code);
        ui.context->m_shift_down = false;
    }

    UiDrawWorld ui;
};

// A step of the edit table: characters typed, or a command with or without Shift.
struct Step {
    std::wstring typed;
    // A negative code means the step only types.
    int32_t code = -1;
    bool shift = false;
};
Step typed(const std::wstring& text) {
    return {text};
}
Step key(int32_t code, bool shift = false) {
    return {L"", code, shift};
}

TEST_F(EditControlTest, TypingDeletingMovingAndSelecting) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::wstring text;
        // Shifted moves leave the anchor behind: two shifted lefts from the end of "abc" give
        // caret 1 and anchor 3.
        int32_t caret, anchor;
        FunctionValidator::Accept accept = nullptr;  // empty: no validator
    };
    // Two rows need tracing. With at most 3 characters, "d" is refused, then "x" replaces the
    // selected "c" to give "abx", and "y" would make four. With "ca", both the backspace at 1 and
    // the delete at 0 would leave "a", so neither changes the text, yet the caret still moves to 0
    // with home.
    const Case cases[] = {
        {"typing", {typed(L"abc")}, L"abc", 3, 3},
        {"backspace", {typed(L"abc"), key(mt_backspace)}, L"ab", 2, 2},
        {"backspace at 0", {typed(L"abc"), key(mt_home), key(mt_backspace)}, L"abc", 0, 0},
        {"delete keeps the caret", {typed(L"abc"), key(mt_left), key(mt_left), key(mt_delete)}, L"ac", 1, 1},
        {"delete at the end", {typed(L"abc"), key(mt_delete)}, L"abc", 3, 3},
        {"left stops at 0", {typed(L"ab"), key(mt_left), key(mt_left), key(mt_left), key(mt_right)}, L"ab", 1, 1},
        {"right stops at the end", {typed(L"ab"), key(mt_right)}, L"ab", 2, 2},
        {"home", {typed(L"abc"), key(mt_home)}, L"abc", 0, 0},
        {"end", {typed(L"abc"), key(mt_home), key(mt_end)}, L"abc", 3, 3},
        {"typing at the caret", {typed(L"ac"), key(mt_left), typed(L"b")}, L"abc", 2, 2},
        {"shift selects", {typed(L"abc"), key(mt_left, true), key(mt_left, true)}, L"abc", 1, 3},
        {"typing replaces the selection",
         {typed(L"abc"), key(mt_left, true), key(mt_left, true), typed(L"x")}, L"ax", 2, 2},
        {"backspace removes the selection", {typed(L"abcd"), key(mt_home), key(mt_end, true), key(mt_backspace)},
         L"", 0, 0},
        {"delete removes the selection",
         {typed(L"abcd"), key(mt_left), key(mt_left, true), key(mt_left, true), key(mt_delete)}, L"ad", 1, 1},
        {"a move without shift drops the selection", {typed(L"abc"), key(mt_home, true), key(mt_right)}, L"abc", 1,
         1},
        {"a refusing validator changes nothing",
         {typed(L"abc"), typed(L"d"), key(mt_left, true), typed(L"xy")}, L"abx", 3, 3, at_most_3},
        {"the validator sees removals too",
         {typed(L"ca"), key(mt_left), key(mt_backspace), key(mt_home), key(mt_delete)}, L"ca", 0, 0, never_a_alone},
        {"enter in single-line mode", {typed(L"ab"), key(mt_enter)}, L"ab", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new field for each case takes the focus over, so no text, caret or validator carries
        // on from the case before.
        auto field = add_field();
        if (c.accept)
            field->m_validator = std::make_shared<FunctionValidator>(c.accept);
        for (const Step& step : c.steps) {
            // Does nothing for a command step, whose text is empty.
            type(step.typed);
            if (step.code >= 0)
                command(step.code, step.shift);
        }
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->m_caret.get_index(), c.caret);
        EXPECT_EQ(field->m_anchor.get_index(), c.anchor);
        // Takes the field out of the root, so fields at the same place do not pile up.
        field->remove_from_parent();
    }
}

TEST_F(EditControlTest, EnterCallsBackInSingleLineModeAndBreaksTheLineOtherwise) {
    auto field = add_field();
    int entered = 0;
    field->m_enter_callback = [&] { ++entered; };
    type(L"ab");
    command(mt_enter);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(field->text(), L"ab");

    field->m_single_line = false;
    field->set_size(200, 40);  // lines now wrap at the width
    // Attached after "ab" was typed, so its list holds only what the line break might ask. The
    // result "a\nb" has three characters and would pass anyway; the empty list is what proves it
    // was not consulted.
    auto validator = std::make_shared<FunctionValidator>(at_most_3);
    field->m_validator = validator;
    command(mt_left);
    command(mt_enter);
    EXPECT_TRUE(validator->asked.empty()) << "a line break is never refused";
    // Still 1: outside single-line mode enter edits the text and does not call back.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(field->text(), L"a\nb");
    EXPECT_EQ(field->m_caret.get_index(), 2);
    EXPECT_EQ(field->m_caret.line(), 1u);
    EXPECT_EQ(field->m_caret.column(), 0);
}

// With line metrics a press maps the point to a column; without them (as built) to the start.
// Shift keeps the caret and moves only the anchor; a drag moves the anchor until the release.
TEST_F(EditControlTest, PressTakesTheFocusAndPlacesTheCaret) {
    auto other = add_field(false);
    // Moved down so that the presses at y 110 hit only the other field.
    other->set_position(100, 300);
    auto field = add_field(false);
    type(L"abc");  // nothing is focused: no field takes it
    EXPECT_EQ(field->text(), L"");
    ui.context->set_focused_control(other.get());
    type(L"abc");
    EXPECT_EQ(other->text(), L"abc");

    // Set on the text box directly, because typed characters would go to the focused field.
    field->m_text_box->set_text(L"abc");
    send(mt_left_button_down, 130, 110);
    EXPECT_EQ(ui.context->focused_control(), field.get());
    EXPECT_EQ(field->m_caret.get_index(), 0) << "no line metrics: the start of the text";
    send(mt_left_button_up, 130, 110);

    field->m_line_height = 20;
    send(mt_left_button_down, 130, 110);  // x 30 in the field: past "ab" (25), not "abc" (45)
    EXPECT_TRUE(field->m_selecting);
    EXPECT_EQ(field->m_caret.get_index(), 2);
    // x 100 in the field is past the whole 45-wide text, so the anchor lands at its end, column 3.
    send(mt_cursor_move, 200, 110);
    EXPECT_EQ(field->m_anchor.get_index(), 3);
    EXPECT_EQ(field->m_caret.get_index(), 2) << "the caret stays where the press put it";
    send(mt_left_button_up, 200, 110);
    EXPECT_FALSE(field->m_selecting);
    send(mt_cursor_move, 105, 110);
    EXPECT_EQ(field->m_anchor.get_index(), 3) << "no drag after the release";

    ui.context->m_shift_down = true;
    // Unlike shifted keys, which move the caret, a shifted press moves the anchor. x 5 is inside
    // the 10-wide "a", so it maps to column 0.
    send(mt_left_button_down, 105, 110);
    ui.context->m_shift_down = false;
    EXPECT_EQ(field->m_anchor.get_index(), 0);
    EXPECT_EQ(field->m_caret.get_index(), 2);
    // The shifted press had no release, so a drag is still open when the focus moves away.
    ui.context->set_focused_control(other.get());
    EXPECT_FALSE(field->m_selecting) << "losing the focus ends the drag";
}

// Each expected line is its start, its length and whether a line break ends it. The break is not
// counted in the length, so the next start skips it: in "ab\n\ncd" the line (0, 2) is followed by
// (3, 0), then (4, 2).
TEST(TextBoxTest, LinesBreakAtLineBreaksAndBeforeTheWrapWidth) {
    using Lines = std::vector<std::tuple<int32_t, int32_t, bool>>;
    struct Case {
        const char* what;
        std::wstring text;
        float wrap;
        Lines lines;
    };
    // "hello" is 50 wide, "hello " 54, "hello w" 64.
    const Case cases[] = {
        {"the space stays on the line", L"hello world", 60, {{0, 6, false}, {6, 5, false}}},
        {"the overflowing space starts the next line", L"hello world", 52,
         {{0, 5, false}, {5, 5, false}, {10, 1, false}}},
        {"U+0120 is no space", L"hello\u0120world", 60, {{0, 5, false}, {5, 5, false}, {10, 1, false}}},
        {"a final line break makes no empty line", L"ab\n", 100, {{0, 2, true}}},
        {"line breaks", L"ab\n\ncd", 100, {{0, 2, true}, {3, 0, true}, {4, 2, false}}},
        {"no wrap width: one line", L"ab\ncd", 0, {{0, 5, false}}},
        {"no text, no lines", L"", 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBox box;
        box.m_font = fake_font().get();
        // The width is an exclusive limit: at 60, "hello" and the 10-wide U+0120 make 60 and
        // already break. Lines can split inside a word: at 52, " worl" is 44 wide and "d" would
        // make 54, so "d" stands alone. A width of 0 turns off line breaks as well as wrapping.
        box.m_wrap_width = c.wrap;
        box.set_text(c.text);
        Lines lines;
        for (const TextLine& line : box.lines())
            lines.emplace_back(line.start, line.length, line.ends_with_newline);
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(box.layout_valid());
    }
}

TEST(TextPositionTest, IndexLineAndColumnAndMovesAcrossLines) {
    TextBox box;
    box.m_font = fake_font().get();
    box.m_wrap_width = 100;
    // Seven characters: the breaks are at 3 and 6, so index 7 is the position after the final
    // break.
    box.set_text(L"abc\nab\n");  // lines (0, 3, break), (4, 2, break)
    TextPosition p(&box);
    struct Case {
        int32_t index;
        uint32_t line;
        int32_t column;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{3, 0, 3}, Case{4, 1, 0}, Case{6, 1, 2}, Case{7, 2, 0}, Case{99, 2, 0}}) {
        p.set_index(c.index);
        EXPECT_EQ(p.line(), c.line) << c.index;
        EXPECT_EQ(p.column(), c.column) << c.index;
        // Goes back the other way; the clamped 99 has to return as 7.
        p.set_line_column(c.line, c.column);
        EXPECT_EQ(p.get_index(), std::min(c.index, 7)) << c.index;
    }
    p.set_line_column(1, 2);
    p.move_right();
    EXPECT_EQ(p.get_index(), 7) << "past the last line's break";
    p.move_right();
    EXPECT_EQ(p.get_index(), 7) << "nothing after it";
    p.move_left();
    EXPECT_EQ(p.get_index(), 6) << "back to the end of the last line";
    p.set_line_column(1, 0);
    // Crossing a break takes one step: index 4 goes to 3, which is column 3 of the line above.
    p.move_left();
    EXPECT_EQ(p.line(), 0u);
    EXPECT_EQ(p.column(), 3);
    p.move_right();
    EXPECT_EQ(p.line(), 1u) << "from a line's end to the next line's start";
    p.set_line_column(9, 0);
    EXPECT_EQ(p.get_index(), 7) << "clamped to the line after the last";
}

TEST(TextPositionTest, CaretPixelsAndPointsMapBothWays) {
    TextBox box;
    box.m_font = fake_font().get();
    box.m_wrap_width = 100;
    box.set_text(L"abc\ncd\n");
    TextPosition p(&box);
    p.m_caret_height = 35;
    p.m_line_height = 20;
    p.m_line_spacing = 4;
    p.set_line_column(1, 2);  // after "cd": 30 wide
    // x is the 30 pixels before the caret less one; at column 0 it is 0, not -1. y is one row of
    // 20 + 4, less half of what the caret is taller than the line: 24 - (35 - 20) / 2 = 16.5.
    EXPECT_EQ(p.caret_xy(), (TextPosition::Point{29, 16.5f}));
    p.set_line_column(1, 0);
    EXPECT_EQ(p.caret_xy(), (TextPosition::Point{0, 16.5f}));

    struct Case {
        const char* what;
        float h, s;
        TextPosition::Point point;
        int32_t column;
        uint32_t line;
    };
    // Rows are line height plus spacing, so y 30 falls in the second row of 24. Points outside the
    // text are clamped: y -40 uses the first line, while y 100 goes to the position after the
    // final break whatever its x. Rows with no usable height give the start of the text.
    const Case cases[] = {
        {"inside the first line", 20, 4, {12, 5}, 1, 0},
        {"left of the text", 20, 4, {0, 5}, 0, 0},
        {"right of the second line", 20, 4, {100, 30}, 2, 1},
        {"above the text", 20, 4, {30, -40}, 2, 0},
        {"below the last line, after its break", 20, 4, {5, 100}, 0, 2},
        {"no line height", 0, 4, {100, 30}, 0, 0},
        {"rows that round to no pixels", 0.2f, 0, {100, 30}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextCoordinates at = position_from_point(box, c.h, c.s, c.point);
        EXPECT_EQ(at.column, c.column);
        EXPECT_EQ(at.line, c.line);
    }

    // Down from the end of "abc" passes the shorter "cd" and comes back to the same column.
    p.set_line_column(0, 3);
    p.move_down();
    EXPECT_EQ(p.line(), 1u);
    EXPECT_EQ(p.column(), 2);
    // The column reported on "cd" was 2, so the 3 expected here must come from a column remembered
    // across vertical moves.
    p.move_up();
    EXPECT_EQ(p.line(), 0u);
    EXPECT_EQ(p.column(), 3);
}

// Text "ab" (25 wide) centred in the 200 x 40 field: the pen starts at 87.5 on the line's bottom
// at y 30; the caret after both characters has its top-left at (112.5 - 6, 30 - 32), shifted half
// a pixel like all atlas art.
TEST_F(EditControlTest, DrawsTheCentredTextAndTheCaretAfterItsCharacter) {
    auto field = add_field();
    type(L"ab");
    field->m_text_colour = {1, 0.5f, 1, 1};
    field->m_colour = {0.5f, 1, 1, 1};
    field->update_world_colours();
    // Drops what set-up logged, so the vertices read below come from this one render.
    ui.world.device->clear_log();
    SimpleUserInterfaceRenderer(ui.context.get()).render(*ui.render_context);
    const auto drawn = ui.drawn_vertices();
    // The text is drawn first and the caret second, so the caret lies on top.
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_EQ(drawn[0].size(), 8u) << "a quad per character";
    EXPECT_EQ(drawn[0][0].x, 88.0f);
    ASSERT_EQ(drawn[1].size(), 4u);
    // 112.5 - 6 - 0.5 = 106; the y below is 30 - 32 - 0.5 = -2.5.
    EXPECT_EQ(drawn[1][0].x, 106.0f);
    EXPECT_EQ(drawn[1][0].y, -2.5f);
    EXPECT_EQ(drawn[1][2].x, 118.0f) << "12 x 35 from the atlas";
    EXPECT_EQ(drawn[1][2].y, 32.5f);
    // Times 256 turns the texture coordinate back into atlas pixels, so the caret's art starts at
    // (235, 3).
    EXPECT_FLOAT_EQ(drawn[1][0].u * 256, 235);
    EXPECT_FLOAT_EQ(drawn[1][0].v * 256, 3);

    EditControlRenderable& art = *field->m_edit_renderable;
    // The text is tinted by both colours multiplied per channel: 1 x 0.5 in red and 0.5 x 1 in
    // green. The caret takes the field's combined colour without the text colour.
    EXPECT_EQ(art.m_text->m_material->m_context->colour, (image::Color4<float>{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(art.m_caret_image.m_material->m_context->colour, field->combined_colour());
    EXPECT_EQ(art.render_pass_id(), render_system::ui);
    EXPECT_EQ(ui.fonts->requests.front(), "font serif 26 1");
    EXPECT_THROW(field->clone(), Exception) << "edit fields are never cloned";
}

}  // namespace
}  // namespace orv::user_interface
