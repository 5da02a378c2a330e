/*
 * Refuses copying: `on_clone` throws instead of returning, so a derived renderable that does not
 * override it cannot be cloned.
 */
#include "orv/user_interface/BaseCheckBoxControlRenderable.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(BaseCheckBoxControlRenderable)

std::shared_ptr<render_system::BaseRenderable> BaseCheckBoxControlRenderable::on_clone() {
    throw_unreachable("BaseCheckBoxControlRenderable", 33, "BaseCheckBoxControlRenderable::on_clone");
}

}  // namespace orv::user_interface
