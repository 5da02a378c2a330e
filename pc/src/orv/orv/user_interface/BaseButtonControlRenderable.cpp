/*
 * Supplies the empty click hook that derived renderables may override.
 */
#include "orv/user_interface/BaseButtonControlRenderable.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(BaseButtonControlRenderable)

void BaseButtonControlRenderable::on_click() {}

}  // namespace orv::user_interface
