#pragma once
// vorbisfile's own stdio callbacks are static objects that every includer would carry unused.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace orv::sound_system_dx8_pc {

// The decoder's I/O over a std::istream given as the data source. Shared by the format probe and
// the Ogg loader; used only by their sources.
ov_callbacks ogg_stream_callbacks();

}  // namespace orv::sound_system_dx8_pc
