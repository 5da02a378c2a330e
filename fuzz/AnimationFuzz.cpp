// Loads a binary animation file from the fuzzer's bytes, as the animation context does, and runs
// the time arithmetic and track lookups of a loaded animation. A load either succeeds or throws
// orv::Exception (a forest that cannot be played) or a std::exception (the archive library's
// errors); a crash, hang, sanitizer report, huge allocation, leak or any other exception is a
// finding.
//
// The archive library (1.74) leaks what it had allocated for a pointer whose load failed part
// way. An input is therefore read once with leak checking paused to learn how it ends; when the
// library failed, that leak is the library's and nothing more is done. Otherwise the input is read
// again with leak checking on, so a leak of the engine's own code (a refused forest) is reported.
#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/DummyResourceContext.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/sound_system/SoundResourceContext.h"

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using namespace orv;

// Cue sounds resolve to nothing: the effect player then does nothing.
class NoStreams : public resource_manager::BaseResourceStreamManager {
public:
    std::shared_ptr<std::istream> open_input_stream(const resource_manager::ResourceID&) override { return nullptr; }
    std::shared_ptr<std::ostream> open_output_stream(const resource_manager::ResourceID&) override { return nullptr; }
    std::shared_ptr<std::wistream> open_wide_input_stream(const resource_manager::ResourceID&) override {
        return nullptr;
    }
    std::shared_ptr<std::wostream> open_wide_output_stream(const resource_manager::ResourceID&) override {
        return nullptr;
    }
    file_system::Url resource_url(const resource_manager::ResourceID&) override {
        return file_system::Url(L"memory://");
    }
    file_system::Url type_root_url(const low_level_logic::NamedId&) override { return file_system::Url(L"memory://"); }
    bool last_write_time(const resource_manager::ResourceID&, int64_t&) override { return false; }
};

enum class Outcome { loaded, refused, archive_error };

Outcome load(const std::string& file) {
    base_game::Animation animation;
    animation.set_id(resource_manager::ResourceID(base_game::rt_layered_animation_id(), "fuzz", 0));
    std::istringstream in(file);
    try {
        animation.load(in);
    } catch (const std::bad_alloc&) {
        __builtin_trap();  // a damaged count or length must not size an allocation
    } catch (const std::length_error&) {
        __builtin_trap();
    } catch (const orv::Exception&) {
        return Outcome::refused;
    } catch (const std::exception&) {
        return Outcome::archive_error;
    }
    // What the instances and the layered controls do with a loaded animation.
    animation.length();
    for (const auto& [time, name] : animation.m_markers)
        animation.marker_time(name);
    for (float time = -1.0f; time < 4.0f; time += 0.5f)
        animation.track_time(time);
    for (const auto& track : animation.m_tracks) {
        track->life_time();
        for (const auto& [child, offset] : track->children())
            animation.find_track(child->full_name());
    }
    return Outcome::loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool world = [] {
        auto streams = std::make_shared<NoStreams>();
        auto manager = std::make_shared<resource_manager::ResourceContextManager>(streams);
        manager->register_context(sound_system::rt_sound_2d(),
                                  std::make_shared<resource_manager::DummyResourceContext>(streams));
        resource_manager::set_resource_context_manager(manager);
        return true;
    }();
    (void)world;
    const std::string file(reinterpret_cast<const char*>(data), size);
    Outcome outcome;
    {
        __lsan::ScopedDisabler library_leaks;
        outcome = load(file);
    }
    if (outcome != Outcome::archive_error)
        load(file);
    return 0;
}
