/*
 * Answers a creation request with an empty pointer, whatever the id, and records no failure.
 */
#include "orv/resource_manager/DummyResourceContext.h"

namespace orv::resource_manager {

DummyResourceContext::~DummyResourceContext() = default;

std::shared_ptr<BaseResource> DummyResourceContext::on_create_resource(const ResourceID& id) {
    return nullptr;
}

}  // namespace orv::resource_manager
