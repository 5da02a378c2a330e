/*
 * Turns a layer file into a working menu by reading the marks in its control names. add_menu_layer
 * is the full path: shade, controls, disabling, then highlights; the caller receives the layer and
 * can look up its buttons with find_button. The disabling and highlight steps depend on names
 * alone, so they also serve a layer that a screen has built itself.
 */
#include "orv/ho_game/MenuLayers.h"

#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/DialogButtons.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"

namespace orv::ho_game {

namespace {

// The mark counts anywhere in the name and not just at its end, so "x-bar" would have the mark
// "-b".
bool has_mark(const std::string& name, const char* mark) {
    return name.find(mark) != std::string::npos;
}

}  // namespace

void add_back_shade(base_game::BaseScreenControl& screen) {
    base_game::add_back_shade(screen, screen.width(), screen.height());
}

void disable_plain_controls(const base_game::LayeredControls& layer) {
    // Highlights named with "-r" carry neither mark, so they are disabled here along with the
    // decorations.
    for (const auto& control : layer.controls)
        if (!has_mark(control->m_name, "-b") && !has_mark(control->m_name, "-n"))
            control->disable();
}

void wire_button_highlights(const base_game::LayeredControls& layer) {
    for (const auto& control : layer.controls) {
        // Unlike a dialog's button, a menu name with both marks gets both rules; the "-n"
        // pairing comes last and so keeps the hover callbacks.
        if (has_mark(control->m_name, "-b")) {
            if (const auto highlight = layer.find_control(base_game::b_highlight_name(control->m_name))) {
                base_game::add_button_hover(*control, highlight, "main_menu_on_mouse_over");
                // Done here as well because disable_plain_controls spares a highlight whose own
                // name contains a mark.
                highlight->disable();
            }
        }
        if (has_mark(control->m_name, "-n")) {
            if (const auto highlight = layer.find_control(base_game::n_highlight_name(control->m_name)))
                base_game::add_button_hover(*control, highlight, "new_main_menu_on_mouse_over");
        }
    }
}

std::shared_ptr<base_game::LayeredControls> add_menu_layer(base_game::BaseScreenControl& screen,
                                                           const std::string& layer_file) {
    // The shade has to be added before the layer so that it lies beneath the layer's controls.
    add_back_shade(screen);
    auto layer = std::make_shared<base_game::LayeredControls>(screen.context(), &screen,
                                                              base_game::get_level_desc(layer_file));
    disable_plain_controls(*layer);
    wire_button_highlights(*layer);
    return layer;
}

std::shared_ptr<base_game::MaskedControl> find_button(const base_game::LayeredControls& layer,
                                                      const std::string& name) {
    // The "-b" button wins when both exist. With neither, the result is null and the caller has to
    // test for it.
    if (auto button = layer.find_control(name + " -b"))
        return button;
    return layer.find_control(name + " -n");
}

}  // namespace orv::ho_game
