/*
 * Gives the base slider its looks: the constructor attaches a new renderable, and value and input
 * handling stay with the base class.
 */
#include "orv/user_interface/SimpleSliderControl.h"

#include "orv/user_interface/SimpleSliderControlRenderable.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(SimpleSliderControl)

SimpleSliderControl::SimpleSliderControl(UserInterfaceContext* context) : BaseSliderControl("", context) {
    set_renderable(std::make_shared<SimpleSliderControlRenderable>(render_context_of(context, "slider")));
}

}  // namespace orv::user_interface
