// The dialog layer files of the build: each one builds its dialog screen, and a player can see
// and click its answers.
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/ClickDialogScreen.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OkDialogScreen.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/base_game/YesNoDialogScreen.h"
#include "orv/graphics/BaseTexture.h"
#include "orv/graphics/TextureResourceContext.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "support/AnimationWorld.h"
#include "support/ResourceWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildDataFolder.h"
#include "demo_data/Dialogs.h"

namespace {

using namespace orv;
using base_game::BaseScreenControl;
using demo_data::DemoDialog;
using user_interface::Message;

// One expected click: `button` is the stem from which the test forms the control names it looks
// for, and `value` is what Screen::open() must have noted after that button is pressed.
struct Answer {
    const char* button;  // without its mark
    int value;           // what the result callback receives
};

// The answers are clicked in the order given here. The yes_no_cancel kind shares the two rows of
// yes_no, so its cancel is not among the clicks. The click kind has no buttons; the test handles
// it before asking for answers, and the empty list covers it here. Leaving out a default lets
// compilers that warn about unhandled enumerators point at a new kind.
std::vector<Answer> answers_of(DemoDialog::Kind kind) {
    switch (kind) {
    case DemoDialog::yes_no_cancel:
    case DemoDialog::yes_no:
        return {{"yes", 1}, {"no", 0}};
    case DemoDialog::ok:
        return {{"ok", 1}};
    case DemoDialog::click:
        break;
    }
    return {};
}

// Everything a dialog needs in order to open and take clicks. The members depend on each other in
// declaration order: the render context borrows the device of `resources`, the interface context
// uses the render context, and the controls hold the address of `context`. Reordering them would
// initialise one from another that does not exist yet.
struct Screen {
    test::NotingSoundDevice sounds;  // device index 0
    test::ResourceWorld resources{test::build_data_folder()};
    // The deleter does nothing because `resources` keeps owning the device; it is declared earlier
    // and therefore destroyed later.
    std::shared_ptr<render_system::RenderContext> render_context =
        std::make_shared<render_system::RenderContext>(std::shared_ptr<graphics::GraphicsDevice>(
            resources.device.get(), [](graphics::GraphicsDevice*) {}));
    user_interface::UserInterfaceContext context{render_context};
    std::shared_ptr<BaseScreenControl> game = std::make_shared<BaseScreenControl>(&context, "game");
    std::shared_ptr<base_game::BaseScreensManager> manager =
        std::make_shared<base_game::BaseScreensManager>(&context, game, "screens");

    // Root, manager and dialogs all get 1024 x 768, so a click position means the same pixel in
    // each of them. Adding the manager to the root puts the dialogs in the tree that receives the
    // dispatched messages.
    Screen() {
        context.root()->set_size(1024, 768);
        manager->set_size(1024, 768);
        context.root()->add_child(manager);
    }
    // Lets go of the controls while the context is still whole. Otherwise the root would keep the
    // manager alive into the destruction of the very context it was given a pointer to.
    ~Screen() { context.root()->remove_all_children(); }

    // Opens the dialog the game builds from `dialog`, its answers noted in `answers`.
    std::shared_ptr<BaseScreenControl> open(const DemoDialog& dialog, std::vector<int>& answers) {
        // Held by base class, because each dialog class has its own callback member: that has to
        // be set through `made`, before the concrete type is dropped.
        std::shared_ptr<BaseScreenControl> screen;
        // Captures the caller's vector by reference, so the vector must live as long as the dialog
        // can still answer.
        const auto note = [&answers](int answer) { answers.push_back(answer); };
        switch (dialog.kind) {
        case DemoDialog::yes_no_cancel: {
            auto made =
                std::make_shared<base_game::YesNoCancelDialogScreen>(&context, dialog.name, 1024.0f, 768.0f);
            made->m_result_callback = note;
            screen = made;
            break;
        }
        case DemoDialog::yes_no: {
            auto made =
                std::make_shared<base_game::YesNoDialogScreen>(&context, dialog.name, 1024.0f, 768.0f);
            made->m_result_callback = note;
            screen = made;
            break;
        }
        case DemoDialog::ok: {
            auto made = std::make_shared<base_game::OkDialogScreen>(&context, dialog.name, 1024.0f, 768.0f);
            // This callback carries no value, so closing is noted as 1, the number answers_of()
            // gives for "ok". The lambda copies `note`, which refers to the caller's vector and to
            // nothing local, so it stays valid after open() returns.
            made->m_closed_callback = [note] { note(1); };
            screen = made;
            break;
        }
        case DemoDialog::click: {
            auto made =
                std::make_shared<base_game::ClickDialogScreen>(&context, dialog.name, 1024.0f, 768.0f);
            made->m_closed_callback = [note] { note(1); };
            screen = made;
            break;
        }
        }
        screen->set_size(1024, 768);
        manager->push_screen(screen, base_game::sat_none, false);
        return screen;
    }

