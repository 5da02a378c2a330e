#pragma once
#include "orv/graphics_dx9/GraphicsDevice.h"

#include "support/RecordingDeviceFixture.h"

namespace dx9_test {

using platform::direct3d9::recorder;

// The Direct3D 9 device of the plug-in, compiled into this test, on the recording backend.
using RecordingDeviceTest = orv::test::RecordingDeviceFixture<orv::graphics_dx9::GraphicsDevice>;

}  // namespace dx9_test
