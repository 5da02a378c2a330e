#pragma once
#include "orv/image/Color4.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/TextPosition.h"

#include <boost/function.hpp>

#include <memory>
#include <string>
#include <utility>

namespace orv::user_interface {

class EditBoxTextValidator;
class EditControlRenderable;
class TextBox;

// The toolkit's text field: a wide text in a text box, a caret and a selection anchor. Typed
// characters replace the selection or go in at the caret; Backspace, Delete, the arrows, Home,
// End and Enter edit and move; a left press takes the focus and places the caret. A validator,
// when set, sees every change first. The selection (between anchor and caret) is not drawn.
//
// In single-line mode (the default) Enter calls `m_enter_callback` and the text is not wrapped;
// otherwise Enter inserts a line break and lines wrap at the control's width.
class EditControl : public BaseControl {
    ORV_TYPE_ID_DECLARE()

public:
    // The text is drawn in `font_name` at 26 pixels, regular; the text box measures with it.
    EditControl(UserInterfaceContext* context, const std::string& font_name);
    ~EditControl() override;

    int32_t type_id() const override { return static_type_id(); }
    void on_cursor_message(const Message& message, int32_t state) override;
    // Backspace, Delete, the arrows, Home, End and Enter; Shift held keeps the anchor in place
    // while the caret moves.
    void on_command(const Message& message) override;
    // A typed character.
    void on_symbol(const Message& message) override;
    // The wrap width follows the control's width unless in single-line mode.
    void on_size_changed() override;
    // Ends a selection drag.
    void on_focus_lost() override;

    const std::wstring& text() const;

    boost::function<void()> m_enter_callback;
    std::shared_ptr<EditBoxTextValidator> m_validator;
    std::shared_ptr<TextBox> m_text_box;
    TextPosition m_caret;
    TextPosition m_anchor;
    // Map cursor points to text positions. Nothing sets them: at 0 a press puts the caret at the
    // start of the text.
    float m_line_height = 0;
    float m_line_spacing = 0;
    bool m_single_line = true;
    bool m_selecting = false;  // the left button is held after a press on the field
    std::shared_ptr<EditControlRenderable> m_edit_renderable;  // also the control's renderable
    image::Color4<float> m_text_colour{0, 0, 0, 0};            // multiplied into the text's colour

private:
    bool shift_down() const;
    // The caret's and the anchor's character index.
    std::pair<int32_t, int32_t> selection_ends();
    // Stores `text` unless the validator refuses it; true when stored.
    bool store(std::wstring text, bool validate = true);
    // Puts `inserted` in place of the selection (or at the caret) and the caret after it.
    void insert(wchar_t inserted, bool validate);
    // Removes the characters from `from` to `to` and puts the caret at `from`.
    void remove(int32_t from, int32_t to);
    // Removes the selection; false when there is none.
    bool remove_selection();
    void place_anchor(const Message& message);
};

}  // namespace orv::user_interface
