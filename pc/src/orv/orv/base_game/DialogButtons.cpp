/*
 * Builds the parts dialogs share and wires their hover highlights. A dialog first gets its shade
 * and layers; wiring then walks those layers, derives a highlight's name from each button's name
 * and binds an animation instance to the layer found. From then on the enter and leave callbacks
 * only switch that instance's direction and set it playing. The highlight owns the instance, and
 * the callbacks reach it through a plain pointer to the highlight.
 */
#include "orv/base_game/DialogButtons.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BackShadeRenderable.h"
#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

#include <boost/bind/bind.hpp>

namespace orv::base_game {

namespace {

// The highlight plays from wherever it stands, so leaving halfway fades back from that point.
void play_highlight(AnimatedControl* highlight, bool reverse) {
    AnimationInstance* instance = highlight->m_animation_instance.get();
    if (!instance)
        return;
    instance->reverse = reverse;
    instance->end_time = -1.0f;
    instance->playing = true;
}

}  // namespace

void add_back_shade(BaseScreenControl& screen, float width, float height) {
    auto background = std::make_shared<user_interface::BaseControl>("background", screen.context());
    background->set_renderable(std::make_shared<BackShadeRenderable>(
        user_interface::render_context_of(screen.context(), "back shade")));
    background->set_size(width, height);
    screen.add_child(background);
}

std::shared_ptr<LayeredControls> add_dialog_layers(BaseScreenControl& dialog, const std::string& layer_file,
                                                   float width, float height) {
    // The shade is appended before the file is looked up, so the dialog already holds it when a
    // missing file raises.
    add_back_shade(dialog, width, height);
    std::shared_ptr<LevelDesc> level_desc = get_level_desc(layer_file);
    if (!level_desc)
        throw Exception(
            MessageFormat("the layer file {0} of the dialog {1} does not exist", layer_file, dialog.m_name));
    return std::make_shared<LayeredControls>(dialog.context(), &dialog, level_desc);
}

void add_button_hover(user_interface::BaseButtonControl& button, const std::shared_ptr<AnimatedControl>& highlight,
                      const std::string& animation_name) {
    std::shared_ptr<Animation> animation = get_animation(animation_name);
    if (!animation)
        throw Exception(MessageFormat("the highlight animation {0} of the layer {1} does not exist",
                                      animation_name, highlight->m_name));
    auto instance = std::make_shared<AnimationInstance>(std::move(animation));
    instance->bind("control", highlight);
    instance->channels = ch_colours;
    // Applied at once because nothing plays until the first enter; otherwise the layer would show
    // its own colours until then.
    instance->apply_at(-1.0f);
    // The highlight is a sibling of the button in the dialog's tree: it lives as long as the
    // button's callbacks can run.
    button.m_enter_callback = boost::bind(&on_button_enter, highlight.get());
    button.m_leave_callback = boost::bind(&on_button_leave, highlight.get());
    // The callbacks look the instance up through the highlight on each call, so a highlight
    // without one ignores the hover. If two buttons lead to the same highlight, the later instance
    // replaces the earlier and both buttons drive it.
    highlight->m_animation_instance = std::move(instance);
}

std::string b_highlight_name(const std::string& button) {
    // "yes -b" lights up "yes": the character before the mark is the separator.
    const std::size_t b = button.find("-b");
    // In "yes -b" the mark is at 4, so the first 3 characters remain: "yes". A name that begins
    // with the mark gives an empty string, as 0 - 1 would wrap round to a huge length.
    return button.substr(0, b > 0 ? b - 1 : 0);
}

std::string n_highlight_name(const std::string& button) {
    // In "yes -n" the mark is at 4, so "yes " keeps its space and becomes "yes -r". Anything after
    // the mark is dropped: "yes -n2" also gives "yes -r".
    return button.substr(0, button.find("-n")) + "-r";
}

void wire_dialog_buttons(const LayeredControls& layers) {
    for (const std::shared_ptr<MaskedControl>& control : layers.controls) {
        const std::string& name = control->m_name;
        // The marks count anywhere in the name, and "-b" is tested first, so a name with both is
        // treated as a "-b" button. A button whose highlight is not found stays enabled, just
        // without a hover.
        if (name.find("-b") != std::string::npos) {
            if (auto highlight = layers.find_control(b_highlight_name(name)))
                add_button_hover(*control, highlight, "main_menu_on_mouse_over");
        } else if (name.find("-n") != std::string::npos) {
            if (auto highlight = layers.find_control(n_highlight_name(name)))
                add_button_hover(*control, highlight, "new_main_menu_on_mouse_over");
        } else {
            control->disable();
        }
    }
}

void on_button_enter(AnimatedControl* highlight) {
    play_highlight(highlight, false);
}

void on_button_leave(AnimatedControl* highlight) {
    play_highlight(highlight, true);
}

void set_answer_button(const LayeredControls& layers, const std::string& first, const std::string& second,
                       boost::function<void()> handler) {
    std::shared_ptr<MaskedControl> button = layers.find_control(first);
    if (!button)
        button = layers.find_control(second);
    // The handler replaces any click callback the layer already had.
    if (button)
        button->m_click_callback = std::move(handler);
}

void play_answer_sound() {
    play_sound_effect(sound_effects_volume(), "button_0.ogg");
}

}  // namespace orv::base_game
