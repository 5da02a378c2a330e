/*
 * Turns a sound resource id into a loaded sound. The get functions build a ResourceID from a type,
 * a name and a device index and ask the global resource context manager for it. Making the sound
 * falls to on_create_resource, which opens the stream, looks up the device, chooses the 2D or 3D
 * branch by type, and gives the sound its id before loading it.
 */
#include "orv/sound_system/SoundResourceContext.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/sound_system/BaseSound3D.h"
#include "orv/sound_system/BaseSoundDevice.h"
#include "orv/sound_system/sound_device_list.h"

namespace orv::sound_system {

using resource_manager::BaseResource;
using resource_manager::ResourceID;

// The static is built on the first call, so the id is ready even for code that runs during static
// initialisation. Each later call returns the same object.
const low_level_logic::NamedId& rt_sound_2d() {
    static const low_level_logic::NamedId id("rt_sound_2d");
    return id;
}

const low_level_logic::NamedId& rt_streamed_sound_2d() {
    static const low_level_logic::NamedId id("rt_streamed_sound_2d");
    return id;
}

const low_level_logic::NamedId& rt_sound_3d() {
    static const low_level_logic::NamedId id("rt_sound_3d");
    return id;
}

const low_level_logic::NamedId& rt_streamed_sound_3d() {
    static const low_level_logic::NamedId id("rt_streamed_sound_3d");
    return id;
}

SoundResourceContext::SoundResourceContext(
    std::shared_ptr<resource_manager::BaseResourceStreamManager> stream_manager)
    : BaseResourceContext(std::move(stream_manager)) {}

SoundResourceContext::~SoundResourceContext() = default;

std::shared_ptr<BaseResource> SoundResourceContext::on_create_resource(const ResourceID& id) {
    std::shared_ptr<std::istream> stream = stream_manager()->open_input_stream(id);
    if (!stream)
        ORV_UNREACHABLE("Sound resource not found");
    // An index naming no device (none made, or already destroyed) fails here rather than later
    // through an empty pointer.
    BaseSoundDevice* device = sound_device(id.device_index());
    if (device == nullptr)
        ORV_UNREACHABLE("Sound resource not found: no sound device " + std::to_string(id.device_index()));

    const low_level_logic::NamedId& type = id.type();
    if (type == rt_sound_2d() || type == rt_streamed_sound_2d()) {
        std::shared_ptr<BaseSound2D> sound = device->create_sound_2d();
        sound->set_id(id);
        // The branch takes both 2D types, so the type is compared again for the streamed flag:
        // rt_sound_2d gives false, rt_streamed_sound_2d gives true. The stream is moved from here
        // and must not be used afterwards.
        sound->load(std::move(stream), type == rt_streamed_sound_2d());
        return sound;
    }
    if (type == rt_sound_3d() || type == rt_streamed_sound_3d()) {
        std::shared_ptr<BaseSound3D> sound = device->create_sound_3d();
        // A device without 3D answers with an empty pointer, so this test has to come before
        // set_id dereferences it.
        if (!sound)
            ORV_UNREACHABLE("Sound resource not found: 3D sound on a device without 3D");
        sound->set_id(id);
        sound->load(std::move(stream), type == rt_streamed_sound_3d());
        return sound;
    }
    // An id of none of the four types gives an empty pointer instead of an exception, although its
    // stream was opened above.
    return nullptr;
}

std::shared_ptr<BaseSound2D> get_sound_2d(const std::string& name, uint8_t device_index) {
    return resource_manager::resource_context_manager().get_resource_as<BaseSound2D>(
        ResourceID(rt_sound_2d(), name, device_index));
}

std::shared_ptr<BaseSound2D> get_streamed_sound_2d(const std::string& name, uint8_t device_index) {
    return resource_manager::resource_context_manager().get_resource_as<BaseSound2D>(
        ResourceID(rt_streamed_sound_2d(), name, device_index));
}

std::shared_ptr<BaseSound3D> get_sound_3d(const std::string& name, uint8_t device_index) {
    return resource_manager::resource_context_manager().get_resource_as<BaseSound3D>(
        ResourceID(rt_sound_3d(), name, device_index));
}

}  // namespace orv::sound_system
