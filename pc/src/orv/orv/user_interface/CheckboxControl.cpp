/*
 * Gives the base check box an empty name and then, once the base is constructed, a renderable of
 * its own built on the context's render context.
 */
#include "orv/user_interface/CheckboxControl.h"

#include "orv/user_interface/SimpleCheckBoxRenderable.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(CheckboxControl)

CheckboxControl::CheckboxControl(UserInterfaceContext* context) : BaseCheckboxControl("", context) {
    set_renderable(std::make_shared<SimpleCheckBoxRenderable>(render_context_of(context, "check box")));
}

}  // namespace orv::user_interface
