#pragma once
#include <cstdint>

namespace orv::base_game {

// One entry of the music stack: some sounds played together at level x volume. The music
// thread calls `update` for every theme it holds, under the music manager's lock; so do push,
// pop and stop, which is what keeps the themes' sounds apart from the other threads.
class BaseMusicTheme {
public:
    virtual ~BaseMusicTheme() = default;

    virtual int32_t type_id() const = 0;
    // Sets each sound's volume to level x volume.
    virtual void apply_volume() = 0;
    // Services the sounds every tick (refills streamed ones); nothing in the base.
    virtual void update_sounds(float dt) {}
    // Plays each sound with the theme's loop flag.
    virtual void play() = 0;
    // Stops (and rewinds) each sound.
    virtual void stop() = 0;
    // Called when the theme becomes the top of the stack, after it is marked active.
    virtual void on_activate() {}
    // Called when the theme stops being the top, after it is marked inactive.
    virtual void on_deactivate() {}
    // Seconds; the music manager never asks.
    virtual float length() = 0;

    // Moves the fade one step of `dt` seconds toward full level (active) or silence (inactive),
    // at 1.0 per second, then services the sounds. A fade out that passes below 0 stops the sounds.
    void update(float dt);

    float volume() const { return m_volume; }
    void set_volume(float volume) { m_volume = volume; }
    float level() const { return m_level; }
    bool is_active() const { return m_active; }
    void set_active(bool active) { m_active = active; }

protected:
    float m_volume = 1.0f;  // 0..1, the music volume given by the manager
    float m_level = 0.0f;   // 0..1, the fade
    bool m_active = false;  // on top of the stack
};

}  // namespace orv::base_game
