// The dialog screens: which layers become buttons, highlights and decoration, the answers and
// their sound, escape, and the click dialog's close, driven through the message dispatcher over
// a screens manager.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BackShadeRenderable.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/ClickDialogScreen.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OkDialogScreen.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/base_game/YesNoDialogScreen.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "support/AnimationWorld.h"
#include "support/ResourceWorld.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LayerWorld.h"
#include "demo_data/BuildDataFolder.h"
#include "demo_data/DataSet.h"
#include "demo_data/ZipWriter.h"

namespace orv::base_game {
namespace {

using user_interface::BaseControl;
using user_interface::Message;

constexpr auto layer = test::plain_layer;

std::string layer_file(std::vector<LevelDescItem> items) {
    LevelDesc desc;
    desc.m_original_width = 640;
    desc.m_original_height = 480;
    desc.m_items = std::move(items);
    return demo_data::DataSet::saved(desc);
}

// Answer buttons in a row at y 300-340, each with its highlight lying exactly over it, and a
// frame drawn over everything last: only the buttons may take the cursor.
std::map<std::string, std::string> fixture_layer_files() {
    return {
        {"en/level_descs/dialog_fixture",
         layer_file({layer("yes -b", 100, 300, 200, 340), layer("yes", 100, 300, 200, 340),
                     layer("no -n", 300, 300, 400, 340), layer("no -r", 300, 300, 400, 340),
                     layer("cancel -b", 500, 300, 600, 340), layer("wide-brim", 10, 10, 50, 50),
                     layer("wid", 10, 10, 50, 50), layer("frame", 0, 0, 640, 480)})},
        // Only yes and ok, with the "-n" names, and nothing to highlight them.
        {"en/level_descs/yes_and_ok",
         layer_file({layer("yes -n", 100, 300, 200, 340), layer("ok -n", 300, 300, 400, 340)})},
        // A message with a layer that reacts to presses on its own.
        {"en/level_descs/message_fixture",
         layer_file({layer("text", 0, 0, 640, 200), layer("seal", 100, 300, 200, 340)})},
    };
}

// The build's data with the fixture layer files in one more archive, a sound device that notes
// what plays, and a screens manager of 640 x 480 with a game screen at the bottom.
class DialogScreensTest : public ::testing::Test {
protected:
    static std::string data_folder() {
        const std::string folder = test::temp_folder();
        for (const auto& entry : std::filesystem::directory_iterator(test::build_data_folder()))
            std::filesystem::create_symlink(entry.path(), folder + entry.path().filename().string());
        demo_data::ZipWriter archive;
        for (const auto& [name, bytes] : fixture_layer_files())
            archive.add_file(name, bytes);
        if (!archive.write(folder + "zz_dialog_fixtures.bzs"))
            throw std::runtime_error("cannot write the fixture archive in " + folder);
        return folder;
    }

    void SetUp() override {
        context.root()->set_size(640, 480);
        manager->set_size(640, 480);
        game->set_size(640, 480);
        context.root()->add_child(manager);
    }
    void TearDown() override { context.root()->remove_all_children(); }

    template <class Dialog>
    std::shared_ptr<Dialog> push(const std::string& file, ScreenAnimationType type = sat_none) {
        auto dialog = std::make_shared<Dialog>(&context, file, 640.0f, 480.0f);
        dialog->set_size(640, 480);
        manager->push_screen(dialog, type, false);
        return dialog;
    }

    void send(int32_t code, int32_t x = 0, int32_t y = 0) {
        Message message;
        message.code = code;
        message.x = x;
        message.y = y;
        context.dispatcher().dispatch(message);
    }
    void click(int32_t x, int32_t y) {
        send(user_interface::mt_cursor_move, x, y);
        send(user_interface::mt_left_button_down, x, y);
        send(user_interface::mt_left_button_up, x, y);
    }

