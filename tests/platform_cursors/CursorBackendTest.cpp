/*
 * Exercises the cursor backends: which cursor is current, whether the pointer shows, who may
 * destroy a cursor and which frame of an animation is up. Most tests drive a recording backend,
 * which keeps a list of the calls it received and takes its time from set_time, so animation needs
 * no waiting. One test installs that backend behind the free functions, and the last one runs the
 * SDL backend on a real video subsystem. File cursors are written to a temporary folder first and
 * then loaded by path.
 */
#include "platform/cursors/RecordingBackend.h"
#include "platform/cursors/SdlBackend.h"

#include "support/TempFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "CursorFixtures.h"

namespace platform::cursors {
namespace {

// Hides and shows do not add up: the last call alone decides, so two hides are undone by a single
// show and two shows by a single hide.
TEST(CursorBackendTest, VisibilityIsAStateNotACounter) {
    RecordingBackend backend;
    backend.set_cursor(backend.load_cursor(idc_arrow));
    backend.show_cursor(false);
    backend.show_cursor(false);
    EXPECT_FALSE(backend.cursor_shown());
    backend.show_cursor(true);
    EXPECT_TRUE(backend.cursor_shown()) << "one show after two hides shows the cursor";
    backend.show_cursor(true);
    backend.show_cursor(false);
    EXPECT_FALSE(backend.cursor_shown()) << "one hide after two shows hides it";
}

// The window has no cursor of its own, so before the program sets one the pointer is the arrow:
// showing it (custom cursors switched at start-up) must not leave it hidden.
TEST(CursorBackendTest, ShowingBeforeAnyCursorIsSetShowsTheArrow) {
    RecordingBackend backend;
    backend.show_cursor(true);
    EXPECT_TRUE(backend.cursor_shown());
    EXPECT_EQ(backend.current_cursor(), backend.load_cursor(idc_arrow));
    // set_cursor returns the cursor it replaces, here the arrow that was current without having
    // been set.
    EXPECT_EQ(backend.set_cursor(nullptr), backend.load_cursor(idc_arrow)) << "the arrow was current";
    EXPECT_FALSE(backend.cursor_shown()) << "a null cursor still hides the pointer";
}

TEST(CursorBackendTest, FileCursorsLoadAndUnreadableFilesGiveNull) {
    RecordingBackend backend;
    const std::string folder = orv::test::temp_folder();
    // Type 2 marks the directory as a cursor; the last two arguments are the hotspot.
    const test::Bytes bytes = test::icon_directory(test::bitmap_24_with_mask(), 2, 0, 0);
    orv::test::write_file(folder + "good.cur", std::string(bytes.begin(), bytes.end()));
    orv::test::write_file(folder + "bad.cur", "not a cursor");

    CursorHandle good = backend.load_cursor_from_file(folder + "good.cur");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->image.width, 2);
    EXPECT_EQ(backend.load_cursor_from_file(folder + "bad.cur"), nullptr);
    EXPECT_EQ(backend.load_cursor_from_file(folder + "missing.cur"), nullptr);

