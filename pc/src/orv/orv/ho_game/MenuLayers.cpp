#include "orv/ho_game/MenuLayers.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BackShadeRenderable.h"
#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/UserInterfaceContext.h"

namespace orv::ho_game {

namespace {

constexpr uint32_t k_colour_channels = 16;  // colour and additive colour only

bool has_mark(const std::string& name, const char* mark) {
    return name.find(mark) != std::string::npos;
}

// "close -b" lights "close": the text before "-b" without the blank in front of it.
std::string b_partner_name(const std::string& hit_area) {
    const std::size_t mark = hit_area.find("-b");
    return hit_area.substr(0, mark > 0 ? mark - 1 : 0);
}

// "close -n" lights "close -r".
std::string n_partner_name(const std::string& hit_area) {
    std::string name = hit_area;
    name.replace(name.find("-n"), 2, "-r");
    return name;
}

std::shared_ptr<base_game::Animation> hover_animation(const std::string& name) {
    std::shared_ptr<base_game::Animation> animation = base_game::get_animation(name);
    if (!animation)
        throw Exception(MessageFormat("the hover animation \"" + name + "\" is missing"));
    return animation;
}

// Gives `highlight` its own instance of `animation`, posed at the start, and makes the hit area's
// enter and leave play it. The callbacks hold the highlight weakly: both are children of one
// screen, and neither must keep the other alive.
void light_on_hover(user_interface::BaseButtonControl& hit_area,
                    const std::shared_ptr<base_game::MaskedControl>& highlight,
                    const std::shared_ptr<base_game::Animation>& animation) {
    auto instance = std::make_shared<base_game::AnimationInstance>(animation);
    instance->bind("control", highlight);
    instance->channels = k_colour_channels;
    instance->apply_at(-1.0f);
    const std::weak_ptr<base_game::MaskedControl> weak = highlight;
    hit_area.m_enter_callback = [weak] {
        if (const auto lit = weak.lock())
            on_button_enter(*lit);
    };
    hit_area.m_leave_callback = [weak] {
        if (const auto lit = weak.lock())
            on_button_leave(*lit);
    };
    highlight->m_animation_instance = std::move(instance);
}

}  // namespace

void add_back_shade(base_game::BaseScreenControl& screen) {
    user_interface::UserInterfaceContext* context = screen.context();
    auto background = std::make_shared<user_interface::BaseControl>("background", context);
    background->set_renderable(std::make_shared<base_game::BackShadeRenderable>(*context->render_context()));
    background->set_size(screen.width(), screen.height());
    screen.add_child(std::move(background));
}

void disable_plain_controls(const base_game::LayeredControls& layer) {
    for (const auto& control : layer.controls)
        if (!has_mark(control->m_name, "-b") && !has_mark(control->m_name, "-n"))
            control->disable();
}

void wire_button_highlights(const base_game::LayeredControls& layer) {
    std::shared_ptr<base_game::Animation> b_hover;
    std::shared_ptr<base_game::Animation> n_hover;
    for (const auto& control : layer.controls) {
        // A name with both marks gets both rules; the "-n" pairing is applied last and so keeps
        // the callbacks.
        if (has_mark(control->m_name, "-b")) {
            if (const auto highlight = layer.find_control(b_partner_name(control->m_name))) {
                if (!b_hover)
                    b_hover = hover_animation("main_menu_on_mouse_over");
                light_on_hover(*control, highlight, b_hover);
                highlight->disable();
            }
        }
        if (has_mark(control->m_name, "-n")) {
            if (const auto highlight = layer.find_control(n_partner_name(control->m_name))) {
                if (!n_hover)
                    n_hover = hover_animation("new_main_menu_on_mouse_over");
                light_on_hover(*control, highlight, n_hover);
            }
        }
    }
}

void on_button_enter(base_game::AnimatedControl& highlight) {
    if (base_game::AnimationInstance* instance = highlight.m_animation_instance.get()) {
        instance->reverse = false;
        instance->end_time = -1.0f;
        instance->playing = true;
    }
}

void on_button_leave(base_game::AnimatedControl& highlight) {
    if (base_game::AnimationInstance* instance = highlight.m_animation_instance.get()) {
        instance->reverse = true;
        instance->end_time = -1.0f;
        instance->playing = true;
    }
}

std::shared_ptr<base_game::MaskedControl> find_button(const base_game::LayeredControls& layer,
                                                      const std::string& name) {
    if (auto button = layer.find_control(name + " -b"))
        return button;
    return layer.find_control(name + " -n");
}

}  // namespace orv::ho_game
