/*
 * Edits a wide text held by a TextBox through two positions in it, the caret and the anchor, whose
 * span is the selection. Characters and commands arrive as messages and end in insert or remove,
 * which build a changed copy of the text and pass it to store. Once store has accepted the copy,
 * they set the caret and bring the anchor to it, so each successful edit leaves an empty
 * selection. Mouse drags move the anchor, whereas keys move the caret.
 */
#include "orv/user_interface/EditControl.h"

#include "orv/user_interface/EditBoxTextValidator.h"
#include "orv/user_interface/EditControlRenderable.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/SimpleTrueTypeFontPrimitive.h"
#include "orv/user_interface/TextBox.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <algorithm>
#include <utility>

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(EditControl)

EditControl::EditControl(UserInterfaceContext* context, const std::string& font_name)
    : BaseControl("", context),
      m_text_box(std::make_shared<TextBox>()),
      m_caret(m_text_box.get()),
      m_anchor(m_text_box.get()),
      m_edit_renderable(std::make_shared<EditControlRenderable>(*context->render_context(), font_name)) {
    set_renderable(m_edit_renderable);
    // The text box borrows the font that the renderable draws with, so measured and drawn text
    // agree; the renderable keeps the ownership.
    m_text_box->m_font = m_edit_renderable->m_text->m_font.get();
}

EditControl::~EditControl() = default;

const std::wstring& EditControl::text() const {
    return m_text_box->text();
}

bool EditControl::shift_down() const {
    return context() && context()->m_shift_down;
}

void EditControl::on_size_changed() {
    // A wrap width of 0 stands for no wrapping. The layout is dropped afterwards, so that lines
    // are not kept from the old width.
    m_text_box->m_wrap_width = m_single_line ? 0.0f : width();
    m_text_box->invalidate_layout();
}

void EditControl::on_focus_lost() {
    m_selecting = false;
}

void EditControl::place_anchor(const Message& message) {
    const TextCoordinates at = position_from_point(*m_text_box, m_line_height, m_line_spacing,
                                                   {static_cast<float>(message.x), static_cast<float>(message.y)});
    m_anchor.set_line_column(at.line, at.column);
}

void EditControl::on_cursor_message(const Message& message, int32_t state) {
    if (message.code == mt_left_button_down && state == cs_target) {
        if (context())
            context()->set_focused_control(this);
        place_anchor(message);
        // Without Shift the press collapses the selection at the pressed point. With Shift the
        // caret stays, and the selection spans from it to that point.
        if (!shift_down())
            m_caret.move_to(m_anchor);
        m_selecting = true;
    } else if (message.code == mt_cursor_move && m_selecting) {
        place_anchor(message);  // the caret stays where the press put it
    } else if (message.code == mt_left_button_up) {
        m_selecting = false;
    }
}

// The validator is asked before the text box is touched, so on false the callers return without
// having moved caret or anchor.
bool EditControl::store(std::wstring text, bool validate) {
    if (validate && m_validator && !m_validator->accept(text))
        return false;
    m_text_box->set_text(std::move(text));
    return true;
}

std::pair<int32_t, int32_t> EditControl::selection_ends() {
    // Within the text even when a user replaced the text behind the positions' backs.
    const auto length = static_cast<int32_t>(text().size());
    // Either end may be the larger one, as the anchor can lie before or after the caret; callers
    // sort them.
    return {std::clamp(m_caret.get_index(), 0, length), std::clamp(m_anchor.get_index(), 0, length)};
}

void EditControl::insert(wchar_t inserted, bool validate) {
    const auto [p, q] = selection_ends();
    const int32_t lo = std::min(p, q);
    std::wstring text = m_text_box->text();
    // With "hello", caret 4 and anchor 1, typing X replaces three characters from index 1: the
    // text becomes "hXo" and the caret goes to 2. With no selection the replaced length is 0, a
    // plain insertion.
    text.replace(static_cast<std::size_t>(lo), static_cast<std::size_t>(std::max(p, q) - lo), 1, inserted);
    if (!store(std::move(text), validate))
        return;
    m_caret.set_index(lo + 1);
    m_anchor.move_to(m_caret);
}

// Needs 0 <= from <= to <= the text's length, which the callers get from selection_ends and their
// own bounds checks.
void EditControl::remove(int32_t from, int32_t to) {
    std::wstring text = m_text_box->text();
    text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    if (!store(std::move(text)))
        return;
    m_caret.set_index(from);
    m_anchor.move_to(m_caret);
}

bool EditControl::remove_selection() {
    const auto [p, q] = selection_ends();
    if (p == q)
        return false;
    // The result tells that a selection existed, not that it was removed: when the validator
    // refuses, Backspace and Delete still do not go on to a single character.
    remove(std::min(p, q), std::max(p, q));
    return true;
}

void EditControl::on_symbol(const Message& message) {
    if (message.code == mt_symbol)
        insert(static_cast<wchar_t>(message.character), true);
}

void EditControl::on_command(const Message& message) {
    switch (message.code) {
    case mt_backspace:
        if (!remove_selection()) {
            const int32_t p = selection_ends().first;
            if (p > 0)
                remove(p - 1, p);
        }
        return;
    case mt_delete:
        if (!remove_selection()) {
            const int32_t p = selection_ends().first;
            if (p < static_cast<int32_t>(text().size()))
                remove(p, p + 1);  // the caret stays at p
        }
        return;
    case mt_left:
        m_caret.move_left();
        break;
    case mt_right:
        m_caret.move_right();
        break;
    case mt_up:
        m_caret.move_up();
        break;
    case mt_down:
        m_caret.move_down();
        break;
    case mt_home:
        m_caret.set_line_column(m_caret.line(), 0);
        break;
    case mt_end: {
        const std::vector<TextLine>& lines = m_text_box->lines();
        // Guards the index into the laid-out lines; a caret line beyond them leaves the caret
        // where it is.
        if (m_caret.line() < lines.size())
            m_caret.set_line_column(m_caret.line(), lines[m_caret.line()].length);
        break;
    }
    case mt_enter:
        if (m_single_line) {
            if (m_enter_callback) {
                const auto callback = m_enter_callback;  // it may replace itself
                callback();
            }
        } else {
            insert(L'\n', false);  // a line break is never refused
        }
        return;
    default:
        return;
    }
    // Only caret moves get here, since the editing commands return above. Collapsing the anchor
    // onto the caret ends the selection; Shift keeps the anchor, so the selection grows or
    // shrinks.
    if (!shift_down())
        m_anchor.move_to(m_caret);
}

}  // namespace orv::user_interface