    // The cursor is made current first, because destroying the current one must also clear
    // current_cursor and not leave a handle to it behind.
    backend.set_cursor(good);
    backend.destroy_cursor(good);
    EXPECT_EQ(backend.current_cursor(), nullptr) << "a destroyed cursor is no longer shown";
}

TEST(CursorBackendTest, StockCursorsAreSharedAndNeverDestroyed) {
    RecordingBackend backend;
    CursorHandle arrow = backend.load_cursor(idc_arrow);
    // Loading the same stock id twice gives the same handle, so destroying it for one user would
    // take it from the others.
    EXPECT_EQ(backend.load_cursor(idc_arrow), arrow);
    EXPECT_NE(backend.load_cursor(idc_wait), arrow);
    backend.destroy_cursor(arrow);
    EXPECT_EQ(arrow->source, "arrow");  // still alive
}

TEST(CursorBackendTest, InstalledBackendReceivesTheCalls) {
    auto recorder = std::make_shared<RecordingBackend>();
    // set_backend hands back the backend that was in place; it is put back at the end so that
    // later tests do not talk to this recorder.
    std::shared_ptr<Backend> previous = set_backend(recorder);
    set_cursor(load_cursor(idc_wait));
    show_cursor(false);
    EXPECT_EQ(recorder->calls(), (std::vector<std::string>{"load wait", "set wait", "show 0"}));
    set_backend(previous);
}

// An animated cursor shows its steps at the file's rates (in jiffies of 1/60 s) in a loop,
// counted from when it was set; setting it again while shown (as every cursor move does) does not
// restart it.
TEST(CursorBackendTest, AnimatedCursorPlaysItsStepsAtTheFilesRates) {
    RecordingBackend backend;
    const std::string folder = orv::test::temp_folder();
    const test::Bytes frame = test::icon_directory(test::bitmap_24_with_mask(), 2, 0, 0);
    // Steps: frame 2 for 6 jiffies (100 ms), frame 0 for 12 (200 ms), frame 1 for 3 (50 ms).
    const test::Bytes file = test::animated_cursor({frame, frame, frame}, 1, {6, 12, 3}, {2, 0, 1});
    orv::test::write_file(folder + "busy.ani", std::string(file.begin(), file.end()));
    CursorHandle busy = backend.load_cursor_from_file(folder + "busy.ani");
    ASSERT_NE(busy, nullptr);
    ASSERT_EQ(busy->frames.size(), 3u);

    backend.set_time(1000);
    backend.set_cursor(busy);
    std::vector<int32_t> shown;
    // One loop lasts 100 + 200 + 50 = 350 ms. From 1000, frame 2 shows until 1100, frame 0 until
    // 1300 and frame 1 until 1350, where the loop starts again: 0 at 1450, 1 at 1650 and 2 at
    // 1700. The times sit on both sides of the first changes, so a step that ends a millisecond
    // early or late is caught.
    for (const int64_t ms : {1000, 1099, 1100, 1299, 1300, 1349, 1350, 1450, 1650, 1700}) {
        backend.set_time(ms);
        backend.animate();
        shown.push_back(backend.shown_frame());
        // A restart here would show up at 1349, which would then be 49 ms into frame 2 and not at
        // the end of frame 1.
        if (ms == 1300)
            backend.set_cursor(busy);  // already shown: keeps playing
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 2, 0, 0, 1, 1, 2, 0, 1, 2}));
    // At 1700 frame 2 is up, and the cursor's own native handle follows the frame shown.
    EXPECT_EQ(busy->native, busy->frames[2].native);

    backend.clear_calls();
    backend.set_cursor(backend.load_cursor(idc_arrow));
    backend.set_time(1800);
    backend.animate();
    EXPECT_EQ(backend.shown_frame(), -1) << "a still cursor has no frames";
    // Time is 1800 now. Counted from the first start, 800 ms is 100 ms into the third loop and
    // would give frame 0, so frame 2 proves that the clock began anew.
    backend.set_cursor(busy);
    EXPECT_EQ(backend.shown_frame(), 2) << "set again after another cursor: from its first step";
    backend.set_time(1900);
    backend.animate();
    // The animate call at 1800 left no entry because the arrow was current; the one at 1900, 100
    // ms after the second start, recorded the change to frame 0.
    EXPECT_EQ(backend.calls(), (std::vector<std::string>{"load arrow", "set arrow", "set " + folder + "busy.ani",
                                                          "frame 0"}));
}

// The headless display may make no native cursors; the shown state is kept all the same.
TEST(CursorBackendTest, SdlBackendRunsOnTheHeadlessDisplay) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("cursors", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    {
        // The inner block ends the backend's life before the window and the video subsystem go
        // away.
        SdlBackend backend;
        const std::string folder = orv::test::temp_folder();
        const test::Bytes bytes = test::icon_directory(test::bitmap_24_with_mask(), 2, 1, 1);
        orv::test::write_file(folder + "good.cur", std::string(bytes.begin(), bytes.end()));
        CursorHandle file = backend.load_cursor_from_file(folder + "good.cur");
        ASSERT_NE(file, nullptr);
        backend.set_cursor(backend.load_cursor(idc_wait));
        backend.show_cursor(false);
        // The replaced cursor is returned even while the pointer is hidden: hiding does not change
        // which cursor is current.
        EXPECT_EQ(backend.set_cursor(file)->source, "wait");
        backend.show_cursor(true);
        EXPECT_TRUE(backend.cursor_shown());
        backend.destroy_cursor(file);
        EXPECT_EQ(backend.current_cursor(), nullptr);
    }
    // Creating the window is allowed to fail, as nothing above depends on it.
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace platform::cursors
