// The DNA boards' three beeps: a click on a free position, a click on a bead and a vanishing
// chain, each a short tone of its own pitch so a player hears which happened.
#include <string>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/SoundWriter.h"

namespace orv::demo_data {

void add_dna_sounds(DataSet& data) {
    constexpr int k_rate = 22050;
    auto add = [&data](const std::string& name, std::string bytes) {
        data.add_archive_file("sounds", "sounds/" + name, std::move(bytes));
    };
    add("beep_0.wav", wave_file(tone(520.0, 0.08, k_rate, 1, 0.35), 1, k_rate));
    add("beep_1.wav", wave_file(tone(780.0, 0.08, k_rate, 1, 0.35), 1, k_rate));
    add("beep_2.ogg", ogg_vorbis_file(tone(1040.0, 0.25, k_rate, 1, 0.35), 1, k_rate));
}

}  // namespace orv::demo_data