    test::NotingSoundDevice sounds;  // device index 0
    test::ResourceWorld resources{data_folder()};
    std::shared_ptr<render_system::RenderContext> render_context =
        std::make_shared<render_system::RenderContext>(std::shared_ptr<graphics::GraphicsDevice>(
            resources.device.get(), [](graphics::GraphicsDevice*) {}));
    user_interface::UserInterfaceContext context{render_context};
    std::shared_ptr<BaseScreenControl> game = std::make_shared<BaseScreenControl>(&context, "game");
    std::shared_ptr<BaseScreensManager> manager =
        std::make_shared<BaseScreensManager>(&context, game, "screens");
};

std::shared_ptr<MaskedControl> child_named(const BaseControl& dialog, const std::string& name) {
    for (const auto& child : dialog.children())
        if (child->m_name == name)
            return std::dynamic_pointer_cast<MaskedControl>(child);
    return nullptr;
}

TEST_F(DialogScreensTest, LayerNamesDecideButtonsHighlightsAndDecoration) {
    const auto dialog = push<YesNoCancelDialogScreen>("dialog_fixture");
    EXPECT_EQ(dialog->m_name, "Yes No Cancel Dialog");
    EXPECT_EQ(dialog->type_id(), BaseScreenControl::static_type_id());

    // The shade comes first, so every layer is drawn over it.
    const auto& children = dialog->children();
    ASSERT_EQ(children.size(), 9u);
    EXPECT_EQ(children[0]->m_name, "background");
    EXPECT_NE(std::dynamic_pointer_cast<BackShadeRenderable>(children[0]->renderable()), nullptr);
    EXPECT_EQ(children[0]->width(), 640.0f);
    EXPECT_EQ(children[0]->height(), 480.0f);

    struct Expected {
        const char* layer;
        bool enabled;
        const char* highlight_animation;  // null: no highlight instance
    };
    // "wide-brim" counts as a "-b" name and pairs with "wid"; "cancel -b" has no partner.
    const Expected table[] = {
        {"yes -b", true, nullptr},
        {"yes", false, "main_menu_on_mouse_over"},
        {"no -n", true, nullptr},
        {"no -r", false, "new_main_menu_on_mouse_over"},
        {"cancel -b", true, nullptr},
        {"wide-brim", true, nullptr},
        {"wid", false, "main_menu_on_mouse_over"},
        {"frame", false, nullptr},
    };
    for (const Expected& expected : table) {
        SCOPED_TRACE(expected.layer);
        const auto control = child_named(*dialog, expected.layer);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->m_enabled, expected.enabled);
        const auto& instance = control->m_animation_instance;
        if (!expected.highlight_animation) {
            EXPECT_EQ(instance, nullptr);
            continue;
        }
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->animation->resource_id().name(), expected.highlight_animation);
        EXPECT_EQ(instance->channels, 0x10u);
        EXPECT_EQ(instance->bindings.size(), 1u);
        EXPECT_EQ(control->m_colour.a, 0.0f);  // shown at time 0: unlit
        EXPECT_FALSE(instance->playing);
    }
}

