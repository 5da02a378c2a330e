#pragma once
#include <mutex>

namespace orv::sound_system_dx8_pc {

// Serialises every Ogg Vorbis decoder call of the process: the music thread decodes streamed
// music while the main and loader threads load other sounds.
extern std::mutex decoder_mutex;

}  // namespace orv::sound_system_dx8_pc
