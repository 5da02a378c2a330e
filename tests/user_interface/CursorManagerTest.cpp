/*
 * Checks what the user ends up seeing as the pointer when cursors are named, switched between
 * system and custom mode, reapplied or destroyed. The fixture routes the platform cursor calls to
 * a recorder and gives each of its tests a fresh temporary folder and context. Assertions then
 * compare two places: the recorder for the system or file cursor, and the root's children for the
 * image cursor. The set-up order matters, because the backend has to be in place before the
 * context exists and is restored only after it is gone.
 */
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"
#include "orv/resource_manager/DummyResourceContext.h"
#include "orv/resource_manager/GameResourceStreamManager.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"

#include "platform/cursors/RecordingBackend.h"

#include "support/TempFiles.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "../platform_cursors/CursorFixtures.h"

namespace orv::user_interface {
namespace {

namespace cursors = platform::cursors;

// A context over a recording cursor backend, with a cursors folder holding "default.cur" and
// "busy.ani"; "hand" is a registered image cursor.
class CursorManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend is global, so the one it replaces is kept for TearDown to put back.
        m_previous = cursors::set_backend(recorder);
        folder = orv::test::temp_folder();
        const auto frame = cursors::test::icon_directory(cursors::test::bitmap_24_with_mask(), 2, 0, 0);
        const auto animation = cursors::test::animated_cursor({frame}, 6);
        orv::test::write_file(folder + "default.cur", std::string(frame.begin(), frame.end()));
        orv::test::write_file(folder + "busy.ani", std::string(animation.begin(), animation.end()));
        context = std::make_unique<UserInterfaceContext>();
        // Name and folder are simply joined, as they were when the files were written. The lambda
        // holds the fixture's pointer, so the context must not outlive the fixture.
        manager().set_path_resolver([this](const std::string& name) { return folder + name; });
        hand = std::make_shared<BaseControl>("hand", context.get());
        hand->set_size(20, 10);
        manager().register_image_cursor("hand", hand);
        // Drops the calls made during set-up, so a test that reads calls() sees its own.
        recorder->clear_calls();
    }
    void TearDown() override {
        hand.reset();  // controls never outlive their context
        context.reset();
        // Comes after the context is destroyed, so the manager's last cursor calls still reach the
        // recorder.
        cursors::set_backend(m_previous);
    }

    CursorManager& manager() { return *context->cursor_manager(); }
    // Being a child of the root counts as shown; m_visible is not looked at, so a test that cares
    // about it checks it separately.
    bool hand_shown() const {
        const auto& children = context->root()->children();
        return std::find(children.begin(), children.end(), hand) != children.end();
    }
    // Gives a bare name such as "arrow" for a system cursor, the full path for one loaded from a
    // file, and "none" when the backend has no cursor set.
    std::string current() const {
        return recorder->current_cursor() ? recorder->current_cursor()->source : "none";
    }

    std::shared_ptr<cursors::RecordingBackend> recorder = std::make_shared<cursors::RecordingBackend>();
    std::string folder;
    std::unique_ptr<UserInterfaceContext> context;
    std::shared_ptr<BaseControl> hand;

private:
    std::shared_ptr<cursors::Backend> m_previous;
};

TEST_F(CursorManagerTest, SystemCursorsReadNoFile) {
    ASSERT_TRUE(manager().system_cursors());
    manager().set_cursor("wait.ani");
    EXPECT_EQ(current(), "wait");
    // This file exists in the folder, so the zero load count below shows that system mode does not
    // read even a file it could find.
    manager().set_cursor("default.cur");
    EXPECT_EQ(current(), "arrow");
    EXPECT_EQ(recorder->file_loads(), 0);
    EXPECT_TRUE(recorder->cursor_shown());
}

TEST_F(CursorManagerTest, CustomCursorFilesLoadOnceAndMissingOnesShowTheArrow) {
    context->set_custom_cursors(true);
    manager().set_cursor("default.cur");
    manager().set_cursor("busy.ani");
    manager().set_cursor("default.cur");
    EXPECT_EQ(current(), folder + "default.cur");
    // Three requests but two distinct files: the second "default.cur" reuses the first load.
    EXPECT_EQ(recorder->file_loads(), 2);

    manager().set_cursor("missing.cur");
    manager().set_cursor("missing.cur");
    EXPECT_EQ(current(), "arrow") << "a missing file must not hide the pointer";
    EXPECT_TRUE(recorder->cursor_shown());
    EXPECT_EQ(recorder->file_loads(), 3) << "the failure is remembered";
}

TEST_F(CursorManagerTest, UnknownImageNameGivesTheArrowAndLeavesNoCurrentCursor) {
    manager().set_cursor("pointer");
    EXPECT_EQ(current(), "arrow");
    // The arrow is only what the backend shows; the manager itself reports no cursor for an
    // unregistered name.
    EXPECT_EQ(manager().current_cursor(), nullptr);
    EXPECT_TRUE(recorder->cursor_shown());
}

