#pragma once
#include "orv/user_interface/BaseButtonControl.h"

#include <vector>

namespace orv::user_interface {

// A button that plays time-keyed tracks of its size, colour and additive colour, and calls
// timed callbacks, from its frame update. Playback starts with `reset_animation` and stops once
// `m_time` reaches `m_end_time`. A clone is a plain `BaseButtonControl` without tracks.
class AnimatedControl : public BaseButtonControl {
    ORV_TYPE_ID_DECLARE()

public:
    // How a key is approached from the key before it (the later key's kind decides).
    enum Interpolation : int32_t {
        ik_step = 0,      // the earlier value until the later key's time
        ik_linear = 1,    // also every unknown kind
        ik_smooth = 2,    // slow at both ends
        ik_steep = 3,     // fast at both ends, flat around the middle
        ik_ease_in = 4,   // slow start
        ik_ease_out = 5,  // slow end
    };

    struct SizeKey {
        float time = 0;  // seconds
        float width = 0;
        float height = 0;
        int32_t interpolation = ik_step;
    };
    struct ColourKey {
        float time = 0;  // seconds
        Colour colour;
        int32_t interpolation = ik_step;
    };
    struct CallbackKey {
        Callback callback;
        bool fired = false;
        float time = 0;  // seconds
    };

    AnimatedControl(UserInterfaceContext* context, std::string name);

    int32_t type_id() const override { return static_type_id(); }
    void on_update(float dt) override;

    // Empties the tracks, rewinds, starts playing, and seeds each track at time 0 (step) with the
    // current size and the current combined colours.
    void reset_animation();
    // Keeps `track` (`m_colour_keys` or `m_additive_keys`) sorted by time; a key at an existing
    // time replaces that key. Does not raise `m_end_time`.
    void add_colour_key(std::vector<ColourKey>& track, const Colour& colour, float time,
                        int32_t interpolation);
    // Raises `m_end_time` to `time` when later.
    void add_callback_key(Callback callback, float time);

    // The factor for the fraction `s` of the way between two keys.
    static float interpolation_factor(int32_t interpolation, float s);
    // The track's value at time `t`; (0, 0, 0, 0) for an empty track.
    static Colour evaluate(const std::vector<ColourKey>& track, float t);

    std::vector<SizeKey> m_size_keys;
    std::vector<ColourKey> m_colour_keys;
    std::vector<ColourKey> m_additive_keys;
    std::vector<CallbackKey> m_callback_keys;  // in insertion order
    float m_time = 0;                          // seconds of playback
    float m_end_time = 0;                      // seconds; playback stops here
    bool m_stopped = true;

private:
    void add_size_key(float width, float height, float time);
};

}  // namespace orv::user_interface
