#pragma once
#include "platform/direct3d9/Backend.h"
#include "platform/direct3d9/Recorder.h"

#include <vector>

namespace platform::direct3d9 {

// The adapters a new Direct3D object reports: the recorder's script for the recording backend,
// the SDL displays (modes in X8R8G8B8, smallest first) for OpenGL.
std::vector<ScriptedAdapter> query_adapters(Backend backend);

// The modes of one format, or of every format in listing order when format is D3DFMT_UNKNOWN.
std::vector<D3DDISPLAYMODE> adapter_modes(const ScriptedAdapter& adapter, D3DFORMAT format);

}  // namespace platform::direct3d9
