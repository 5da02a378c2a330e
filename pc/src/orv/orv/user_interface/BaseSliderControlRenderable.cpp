/*
 * Makes `on_clone` raise for slider renderables that do not override it, so cloning a control that
 * holds one raises too.
 */
#include "orv/user_interface/BaseSliderControlRenderable.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(BaseSliderControlRenderable)

std::shared_ptr<render_system::BaseRenderable> BaseSliderControlRenderable::on_clone() {
    throw_unreachable("BaseSliderControlRenderable", 31, "BaseSliderControlRenderable::on_clone");
}

}  // namespace orv::user_interface