// Each answer is clicked where its highlight and the frame lie over the button.
TEST_F(DialogScreensTest, AnswersPlayTheSoundCallBackAndPopTheDialog) {
    struct Case {
        const char* what;
        int32_t x;
        int answer;
    };
    for (const Case& c : {Case{"yes", 150, 1}, Case{"no", 350, 0}, Case{"cancel", 550, -1}}) {
        SCOPED_TRACE(c.what);
        sounds.plays.clear();
        const auto dialog = push<YesNoCancelDialogScreen>("dialog_fixture");
        std::vector<int> answers;
        dialog->m_result_callback = [&](int answer) {
            // Still on the stack while it answers.
            EXPECT_EQ(manager->screen_stack().front().screen, dialog);
            answers.push_back(answer);
        };
        click(c.x, 320);
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_EQ(sounds.plays, std::vector<std::string>{"button_0.ogg"});
        EXPECT_EQ(manager->screen_stack().size(), 1u);
        EXPECT_EQ(dialog->m_manager, nullptr);
        manager->on_pop_finished();
    }

    // The yes/no dialog tells its hook first, then the callback.
    for (const Case& c : {Case{"yes", 150, 1}, Case{"no", 350, 0}}) {
        SCOPED_TRACE(c.what);
        struct HookedDialog : YesNoDialogScreen {
            using YesNoDialogScreen::YesNoDialogScreen;
            void on_answer(int answer) override { log->push_back("hook " + std::to_string(answer)); }
            std::vector<std::string>* log = nullptr;
        };
        std::vector<std::string> log;
        const auto dialog = push<HookedDialog>("dialog_fixture");
        EXPECT_EQ(dialog->m_name, "Yes No Dialog");
        dialog->log = &log;
        dialog->m_result_callback = [&](int answer) { log.push_back("callback " + std::to_string(answer)); };
        click(c.x, 320);
        EXPECT_EQ(log, (std::vector<std::string>{"hook " + std::to_string(c.answer),
                                                 "callback " + std::to_string(c.answer)}));
        EXPECT_EQ(manager->screen_stack().size(), 1u);
        manager->on_pop_finished();
    }

    // A click beside the buttons answers nothing.
    const auto dialog = push<YesNoCancelDialogScreen>("dialog_fixture");
    bool answered = false;
    dialog->m_result_callback = [&](int) { answered = true; };
    click(250, 320);
    click(30, 30);  // wide-brim: a button, but no answer
    EXPECT_FALSE(answered);
    EXPECT_EQ(manager->screen_stack().size(), 2u);
}

TEST_F(DialogScreensTest, EscapeCancelsOnlyAShownYesNoCancelDialog) {
    // Without a cancel button escape still cancels; while the dialog is still appearing it does
    // nothing.
    const auto dialog = push<YesNoCancelDialogScreen>("yes_and_ok", sat_fade);
    std::vector<int> answers;
    dialog->m_result_callback = [&](int answer) { answers.push_back(answer); };
    send(user_interface::mt_escape);
    EXPECT_TRUE(answers.empty());
    manager->on_push_finished();
    ASSERT_TRUE(dialog->m_enabled);
    send(user_interface::mt_escape);
    EXPECT_EQ(answers, std::vector<int>{-1});
    EXPECT_EQ(sounds.plays, std::vector<std::string>{"button_0.ogg"});
    EXPECT_EQ(manager->screen_stack().size(), 1u);
    send(user_interface::mt_escape);  // leaving: ignored
    EXPECT_EQ(answers.size(), 1u);
    manager->on_pop_finished();

    const auto yes_no = push<YesNoDialogScreen>("yes_and_ok");
    bool answered = false;
    yes_no->m_result_callback = [&](int) { answered = true; };
    send(user_interface::mt_escape);
    EXPECT_FALSE(answered);
    EXPECT_EQ(manager->screen_stack().size(), 2u);
}

// An empty callback is no failure: the answer still plays the sound and closes the dialog.
TEST_F(DialogScreensTest, AnswersWithoutACallbackStillClose) {
    const std::function<void()> cases[] = {
        [&] { push<YesNoCancelDialogScreen>("yes_and_ok"); },
        [&] { push<YesNoDialogScreen>("yes_and_ok"); },
    };
    for (const auto& open : cases) {
        open();
        EXPECT_NO_THROW(click(150, 320));
        EXPECT_EQ(manager->screen_stack().size(), 1u);
        manager->on_pop_finished();
    }
    const auto ok = push<OkDialogScreen>("yes_and_ok");
    EXPECT_EQ(ok->m_name, "Ok Dialog");
    click(150, 320);  // "yes -n" is no button of an ok dialog
    EXPECT_EQ(manager->screen_stack().size(), 2u);
    EXPECT_NO_THROW(click(350, 320));
    EXPECT_EQ(manager->screen_stack().size(), 1u);
    manager->on_pop_finished();

    int closed = 0;
    const auto with_callback = push<OkDialogScreen>("yes_and_ok");
    with_callback->m_closed_callback = [&] { ++closed; };
    click(350, 320);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sounds.plays.size(), 4u);
}

