// The sounds the program needs, synthesised: the button click every menu plays, the menu
// music (streamed and looped), the music of each place a cutscene shows, the win fanfare, a mono
// ambient loop for positioned sources, and the PCM WAVE effect a level plays when a ticket is
// marked. They go into the archive "sounds" under the entry folder "sounds/", where the path table
// roots the four sound types ("zip://sounds").
//
// Everything is computed from fixed numbers and a fixed noise seed, and vorbisenc gives the same
// bytes for the same samples and settings, so every run writes the same files.
#include <algorithm>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/SoundWriter.h"

namespace orv::demo_data {

namespace {

constexpr const char* k_archive = "sounds";
constexpr int k_rate = 22050;  // plenty for placeholder sounds, and quick to encode

// One channel of samples in -1..1, as the sounds are mixed before they are stored.
using Track = std::vector<double>;

Track silence(double seconds) {
    return Track(static_cast<std::size_t>(std::lround(seconds * k_rate)), 0.0);
}

double time_of(std::size_t frame) {
    return static_cast<double>(frame) / k_rate;
}

// Adds a sine note from `start` for `duration` seconds with a short rise, a plateau and a fall to
// silence, so neighbouring notes and the loop's seam never click.
void add_note(Track& track, double frequency, double start, double duration, double amplitude,
              double fade = 0.05) {
    const auto first = static_cast<std::size_t>(std::lround(start * k_rate));
    const auto count = static_cast<std::size_t>(std::lround(duration * k_rate));
    for (std::size_t i = 0; i < count && first + i < track.size(); ++i) {
        const double t = time_of(i);
        const double envelope = std::min({1.0, t / fade, (duration - t) / fade});
        track[first + i] += amplitude * envelope * std::sin(2.0 * std::numbers::pi * frequency * t);
    }
}

// Adds a struck note: an instant attack and an exponential decay with `half_life` seconds.
void add_strike(Track& track, double frequency, double start, double half_life, double amplitude) {
    const auto first = static_cast<std::size_t>(std::lround(start * k_rate));
    for (std::size_t i = 0; first + i < track.size(); ++i) {
        const double t = time_of(i);
        track[first + i] +=
            amplitude * std::exp2(-t / half_life) * std::sin(2.0 * std::numbers::pi * frequency * t);
    }
}

double midi_frequency(int note) {
    return 440.0 * std::exp2((note - 69) / 12.0);
}

std::vector<int16_t> to_samples(const Track& track) {
    std::vector<int16_t> samples(track.size());
    for (std::size_t i = 0; i < track.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(track[i], -1.0, 1.0) * 32767.0));
    return samples;
}

// Two channels from one, the right a little softer, so the music is plainly stereo.
std::vector<int16_t> to_stereo_samples(const Track& track) {
    std::vector<int16_t> samples(track.size() * 2);
    for (std::size_t i = 0; i < track.size(); ++i) {
        const double value = std::clamp(track[i], -1.0, 1.0) * 32767.0;
        samples[2 * i] = static_cast<int16_t>(std::lround(value));
        samples[2 * i + 1] = static_cast<int16_t>(std::lround(value * 0.85));
    }
    return samples;
}

// A short wooden click: a bright struck tone over a burst of noise, gone in 60 ms.
std::string button_click() {
    Track track = silence(0.06);
    add_strike(track, 1760.0, 0.0, 0.006, 0.45);
    add_strike(track, 880.0, 0.0, 0.01, 0.25);
    const std::vector<int16_t> burst = noise(0.06, k_rate, 1, 0.3, 0x0B0770u);
    for (std::size_t i = 0; i < track.size(); ++i)
        track[i] += burst[i] / 32767.0 * std::exp2(-time_of(i) / 0.004);
    return ogg_vorbis_file(to_samples(track), 1, k_rate);
}

// Eight seconds of four slow chords (C, A minor, F, G), a bass note under each and a plucked
// melody note on every beat. Every note ends inside the loop, so the splice back to the start is
// as quiet as the start itself.
std::string menu_theme() {
    constexpr double k_chord_length = 2.0;
    const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const std::vector<int> melody = {72, 76, 79, 76, 72, 76, 81, 76, 77, 72, 69, 72, 74, 79, 83, 79};
    Track track = silence(k_chord_length * static_cast<double>(chords.size()));
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double start = k_chord_length * static_cast<double>(c);
        for (const int note : chords[c])
            add_note(track, midi_frequency(note), start, k_chord_length, 0.12, 0.15);
        add_note(track, midi_frequency(chords[c][0] - 12), start, k_chord_length, 0.18, 0.15);
    }
    for (std::size_t beat = 0; beat < melody.size(); ++beat)
        add_note(track, midi_frequency(melody[beat]), 0.5 * static_cast<double>(beat), 0.45, 0.1, 0.02);
    return ogg_vorbis_file(to_stereo_samples(track), 2, k_rate);
}