    // Sends one whole click at a single point: move, press, release. The move is needed as well,
    // since the test expects the button's highlight to be playing afterwards.
    void click(int32_t x, int32_t y) {
        for (const int32_t code : {user_interface::mt_cursor_move, user_interface::mt_left_button_down,
                                   user_interface::mt_left_button_up}) {
            Message message;
            message.code = code;
            message.x = x;
            message.y = y;
            context.dispatcher().dispatch(message);
        }
    }
};

// The first control of `dialog` named `first`, else `second`.
std::shared_ptr<base_game::MaskedControl> control_of(const BaseScreenControl& dialog,
                                                     const std::string& first, const std::string& second) {
    // Searches for `second` before `first` and lets each match overwrite the last, so `first` wins
    // when both exist: with "yes -b" and "yes -n", the "yes -n" control is returned only if there
    // is no "yes -b". The result is null when neither is found, or when the last match is not a
    // MaskedControl.
    std::shared_ptr<base_game::MaskedControl> found;
    for (const std::string& name : {second, first})
        for (const auto& child : dialog.children())
            if (child->m_name == name)
                found = std::dynamic_pointer_cast<base_game::MaskedControl>(child);
    return found;
}

// Whether the layer `layer` of the layer file `file` has a picture to show.
bool has_texture(const std::string& file, const std::string& layer) {
    // The first item with the layer's name decides; a name that is not in the file counts as
    // having no picture. `file` must name a layer file that loads, which holds for a dialog that
    // has just been opened from it.
    const auto desc = base_game::get_level_desc(file);
    for (const auto& item : desc->m_items)
        if (item.m_name == layer)
            return graphics::get_texture(item.m_texture_resource.name(), 0) != nullptr;
    return false;
}

TEST(GeneratedDialogsTest, EveryDialogBuildsAndItsAnswersCanBeSeenAndClicked) {
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(demo_data::demo_dialogs().empty());
    Screen screen;
    for (const DemoDialog& dialog : demo_data::demo_dialogs()) {
        SCOPED_TRACE(dialog.name);
        std::vector<int> answers;
        std::shared_ptr<BaseScreenControl> opened = screen.open(dialog, answers);
        if (dialog.kind == DemoDialog::click) {
            // There is no button to aim at, so one click on the screen itself, at half its width
            // and near the bottom, must close it and be noted exactly once.
            screen.click(512, 700);
            EXPECT_EQ(answers, std::vector<int>{1});
            EXPECT_EQ(screen.manager->screen_stack().size(), 1u);
            // The test reports the end of the pop itself, here and after each close below, before
            // another dialog is pushed.
            screen.manager->on_pop_finished();
            continue;
        }
        // Every answer closes the dialog, so it is opened afresh after each click. For a yes/no
        // dialog that makes three openings: one before the loop, one after "yes" and one after
        // "no". The last is never answered, which is why pop_screen() is called after the loop.
        for (const Answer& answer : answers_of(dialog.kind)) {
            SCOPED_TRACE(answer.button);
            const std::string name = answer.button;
            const auto button = control_of(*opened, name + " -b", name + " -n");
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(has_texture(dialog.name, button->m_name));
            // Its highlight is wired: moving onto the button starts to light it up.
            const auto highlight = control_of(*opened, name, name + " -r");
            ASSERT_NE(highlight, nullptr);
            ASSERT_NE(highlight->m_animation_instance, nullptr);

            // Starting from an empty vector, the comparison below also catches a click that is
            // noted twice.
            answers.clear();
            // e41 and e42 are the translation of the button's matrix, its top-left corner within
            // the dialog. A button at x 400 with a width of 120 is clicked at 460. This is a
            // screen position only because the dialog itself lies at the origin.
            const auto centre_x = static_cast<int32_t>(button->local_transform().e41 + button->width() / 2);
            const auto centre_y = static_cast<int32_t>(button->local_transform().e42 + button->height() / 2);
            screen.click(centre_x, centre_y);
            EXPECT_TRUE(highlight->m_animation_instance->playing);
            EXPECT_EQ(answers, std::vector<int>{answer.value});
            EXPECT_EQ(screen.manager->screen_stack().size(), 1u);
            screen.manager->on_pop_finished();
            opened = screen.open(dialog, answers);
        }
        screen.manager->pop_screen();
        screen.manager->on_pop_finished();
    }
}

}  // namespace
