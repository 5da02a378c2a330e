/*
 * Adds a finish time to the "freeplay_info" dialog. The constructor relies on the dialog base for
 * the layer's controls, puts a label with the formatted time among the children, and then shows
 * one of two sets of wording depending on whether the time is a record. The formatter is static
 * and keeps no state, so it can be used without a dialog.
 */
#include "orv/ho_game/LevelRecordScreen.h"

#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <cstdint>
#include <memory>

namespace orv::ho_game {

namespace {

// Left edge, centred vertically.
constexpr uint8_t k_label_alignment = user_interface::BaseControl::align_left | user_interface::BaseControl::align_centre_y;

void show_if(const base_game::LayeredControls& layers, const char* name, bool visible) {
    // A name the layer lacks is skipped, so a layer without one of the words still works.
    if (const auto control = layers.find_control(name))
        control->m_visible = visible;
}

}  // namespace

LevelRecordScreen::LevelRecordScreen(user_interface::UserInterfaceContext* context, float width, float height,
                                     float time, bool new_record)
    : ClickDialogScreen(context, "freeplay_info", width, height) {
    auto label = std::make_shared<user_interface::TrueTypeTextControl>(context, "label", "book antiqua", 30,
                                                                       render_system::font_flag_bold);
    label->m_text_alignment = k_label_alignment;
    label->set_position_rounded(590.0f, new_record ? 342.0f : 330.0f);
    label->set_size(100.0f, 45.0f);
    label->m_colour = {0.0f, 0.0f, 0.0f, 1.0f};
    label->update_world_colours();
    label->m_text = time_text(time);
    add_child(std::move(label));

    show_if(*controls(), "record_text", new_record);
    show_if(*controls(), "record1", new_record);
    show_if(*controls(), "time_text", !new_record);
}

std::wstring LevelRecordScreen::time_text(float time) {
    // The cast drops the fraction: 3725.9 becomes 3725, giving 1 hour, 2 minutes and 5 seconds,
    // "01:02:05". The time must not be negative and must fit in 32 bits, as the cast has no
    // defined result outside that range.
    const auto s = static_cast<uint32_t>(time);
    const uint32_t hours = s / 3600;
    const uint32_t minutes = s / 60 % 60;
    const uint32_t seconds = s % 60;
    std::wstring text;
    // Tens and units are written separately to keep a leading zero. 100 hours gives 10 and then 0,
    // so the text starts with "100:".
    if (hours != 0)
        text += std::to_wstring(hours / 10) + std::to_wstring(hours % 10) + L":";
    text += std::to_wstring(minutes / 10) + std::to_wstring(minutes % 10) + L":";
    text += std::to_wstring(seconds / 10) + std::to_wstring(seconds % 10);
    return text;
}

}  // namespace orv::ho_game