// A three-second fanfare for a won level or chapter: a rising C major arpeggio struck over a held
// chord. It plays once, so it simply dies away.
std::string win_theme() {
    Track track = silence(3.0);
    const std::vector<int> rise = {60, 64, 67, 72};
    for (std::size_t n = 0; n < rise.size(); ++n)
        add_strike(track, midi_frequency(rise[n]), 0.18 * static_cast<double>(n), 0.25, 0.22);
    for (const int note : {60, 64, 67, 72, 76})
        add_note(track, midi_frequency(note), 0.72, 2.2, 0.08, 0.3);
    return ogg_vorbis_file(to_stereo_samples(track), 2, k_rate);
}

// Six seconds under the intro: a low drone with a slow three-note motif above it, played once,
// so it fades away at its end.
std::string intro_music() {
    Track track = silence(6.0);
    add_note(track, midi_frequency(45), 0.0, 6.0, 0.15, 1.5);
    add_note(track, midi_frequency(52), 0.0, 6.0, 0.1, 1.5);
    const std::vector<int> motif = {69, 72, 76, 74, 72, 69};
    for (std::size_t n = 0; n < motif.size(); ++n)
        add_note(track, midi_frequency(motif[n]), 0.9 * static_cast<double>(n), 0.85, 0.1, 0.2);
    return ogg_vorbis_file(to_stereo_samples(track), 2, k_rate);
}

// Four seconds of soft wind: noise through a one-pole low-pass filter, swelling and ebbing once
// per loop. Mono, as positioned sounds must be.
std::string ambient_wind() {
    const std::vector<int16_t> source = noise(4.0, k_rate, 1, 1.0, 0x57A7E5u);
    Track track(source.size());
    double filtered = 0.0;
    // Two passes: the second starts from the filter state at the loop's end, so the seam is smooth.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < source.size(); ++i) {
            filtered += 0.04 * (source[i] / 32767.0 - filtered);
            const double swell = 0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * time_of(i) / 4.0);
            track[i] = 1.5 * filtered * swell;
        }
    return ogg_vorbis_file(to_samples(track), 1, k_rate);
}

// The music of a place a cutscene or a level is set in: chords under a melody of one note per
// beat, and a noise bed (an engine, wind, waves, rain) swelling `swells` times a loop. Each place
// has its own key, pace and colour, so a listener can tell where the story is.
struct LocationMusic {
    const char* name;
    std::vector<std::vector<int>> chords;  // MIDI notes; the chords share the loop evenly
    std::vector<int> melody;               // MIDI notes, one per beat; 0 rests
    double beat;                           // seconds
    bool staccato;                         // short, sharply started notes, else held ones
    double noise;                          // the noise bed's amplitude; 0 for none
    double brightness;                     // the noise filter's coefficient: higher lets more hiss through
    int swells;                            // per loop; 0 keeps the bed steady
    uint32_t seed;
};

