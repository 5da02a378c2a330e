#pragma once
#include "orv/low_level_logic/NamedId.h"
#include "orv/resource_manager/BaseResourceContext.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orv::sound_system {

class BaseSound2D;
class BaseSound3D;

// The four sound resource types. The type alone decides 2D or 3D, streamed or whole; the file's
// content decides the decoder.
const low_level_logic::NamedId& rt_sound_2d();
const low_level_logic::NamedId& rt_streamed_sound_2d();
const low_level_logic::NamedId& rt_sound_3d();
const low_level_logic::NamedId& rt_streamed_sound_3d();

// Makes the sounds of the four types: opens the file, has the device of the id's index make a
// 2D or 3D sound, and loads it. Unlike other contexts it records no stream size, so sounds never
// move a loading progress bar.
class SoundResourceContext : public resource_manager::BaseResourceContext {
public:
    explicit SoundResourceContext(
        std::shared_ptr<resource_manager::BaseResourceStreamManager> stream_manager);
    ~SoundResourceContext() override;

    // Throws "Sound resource not found" when the file is missing; load failures pass through.
    std::shared_ptr<resource_manager::BaseResource> on_create_resource(
        const resource_manager::ResourceID& id) override;
};

// The sound named `name` through the global resource context manager, made on the device at
// `device_index` (0, the application's device, in every caller).
std::shared_ptr<BaseSound2D> get_sound_2d(const std::string& name, uint8_t device_index);
std::shared_ptr<BaseSound2D> get_streamed_sound_2d(const std::string& name, uint8_t device_index);
std::shared_ptr<BaseSound3D> get_sound_3d(const std::string& name, uint8_t device_index);

}  // namespace orv::sound_system
