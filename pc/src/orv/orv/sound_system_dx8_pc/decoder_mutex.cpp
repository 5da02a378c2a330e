#include "orv/sound_system_dx8_pc/decoder_mutex.h"

namespace orv::sound_system_dx8_pc {

// Constant-initialised, so it exists before any static constructor could load a sound.
std::mutex decoder_mutex;

}  // namespace orv::sound_system_dx8_pc
