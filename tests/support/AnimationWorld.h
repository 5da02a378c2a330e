#pragma once
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationResourceContext.h"
#include "orv/base_game/GameResources.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/resource_manager/GameResourceStreamManager.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/resource_manager/ResourcePathManager.h"
#include "orv/sound_system/BaseSound2D.h"
#include "orv/sound_system/BaseSoundDevice.h"
#include "orv/sound_system/SoundResourceContext.h"

#include "support/TempFiles.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orv::test {

// A 2D sound that notes the name it was loaded under each time it starts.
class NotingSound : public sound_system::BaseSound2D {
public:
    NotingSound(sound_system::BaseSoundDevice* device, std::vector<std::string>* plays)
        : BaseSound2D(device), m_plays(plays) {}
    void stop() override {}
    void pause() override {}
    void update_stream() override {}
    void set_volume(float volume) override { m_volume = volume; }
    float volume() override { return m_volume; }
    float length() override { return 0.1f; }
    void set_pan(float) override {}
    float pan() override { return 0.0f; }

protected:
    void on_load(std::shared_ptr<std::istream>, bool) override {}
    void on_play() override { m_plays->push_back(resource_id().name()); }

private:
    std::vector<std::string>* m_plays;
    float m_volume = 1.0f;
};

class NotingSoundDevice : public sound_system::BaseSoundDevice {
public:
    NotingSoundDevice() : BaseSoundDevice(false) {}
    void init() override {}
    std::shared_ptr<sound_system::BaseSound2D> create_sound_2d() override {
        return std::make_shared<NotingSound>(this, &plays);
    }
    std::shared_ptr<sound_system::BaseSound3D> create_sound_3d_at(const mathematics::Vector3<float>&) override {
        return nullptr;
    }
    std::shared_ptr<sound_system::BaseSound3D> create_sound_3d() override { return nullptr; }

    std::vector<std::string> plays;  // names, in the order they started
};

// Animations and short sounds as the application sets them up, over the loose folders
// "animations/" and "sounds/" of the running test, with a sound device at index 0 that notes what
// plays. The destructor clears the global manager.
class AnimationWorld {
public:
    AnimationWorld() : folder(temp_folder()) {
        animations = folder + "animations/";
        sounds = folder + "sounds/";
        std::filesystem::create_directories(animations);
        std::filesystem::create_directories(sounds);
        file_system::file_system_manager().register_file_system(L"file",
                                                                std::make_shared<file_system_pc::PCFileSystem>());
        m_paths.set_root(base_game::rt_layered_animation_id(), url(animations));
        m_paths.set_root(sound_system::rt_sound_2d(), url(sounds));
        auto streams = std::make_shared<resource_manager::GameResourceStreamManager>(&m_paths);
        auto manager = std::make_shared<resource_manager::ResourceContextManager>(streams);
        manager->register_context(base_game::rt_layered_animation_id(),
                                  std::make_shared<base_game::AnimationResourceContext>(streams));
        manager->register_context(sound_system::rt_sound_2d(),
                                  std::make_shared<sound_system::SoundResourceContext>(streams));
        resource_manager::set_resource_context_manager(manager);
    }
    ~AnimationWorld() { resource_manager::set_resource_context_manager(nullptr); }
    AnimationWorld(const AnimationWorld&) = delete;
    AnimationWorld& operator=(const AnimationWorld&) = delete;

    static std::wstring url(const std::string& path) { return L"file://" + std::wstring(path.begin(), path.end()); }

    // A sound file whose bytes the noting device never reads.
    void add_sound(const std::string& name) { write_file(sounds + name, "sound"); }
    void add_animation(const std::string& name, const std::string& bytes) { write_file(animations + name, bytes); }

    NotingSoundDevice device;  // the first device of the test process: index 0
    std::string folder;
    std::string animations;
    std::string sounds;

private:
    resource_manager::ResourcePathManager m_paths;
};

// The binary file of `animation`, as the engine saves it.
inline std::string binary_file(const base_game::Animation& animation) {
    std::ostringstream out;
    animation.save(out);
    return out.str();
}

}  // namespace orv::test
