#pragma once
#include "orv/user_interface/BaseControlRenderable.h"

namespace orv::user_interface {

// A renderable that also hears about clicks of its button (BaseButtonControl::click). The atlas
// renderables derive from it, whatever control they draw.
class BaseButtonControlRenderable : public BaseControlRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override { return static_type_id(); }

    // Empty here.
    virtual void on_click();
};

}  // namespace orv::user_interface