TEST_F(CursorManagerTest, ImageCursorReplacesTheSystemCursorUntilAFileCursorIsSet) {
    context->set_custom_cursors(true);
    manager().set_cursor("hand");
    EXPECT_TRUE(hand_shown());
    EXPECT_TRUE(hand->m_pass_through) << "the image must not take the clicks under it";
    EXPECT_FALSE(recorder->cursor_visible());
    // The image is centred on the position: half of its 20 x 10 size is taken off, giving 100 - 10
    // = 90 and 50 - 5 = 45.
    manager().set_cursor_position({100, 50});
    EXPECT_FLOAT_EQ(hand->local_transform().e41, 90);
    EXPECT_FLOAT_EQ(hand->local_transform().e42, 45);

    manager().set_cursor("default.cur");
    EXPECT_FALSE(hand_shown());
    EXPECT_EQ(manager().image_cursor(), nullptr);
    EXPECT_TRUE(recorder->cursor_shown());
}

TEST_F(CursorManagerTest, NoSequenceLeavesTheCursorHiddenOrDoubled) {
    // Each step names a cursor; afterwards exactly one of the image and the system cursor shows.
    const std::vector<std::vector<std::string>> sequences = {
        {"hand", "hand", "default.cur"},
        {"default.cur", "default.cur", "hand"},
        {"hand", "pointer", "hand", "busy.ani"},
        {"missing.cur", "hand", "missing.cur"},
        {"hand", "hand", "hand", "wait.ani", "hand"},
    };
    // All sequences run on one manager, so each starts from whatever the previous one left,
    // including across the change of mode.
    for (bool custom : {false, true})
        for (const auto& sequence : sequences) {
            context->set_custom_cursors(custom);
            for (const std::string& name : sequence) {
                manager().set_cursor(name);
                SCOPED_TRACE(name);
                // Comparing the two flags for inequality fails both when neither shows and when
                // both do.
                EXPECT_NE(hand_shown(), recorder->cursor_shown());
            }
        }
}

TEST_F(CursorManagerTest, SwitchingCustomCursorsKeepsTheImageVisible) {
    manager().set_cursor("hand");
    hand->m_visible = false;  // as a level hides it during its transition
    // Changing the mode applies the current cursor again, which also turns the hidden image
    // visible.
    context->set_custom_cursors(true);
    EXPECT_TRUE(hand->m_visible);
    EXPECT_FALSE(recorder->cursor_visible());
    manager().set_cursor("default.cur");
    context->set_custom_cursors(false);
    EXPECT_TRUE(recorder->cursor_shown());
}

TEST_F(CursorManagerTest, CursorMessagesOverTheRootReapplyTheCurrentCursor) {
    context->root()->set_size(100, 100);
    manager().set_cursor("wait.ani");
    // Goes straight to the backend, so the manager still holds "wait" as its current cursor.
    cursors::set_cursor(nullptr);  // something else changed it meanwhile
    Message move;
    move.code = mt_cursor_move;
    move.x = 500;  // outside the root: left alone
    context->dispatcher().dispatch(move);
    EXPECT_EQ(current(), "none");
    move.x = 50;
    context->dispatcher().dispatch(move);
    EXPECT_EQ(current(), "wait");
}

TEST_F(CursorManagerTest, DestroyingTheManagerDestroysLoadedCursors) {
    context->set_custom_cursors(true);
    manager().set_cursor("default.cur");
    manager().set_cursor("missing.cur");
    recorder->clear_calls();
    hand.reset();
    context.reset();
    // One destroy call is expected: the arrow that stood in for the missing file is not destroyed
    // with the manager.
    EXPECT_EQ(recorder->calls(), (std::vector<std::string>{"destroy " + folder + "default.cur"}));
}

TEST_F(CursorManagerTest, CursorFilesAreFoundThroughTheCursorResourceRoot) {
    namespace rm = resource_manager;
    rm::ResourcePathManager paths;
    // The path is widened one char at a time, which is right only for plain ASCII folder names.
    paths.set_root(rt_cursor_id(), L"file://" + std::wstring(folder.begin(), folder.end()));
    const auto streams = std::make_shared<rm::GameResourceStreamManager>(&paths);
    const auto resources = std::make_shared<rm::ResourceContextManager>(streams);
    resources->register_context(rt_cursor_id(), std::make_shared<rm::DummyResourceContext>(streams));
    rm::set_resource_context_manager(resources);

    CursorManager by_resource;  // no resolver of its own
    context->set_custom_cursors(true);
    // This manager does not belong to the context, so its mode is set directly.
    by_resource.set_custom_cursors(true);
    by_resource.set_cursor("default.cur");
    // The streams keep a pointer to the local paths object, so the global manager is cleared
    // before the test returns, and ahead of the check.
    rm::set_resource_context_manager(nullptr);
    EXPECT_EQ(current(), folder + "default.cur");
}

TEST(CursorTypeTest, CursorResourceTypeIsNamedRtCursor) {
    EXPECT_EQ(rt_cursor_id().name(), "rt_cursor");
    // Both calls must return a reference to the same object, not an equal copy.
    EXPECT_EQ(&rt_cursor_id(), &rt_cursor_id());
}

}  // namespace
}  // namespace orv::user_interface
