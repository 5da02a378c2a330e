/*
 * Plugs fonts into the generic resource cache: the context supplies only the creation step, and
 * lookups by file name go through the global manager.
 */
#include "orv/render_system/TrueTypeFontResourceContext.h"

#include "orv/render_system/TrueTypeFont.h"
#include "orv/resource_manager/ResourceContextManager.h"

namespace orv::render_system {

TrueTypeFontResourceContext::~TrueTypeFontResourceContext() = default;

std::shared_ptr<resource_manager::BaseResource> TrueTypeFontResourceContext::on_create_resource(
    const resource_manager::ResourceID& id) {
    return create_from_stream<TrueTypeFont>(id);
}

std::shared_ptr<TrueTypeFont> get_true_type_font(const std::string& name) {
    // Same type, name and device 0 as the id the font builder sets, so both mean one resource.
    return resource_manager::resource_context_manager().get_resource_as<TrueTypeFont>(
        resource_manager::ResourceID(rt_true_type_font(), name, 0));
}

}  // namespace orv::render_system
