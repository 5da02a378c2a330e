#pragma once
#include <istream>

namespace orv::sound_system_dx8_pc {

enum class SoundFormat { unknown, ogg_vorbis, wave };

// Recognises a sound by its content. For Ogg Vorbis the read position is left at 0, otherwise
// just after the bytes examined. Runs without the decoder mutex: it decodes no shared state.
SoundFormat probe_sound_format(std::istream& stream);

}  // namespace orv::sound_system_dx8_pc
