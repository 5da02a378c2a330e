#pragma once
#include "orv/base_game/BaseGameAction.h"
#include "orv/low_level_logic/TypeId.h"

#include <boost/function.hpp>

namespace orv::base_game {

// An action that calls a bound callback.
class CallbackAction : public BaseGameAction {
    ORV_TYPE_ID_DECLARE()

public:
    using Callback = boost::function<void()>;

    // Every creator passes a bound callback; an empty one would throw when executed.
    explicit CallbackAction(Callback callback);
    ~CallbackAction() override;

    int32_t type_id() const override { return static_type_id(); }
    void execute() override;

    Callback m_callback;
};

}  // namespace orv::base_game
