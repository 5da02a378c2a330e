#include "orv/base_game/ProfilesResourceContext.h"

#include "orv/base_game/GameResources.h"
#include "orv/base_game/Profile.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/low_level_logic/Exception.h"

namespace orv::base_game {

using resource_manager::BaseResource;
using resource_manager::ResourceID;

namespace {

std::shared_ptr<ProfilesManager> provided_profiles_manager() {
    const std::shared_ptr<ProfilesManagerProvider> provider = profiles_manager_provider();
    if (!provider)
        ORV_UNREACHABLE("no profiles manager provider is set");
    return provider->profiles_manager();
}

}  // namespace

std::shared_ptr<BaseResource> ProfilesResourceContext::on_create_resource(const ResourceID& id) {
    const std::shared_ptr<std::istream> stream = stream_manager()->open_input_stream(id);
    if (!stream)
        return nullptr;
    std::shared_ptr<BaseResource> resource;
    if (id.type() == rt_profile_id())
        resource = provided_profiles_manager()->create_current_profile();
    else if (id.type() == rt_profiles_manager_id())
        resource = provided_profiles_manager();
    else
        throw_unreachable("ProfilesResourceContext", 45, "ProfilesResourceContext::on_create_resource");
    if (!resource)
        return nullptr;
    resource->set_id(id);
    load_from_stream(*resource, *stream);
    return resource;
}

bool ProfilesResourceContext::save_resource(const std::shared_ptr<BaseResource>& resource) {
    if (!resource)
        return false;
    const ResourceID& id = resource->resource_id();
    cache_entry(id, resource);
    const ResourceID temporary(id.type(),
                               id.type() == rt_profile_id() ? k_temporary_profile_name : k_temporary_profiles_manager_name,
                               id.device_index());
    const auto out = file_system::file_system_manager().open_replacing_output_stream(
        stream_manager()->resource_url(id), stream_manager()->resource_url(temporary));
    if (!out)
        return false;
    // An exception here leaves through the stream's destructor, which throws the content away.
    resource->save(*out);
    resource->set_stream_size(resource_manager::stream_size(*out));
    return out->commit();
}

}  // namespace orv::base_game