TEST_F(DialogScreensTest, TheHighlightFollowsTheCursorFromWhereItStands) {
    const auto dialog = push<YesNoCancelDialogScreen>("dialog_fixture");
    const auto highlight = child_named(*dialog, "no -r");
    ASSERT_NE(highlight, nullptr);
    const AnimationInstance& instance = *highlight->m_animation_instance;
    const float length = instance.animation->length();
    ASSERT_GT(length, 0.0f);

    send(user_interface::mt_cursor_move, 350, 320);
    EXPECT_TRUE(instance.playing);
    EXPECT_FALSE(instance.reverse);
    manager->update(length / 2);
    EXPECT_FLOAT_EQ(instance.time, length / 2);
    const float half_lit = highlight->m_colour.a;
    EXPECT_GT(half_lit, 0.0f);
    EXPECT_LT(half_lit, 1.0f);

    // Leaving halfway fades back from there, not from the end.
    send(user_interface::mt_cursor_move, 250, 320);
    EXPECT_TRUE(instance.playing);
    EXPECT_TRUE(instance.reverse);
    manager->update(length / 4);
    EXPECT_FLOAT_EQ(instance.time, length / 4);
    EXPECT_LT(highlight->m_colour.a, half_lit);
    manager->update(length);
    EXPECT_FALSE(instance.playing);
    EXPECT_EQ(highlight->m_colour.a, 0.0f);

    // Entering again plays forward to the end.
    send(user_interface::mt_cursor_move, 350, 320);
    manager->update(length * 2);
    EXPECT_EQ(highlight->m_colour.a, 1.0f);
}

TEST_F(DialogScreensTest, AClickDialogClosesOnTheReleaseOnceShown) {
    const auto dialog = push<ClickDialogScreen>("message_fixture", sat_fade);
    EXPECT_EQ(dialog->m_name, "Click Dialog");
    ASSERT_NE(dialog->controls(), nullptr);
    const auto seal = dialog->controls()->find_control("seal");
    ASSERT_NE(seal, nullptr);
    EXPECT_TRUE(seal->m_enabled);  // nothing is disabled or wired
    EXPECT_EQ(dialog->controls()->find_control("text")->m_animation_instance, nullptr);

    std::vector<std::string> log;
    seal->m_press_callback = [&] { log.push_back("seal pressed"); };
    dialog->m_closed_callback = [&] { log.push_back("closed"); };

    // Still appearing: the dialog and its layers take no cursor messages.
    click(150, 320);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager->screen_stack().size(), 2u);

    manager->on_push_finished();
    send(user_interface::mt_left_button_down, 150, 320);
    EXPECT_EQ(log, std::vector<std::string>{"seal pressed"});  // the press goes to the layer
    EXPECT_EQ(manager->screen_stack().size(), 2u);
    send(user_interface::mt_left_button_up, 150, 320);
    EXPECT_EQ(log, (std::vector<std::string>{"seal pressed", "closed"}));
    EXPECT_EQ(manager->screen_stack().size(), 1u);
    EXPECT_TRUE(sounds.plays.empty());  // a click dialog makes no sound of its own
    manager->on_pop_finished();

    // A release anywhere closes one without a callback too.
    const auto plain = push<ClickDialogScreen>("message_fixture");
    EXPECT_NO_THROW(click(600, 450));
    EXPECT_EQ(manager->screen_stack().size(), 1u);
}

TEST_F(DialogScreensTest, AMissingLayerFileIsAnError) {
    EXPECT_THROW(std::make_shared<YesNoDialogScreen>(&context, "no_such_dialog", 640.0f, 480.0f), Exception);
    EXPECT_THROW(std::make_shared<ClickDialogScreen>(&context, "no_such_dialog", 640.0f, 480.0f), Exception);
}

}  // namespace
}  // namespace orv::base_game
