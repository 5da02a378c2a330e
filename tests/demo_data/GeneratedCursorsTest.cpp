/*
 * Checks the generated cursor files by reading them from the build's data folder and passing them
 * through the platform's decoders and a recording backend. One test decodes raw bytes and compares
 * size, hot spot, transparency and frame timing. The other loads the animated cursor by path and
 * moves the backend's clock by hand to see which frame is shown. Both need the build's data folder
 * to be in place.
 */
#include "platform/cursors/CursorFile.h"
#include "platform/cursors/RecordingBackend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BuildDataFolder.h"

namespace {

using namespace platform::cursors;

// A file that cannot be opened gives an empty vector, not an error, so the caller tests for that
// before decoding.
std::vector<uint8_t> read_cursor(const std::string& name) {
    std::ifstream file(orv::test::build_data_folder() + "cursors/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Pixels are stored row by row with four bytes each, alpha last. In a 32 wide image (3, 8) is at
// (8 * 32 + 3) * 4 + 3 = 1039.
int32_t alpha(const CursorImage& image, int32_t x, int32_t y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// The cursors the game asks for are in the build's data, readable by the platform's reader.
TEST(GeneratedCursorsTest, TheNamedCursorsDecodeWithTheirSizesHotSpotsAndFrames) {
    struct Case {
        const char* name;
        int32_t hotspot_x, hotspot_y;
        std::size_t frames;
    };
    const Case cases[] = {
        {"default.cur", 1, 1, 1},
        {"pointer.cur", 12, 1, 1},
        {"wait.ani", 16, 16, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = read_cursor(c.name);
        ASSERT_FALSE(bytes.empty()) << "missing from " << orv::test::build_data_folder();
        std::string error;
        const std::optional<CursorAnimation> cursor = decode_cursor_animation(bytes, error);
        ASSERT_TRUE(cursor.has_value()) << error;
        ASSERT_EQ(cursor->frames.size(), c.frames);
        for (const CursorImage& frame : cursor->frames) {
            EXPECT_EQ(frame.width, 32);
            EXPECT_EQ(frame.height, 32);
            EXPECT_EQ(frame.hotspot_x, c.hotspot_x);
            EXPECT_EQ(frame.hotspot_y, c.hotspot_y);
            EXPECT_EQ(alpha(frame, 31, 31), 0) << "the corner is transparent";
        }
        // Only an animated cursor has its steps checked: they must play the frames in stored
        // order. A jiffy is 1/60 second, so 6 of them show a frame for 100 ms.
        if (c.frames > 1) {
            ASSERT_EQ(cursor->steps.size(), c.frames);
            for (std::size_t i = 0; i < c.frames; ++i) {
                EXPECT_EQ(cursor->steps[i].frame, static_cast<int32_t>(i));
                EXPECT_EQ(cursor->steps[i].jiffies, 6u) << "ten frames a second";
            }
            EXPECT_NE(cursor->frames[0].rgba, cursor->frames[1].rgba) << "the frames differ";
        }
    }
    std::string error;
    const CursorImage arrow = decode_cursor_file(read_cursor("default.cur"), error).value();
    EXPECT_EQ(alpha(arrow, 3, 8), 255) << "the arrow is opaque below its tip";
}

TEST(GeneratedCursorsTest, TheWaitCursorTurnsOnTheBackend) {
    RecordingBackend backend;
    CursorHandle wait = backend.load_cursor_from_file(orv::test::build_data_folder() + "cursors/wait.ani");
    ASSERT_NE(wait, nullptr);
    backend.set_cursor(wait);
    std::vector<int32_t> shown;
    // Eight frames of 100 ms make a cycle of 800 ms: 700 falls on the last frame, 7, and 800 wraps
    // back to 0. The time is set before animate, which picks the frame for it.
    for (const int64_t ms : {0, 100, 200, 700, 800}) {
        backend.set_time(ms);
        backend.animate();
        shown.push_back(backend.shown_frame());
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 7, 0}));
}

}  // namespace
