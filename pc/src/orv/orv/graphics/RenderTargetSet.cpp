/*
 * Defines the type id a render target set reports through its virtual type_id.
 */
#include "orv/graphics/RenderTargetSet.h"

namespace orv::graphics {

ORV_TYPE_ID_DEFINE(RenderTargetSet)

int32_t RenderTargetSet::type_id() const {
    return static_type_id();
}

}  // namespace orv::graphics
