/*
 * Feeds a repeater chosen frame times and checks which messages come out at a control in the tree.
 * Calling start arms the repeater with a message, update counts time and sends the repeats through
 * the context, and stop disarms it if given the same message. The control collects what arrives in
 * one vector, so both the number and the kind of repeats can be compared.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/MessageRepeaterController.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace orv::user_interface {
namespace {

// Counts the commands and characters that reach the tree.
struct Counter : BaseControl {
    using BaseControl::BaseControl;
    // Commands are stored as their code and characters as the negated character, so 'a' appears as
    // -97 and cannot be mistaken for a command.
    void on_command(const Message& m) override { seen.push_back(m.code); }
    void on_symbol(const Message& m) override { seen.push_back(-static_cast<int32_t>(m.character)); }
    std::vector<int32_t> seen;
};

struct Repeating {
    Repeating() {
        context.root()->add_child(counter);
        // Characters reach a focused control only; without this the repeated symbols would arrive
        // nowhere.
        context.set_focused_control(counter.get());
    }
    Message key(int32_t code, uint16_t character = 0) {
        Message m;
        m.code = code;
        m.character = character;
        return m;
    }

    // Must stay first: the counter and the repeater below are both initialised with its address.
    UserInterfaceContext context;
    std::shared_ptr<Counter> counter = std::make_shared<Counter>("counter", &context);
    MessageRepeaterController repeater{&context};
};

// For the third case the repeats fall at 0.75, 0.85 and 0.95 s, and the last 0.05 s is too short
// for a fourth. After a 10 s frame the surplus is thrown away, so 0.09 s gives nothing and the
// next 0.01 s completes the interval.
TEST(MessageRepeaterControllerTest, FirstRepeatAfterThreeQuartersThenEveryTenthOneAFrame) {
    struct Case {
        const char* what;
        std::vector<float> frames;
        int repeats;
    };
    const Case cases[] = {
        {"just short of the delay", {0.5f, 0.2f}, 0},
        {"delay reached", {0.5f, 0.25f}, 1},
        {"then every 0.1 s", {0.75f, 0.1f, 0.1f, 0.05f}, 3},
        {"one long frame gives one repeat", {10.0f}, 1},
        {"and restarts the full interval", {10.0f, 0.09f, 0.01f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Repeating t;
        t.repeater.start(t.key(mt_left));
        for (float dt : c.frames)
            t.repeater.update(dt);
        EXPECT_EQ(t.counter->seen.size(), static_cast<std::size_t>(c.repeats));
    }
}

TEST(MessageRepeaterControllerTest, OnlyTheMatchingReleaseDisarms) {
    Repeating t;
    t.repeater.start(t.key(mt_right));
    t.repeater.stop(t.key(mt_left));
    t.repeater.update(0.75f);
    EXPECT_EQ(t.counter->seen, (std::vector<int32_t>{mt_right})) << "releasing Left keeps Right going";

    // Starting again replaces the armed Right without a stop, as the final count of two messages
    // confirms.
    t.repeater.start(t.key(mt_symbol, 'a'));
    t.repeater.stop(t.key(mt_symbol, 'b'));
    t.repeater.update(0.75f);
    EXPECT_EQ(t.counter->seen.back(), -'a') << "another character's release keeps 'a' going";

    t.repeater.stop(t.key(mt_symbol, 'a'));
    EXPECT_EQ(t.repeater.armed(), nullptr);
    // A full second is past the first delay, so a message still armed would show up here.
    t.repeater.update(1.0f);
    EXPECT_EQ(t.counter->seen.size(), 2u);
}

TEST(MessageRepeaterControllerTest, CursorMessagesCannotRepeat) {
    Repeating t;
    // The failure carries the repeater's own source name and the line of each check.
    const auto expect_refusal = [](const std::function<void()>& call, double line) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.format().arguments[0].text, "MessageRepeaterController");
            EXPECT_EQ(e.format().arguments[1].number, line);
            EXPECT_EQ(e.format().arguments[2].text, "Non repeateble message");
        }
    };
    for (int32_t code : {int32_t(mt_left_button_down), int32_t(mt_cursor_move), 23}) {
        SCOPED_TRACE(code);
        // The two functions refuse at separate checks, hence a different line for each.
        expect_refusal([&] { t.repeater.start(t.key(code)); }, 41);
        expect_refusal([&] { t.repeater.stop(t.key(code)); }, 69);
    }
    EXPECT_EQ(t.repeater.armed(), nullptr);
}

}  // namespace
}  // namespace orv::user_interface