// clang-format off
const LocationMusic k_location_musics[] = {
    {"airfield_0.ogg", {{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}},
     {74, 78, 81, 78, 74, 0, 71, 74, 79, 0, 78, 76, 73, 76, 81, 0}, 0.4, false, 0.22, 0.01, 1, 0xA1F1E1Du},
    {"train_station_0.ogg", {{53, 57, 60}, {58, 62, 65}, {60, 64, 67}},
     {65, 0, 69, 0, 72, 69, 65, 0, 70, 0, 74, 70, 67, 0, 72, 0, 76, 72, 65, 0, 69, 72, 77, 0}, 0.3, true, 0.18, 0.2,
     8, 0x7A1Au},
    {"terminal_0.ogg", {{55, 59, 62}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}},
     {67, 71, 74, 79, 74, 71, 67, 71, 64, 67, 71, 76, 71, 67, 64, 67,
      60, 64, 67, 72, 67, 64, 60, 64, 62, 66, 69, 74, 69, 66, 62, 66}, 0.25, true, 0.0, 0.0, 0, 1u},
    {"room_0.ogg", {{57, 60, 64}, {53, 57, 60}}, {69, 72, 76, 74, 72, 0, 65, 69}, 0.75, false, 0.0, 0.0, 0, 1u},
    {"colombia_0.ogg", {{52, 55, 59}, {48, 52, 55}, {50, 54, 57}, {47, 50, 54}},
     {76, 79, 83, 79, 76, 0, 83, 88, 72, 76, 79, 76, 72, 0, 79, 84,
      74, 78, 81, 78, 74, 0, 81, 86, 71, 75, 78, 75, 71, 0, 78, 83}, 0.2, true, 0.0, 0.0, 0, 1u},
    {"castle_night_0.ogg", {{38, 41, 45}, {34, 38, 41}, {36, 40, 43}}, {62, 0, 65, 64, 0, 57}, 1.0, false, 0.15, 0.03,
     1, 0xCA57u},
    {"sea_0.ogg", {{48, 52, 55}, {53, 57, 60}, {55, 59, 62}}, {72, 76, 79, 0, 77, 72, 69, 0, 74, 79, 83, 0}, 0.6, false,
     0.35, 0.05, 3, 0x5EA0u},
    {"sea_1.ogg", {{46, 50, 53}, {51, 55, 58}, {53, 57, 60}, {46, 50, 53}},
     {70, 74, 77, 74, 75, 79, 82, 0, 77, 81, 84, 81, 70, 0, 74, 0}, 0.45, true, 0.3, 0.08, 2, 0x5EA1u},
    {"rain_0.ogg", {{55, 58, 62}, {51, 55, 58}}, {67, 70, 74, 0, 72, 70, 67, 0}, 0.8, false, 0.3, 0.5, 0, 0x4A1Du},
    {"street_0.ogg", {{55, 59, 62}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
     {67, 71, 74, 71, 72, 69, 0, 69, 65, 69, 72, 0, 71, 67, 74, 0}, 0.35, true, 0.1, 0.15, 1, 0x57EEu},
    // The cutscenes' own lines, played over the music of the place: a soft pulse, and a bell.
    {"cutscene_0.ogg", {{36, 43}}, {48, 0, 48, 0, 48, 0, 51, 0}, 0.5, true, 0.0, 0.0, 0, 1u},
    {"cutscene_1.ogg", {{60, 67}}, {84, 0, 0, 79, 0, 0, 81, 0}, 0.5, true, 0.0, 0.0, 0, 1u},
    // The levels' own places.
    {"underwater_0.ogg", {{41, 44, 48}, {37, 41, 44}}, {65, 0, 68, 0, 72, 0, 70, 0}, 0.8, false, 0.3, 0.02, 2,
     0xB0BBu},
    {"yacht_0.ogg", {{57, 61, 64}, {62, 66, 69}, {64, 68, 71}, {57, 61, 64}},
     {69, 73, 76, 73, 74, 78, 81, 78, 76, 80, 83, 80, 81, 76, 73, 0}, 0.35, true, 0.15, 0.06, 2, 0x7AC7u},
    {"london_0.ogg", {{48, 51, 55}, {44, 48, 51}, {46, 50, 53}}, {72, 75, 79, 0, 80, 79, 75, 0, 74, 77, 82, 0}, 0.55,
     false, 0.0, 0.0, 0, 1u},
    {"forest_0.ogg", {{52, 55, 59}, {50, 54, 57}}, {64, 67, 71, 74, 73, 71, 66, 69}, 0.7, false, 0.12, 0.03, 1,
     0xF0E5u},
    {"garage_0.ogg", {{47, 50, 54}, {43, 47, 50}, {45, 49, 52}},
     {71, 0, 74, 71, 78, 0, 74, 0, 67, 0, 71, 67, 74, 0, 71, 0, 69, 0, 73, 69, 76, 0, 73, 0}, 0.3, true, 0.1, 0.3,
     6, 0x6A4Au},
    {"paintings_0.ogg", {{51, 55, 58}, {56, 60, 63}, {58, 62, 65}}, {75, 79, 82, 0, 80, 84, 87, 0, 82, 79, 77, 0},
     0.7, false, 0.0, 0.0, 0, 1u},
    {"coast_0.ogg", {{55, 59, 62}, {60, 64, 67}}, {74, 79, 83, 0, 79, 76, 72, 0}, 0.8, false, 0.3, 0.06, 2, 0xC0A5u},
    {"malta_0.ogg", {{50, 53, 57}, {51, 55, 58}, {50, 53, 57}, {48, 51, 55}},
     {74, 75, 77, 75, 74, 0, 72, 74, 75, 77, 79, 77, 75, 0, 74, 0}, 0.35, true, 0.0, 0.0, 0, 1u},
};
// clang-format on

