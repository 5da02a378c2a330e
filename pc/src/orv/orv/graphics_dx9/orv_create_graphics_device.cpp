/*
 * Creates the plug-in's graphics device for the program that loads it.
 */
#include "orv/graphics_d3d/PluginEntry.h"
#include "orv/graphics_dx9/GraphicsDevice.h"

namespace {
// Priority 200 constructs this before the plug-in's static objects that have no priority.
__attribute__((init_priority(200))) orv::graphics_d3d::TypeIdRegistration<orv::graphics_dx9::Api> g_registration;
}  // namespace

// The plug-in's one export.
extern "C" __attribute__((visibility("default"))) orv::graphics::GraphicsDevice* orv_create_graphics_device(
    orv::graphics::GraphicsDeviceContext* context) {
    return orv::graphics_d3d::new_device<orv::graphics_dx9::GraphicsDevice>(context);
}
