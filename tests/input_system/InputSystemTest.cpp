/*
 * Drives an input system with hand-fed devices and checks which events reach which listeners. A
 * test queues pairs of input id and value on a device, InputSystem::update() makes the device
 * apply them, and the resulting events travel through the current context to recording listeners,
 * which keep them as text. An event reads kind/type/input=value, so "7/1/0=1" is a press of input
 * 0 on the mouse kind with value 1. The context and its subscriptions must exist before the update
 * whose events a test wants to hear.
 */
#include "orv/input_system/BaseInput.h"
#include "orv/input_system/BaseInputDevice.h"
#include "orv/input_system/InputContext.h"
#include "orv/input_system/InputEventHandler.h"
#include "orv/input_system/InputSystem.h"

#include "support/RecordingInputListener.h"

#include <gtest/gtest.h>

#include <functional>

namespace orv::input_system {
namespace {

using Heard = std::vector<std::string>;
using test::RecordingInputListener;

// A device whose update applies the values a test queued: a button 0 and an axis 8.
class ScriptedDevice : public BaseInputDevice {
public:
    // The updates list is borrowed, so it must outlive the last update() call; null turns the
    // logging off.
    explicit ScriptedDevice(int32_t kind, std::vector<std::string>* updates = nullptr)
        : BaseInputDevice(kind), m_updates(updates) {
        add_input(std::make_shared<DiscreteInput>(0));
        add_input(std::make_shared<AnalogInput>(8));
    }
    void update() override {
        if (m_updates)
            m_updates->push_back(std::to_string(kind()));
        // Each pair goes through change_value() separately, so a press and a release queued for
        // one update stay two changes and do not collapse into the final value.
        for (auto [id, value] : queued)
            change_value(id, value);
        // Without this the next update would apply the old values again.
        queued.clear();
    }
    std::vector<std::pair<int32_t, int32_t>> queued;

private:
    std::vector<std::string>* m_updates;
};

TEST(InputSystemTest, ListenersHearExactlyTheKeysTheySubscribedTo) {
    InputSystem system;
    auto device = std::make_shared<ScriptedDevice>(dk_win_mouse);
    system.add_device(device);
    auto context = system.create_context();
    auto presses = std::make_shared<RecordingInputListener>();
    auto everything = std::make_shared<RecordingInputListener>();
    context->subscribe({dk_win_mouse, et_pressed, 0}, presses);
    context->subscribe({dk_win_mouse, et_pressed, 0}, presses);
    for (int32_t type : {et_changed, et_pressed, et_released})
        context->subscribe({dk_win_mouse, type, 0}, everything);
    context->subscribe({dk_win_mouse, et_changed, 8}, everything);
    context->subscribe({dk_win_keyboard, et_pressed, 0}, everything);  // another device kind

    // Traced: button 0 going to 1 gives a change and a press, axis 8 going to 320 gives a change,
    // the second 320 equals the stored value and gives nothing, and button 0 going back to 0 gives
    // a change and a release.
    device->queued = {{0, 1}, {8, 320}, {8, 320}, {0, 0}};
    system.update();
    EXPECT_EQ(presses->take(), (Heard{"7/1/0=1", "7/1/0=1"})) << "subscribed twice, heard twice";
    EXPECT_EQ(everything->take(), (Heard{"7/0/0=1", "7/1/0=1", "7/0/8=320", "7/0/0=0", "7/2/0=0"}))
        << "change before press or release; an axis only changes; an unchanged value says nothing";
}

TEST(InputSystemTest, CharactersGoToTheListenersOfTheirDeviceKind) {
    InputContext context;
    auto typed = std::make_shared<RecordingInputListener>();
    auto other = std::make_shared<RecordingInputListener>();
    context.subscribe_characters(dk_win_keyboard, typed);
    context.subscribe_characters(dk_dx_keyboard, other);
    context.dispatch_character(dk_win_keyboard, 'a');
    context.dispatch_character(dk_win_mouse, 'b');
    EXPECT_EQ(typed->take(), (Heard{"char 97"}));
    EXPECT_TRUE(other->heard.empty());
}

TEST(InputSystemTest, WithoutAContextDevicesUpdateButNobodyHears) {
    InputSystem system;
    auto device = std::make_shared<ScriptedDevice>(dk_win_mouse);
    system.add_device(device);
    device->queued = {{0, 1}};
    system.update();
    EXPECT_EQ(device->value(0), 1);

    auto first = system.create_context();
    auto listener = std::make_shared<RecordingInputListener>();
    first->subscribe({dk_win_mouse, et_released, 0}, listener);
    system.create_context();
    EXPECT_EQ(system.handler()->current(), first) << "the first context stays the current one";
    // The release is heard only because the earlier update stored the press although no context
    // existed: the value goes from 1 to 0. Had that 1 been dropped, 0 would be no change and no
    // event.
    device->queued = {{0, 0}};
    system.update();
    EXPECT_EQ(listener->take(), (Heard{"7/2/0=0"}));
}

TEST(InputSystemTest, DevicesUpdateInTheOrderTheyWereAdded) {
    InputSystem system;
    std::vector<std::string> updates;
    for (int32_t kind : {dk_dx_keyboard, dk_win_mouse, dk_win_keyboard})
        system.add_device(std::make_shared<ScriptedDevice>(kind, &updates));
    system.update();
    EXPECT_EQ(updates, (std::vector<std::string>{"4", "7", "6"}));
}

// A listener that subscribes another while an event is being delivered must not break the
// delivery; the newcomer hears the next event.
TEST(InputSystemTest, SubscribingFromAListenerIsSafe) {
    struct Subscriber : RecordingInputListener {
        void on_input_event(const InputEvent& event) override {
            RecordingInputListener::on_input_event(event);
            // Sixteen additions during one delivery make it likely that a vector-like listener
            // list would have to reallocate while it is being walked.
            for (int i = 0; i < 16; ++i)
                context->subscribe(event.key, late);
        }
        InputContext* context = nullptr;
        std::shared_ptr<RecordingInputListener> late = std::make_shared<RecordingInputListener>();
    };
    InputContext context;
    auto subscriber = std::make_shared<Subscriber>();
    subscriber->context = &context;
    const InputEventKey key{dk_dx_keyboard, et_pressed, 1};
    context.subscribe(key, subscriber);
    context.dispatch_event({key, 1, 128});
    EXPECT_TRUE(subscriber->late->heard.empty());
    // This delivery adds another sixteen subscriptions, so 32 exist afterwards, but only the
    // sixteen made during the first event may hear this one.
    context.dispatch_event({key, 1, 128});
    EXPECT_EQ(subscriber->late->heard.size(), 16u);
}

}  // namespace
}  // namespace orv::input_system
