/*
 * Guards channel numbers of material contexts: a negative number, or one equal to the channel
 * count or above, raises an exception stating the valid range.
 */
#include "orv/render_system/MaterialContext.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::render_system {

void MaterialContext::check_channel(int32_t channel) {
    if (channel < 0 || channel >= static_cast<int32_t>(k_channel_count))
        throw Exception(MessageFormat("material channel {0} is outside 0-{1}", channel,
                                      static_cast<int>(k_channel_count - 1)));
}

}  // namespace orv::render_system