std::string location_music(const LocationMusic& music) {
    const double seconds = music.beat * static_cast<double>(music.melody.size());
    Track track = silence(seconds);
    const double chord_length = seconds / static_cast<double>(music.chords.size());
    for (std::size_t c = 0; c < music.chords.size(); ++c) {
        const double start = chord_length * static_cast<double>(c);
        for (const int note : music.chords[c])
            add_note(track, midi_frequency(note), start, chord_length, 0.1, 0.15);
        add_note(track, midi_frequency(music.chords[c][0] - 12), start, chord_length, 0.16, 0.15);
    }
    for (std::size_t beat = 0; beat < music.melody.size(); ++beat) {
        if (music.melody[beat] == 0)
            continue;
        const double start = music.beat * static_cast<double>(beat);
        if (music.staccato)
            add_note(track, midi_frequency(music.melody[beat]), start, music.beat * 0.9, 0.12, 0.01);
        else
            add_note(track, midi_frequency(music.melody[beat]), start, music.beat * 0.95, 0.1, 0.04);
    }
    if (music.noise > 0.0) {
        const std::vector<int16_t> source = noise(seconds, k_rate, 1, 1.0, music.seed);
        double filtered = 0.0;
        // Two passes: the second starts from the filter state at the loop's end, so the seam is smooth.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < source.size(); ++i) {
                filtered += music.brightness * (source[i] / 32767.0 - filtered);
                if (pass == 0)
                    continue;
                const double swell =
                    music.swells == 0
                        ? 1.0
                        : 0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * music.swells * time_of(i) / seconds);
                // Quiet filters pass little: scale the bed back up to the amplitude asked for.
                track[i] += music.noise * filtered * swell / std::sqrt(music.brightness);
            }
    }
    return ogg_vorbis_file(to_stereo_samples(track), 2, k_rate);
}

// A quarter-second two-note chime, stored as 16-bit PCM WAVE.
std::string ticket_mark() {
    Track track = silence(0.25);
    add_strike(track, 1318.5, 0.0, 0.03, 0.35);
    add_strike(track, 1975.5, 0.08, 0.04, 0.3);
    return wave_file(to_samples(track), 1, k_rate);
}

struct DemoSound {
    const char* name;
    std::string (*make)();
};

const DemoSound k_sounds[] = {
    {"button_0.ogg", button_click},   {"menu_theme.ogg", menu_theme},
    {"win_theme.ogg", win_theme},     {"ambient_wind_0.ogg", ambient_wind},
    {"ticket_mark.wav", ticket_mark}, {"intro_1_1_pre.ogg", intro_music},
};

}  // namespace

void add_sounds(DataSet& data) {
    for (const DemoSound& sound : k_sounds)
        data.add_archive_file(k_archive, std::string("sounds/") + sound.name, sound.make());
    for (const LocationMusic& music : k_location_musics)
        data.add_archive_file(k_archive, std::string("sounds/") + music.name, location_music(music));
}

}  // namespace orv::demo_data
