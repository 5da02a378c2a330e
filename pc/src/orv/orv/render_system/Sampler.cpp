/*
 * Range-checks a sampler's stage and channel, reporting the bad value with the highest one
 * allowed.
 */
#include "orv/render_system/Sampler.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::render_system {

void Sampler::check(uint32_t stage, uint32_t channel) {
    // Tested first, so if both are wrong only the stage is reported; 15 passes, 16 throws.
    if (stage >= k_stage_count)
        throw Exception(MessageFormat("sampler stage {0} is past the last stage {1}", static_cast<double>(stage),
                                      static_cast<int>(k_stage_count - 1)));
    if (channel >= k_channel_count)
        throw Exception(MessageFormat("sampler channel {0} is past the last channel {1}",
                                      static_cast<double>(channel), static_cast<int>(k_channel_count - 1)));
}

}  // namespace orv::render_system
