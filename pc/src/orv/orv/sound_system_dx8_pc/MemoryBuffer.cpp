#include "orv/sound_system_dx8_pc/MemoryBuffer.h"

#include "orv/sound_system_dx8_pc/BaseLoader.h"

#include <algorithm>

namespace orv::sound_system_dx8_pc {

namespace {

// An Ogg stream's announced size comes from its last page and can be anything in a damaged
// file; memory is taken in steps of this size as the decoder actually delivers.
constexpr uint32_t k_growth_step = 4u << 20;

}  // namespace

void MemoryBuffer::load_data() {
    uint32_t total = 0;
    while (total < m_data_size) {
        const uint32_t step = std::min(k_growth_step, m_data_size - total);
        m_data.resize(total + step);
        uint32_t read = 0;
        m_loader->read(m_data.data() + total, step, read);
        total += std::min(read, step);
        if (read < step)
            break;
    }
    m_data.resize(total);
    m_data_size = total;
    m_block_bytes = total;
    m_decoded_bytes = total;
}

void MemoryBuffer::release_data() {
    m_data.clear();
    m_data.shrink_to_fit();
}

void MemoryBuffer::on_data_size() {
    // Before load_data the vector stays empty: it grows while the decoder delivers (see there),
    // so a damaged header's size never turns into an allocation.
    if (!m_data.empty())
        m_data.resize(m_data_size);
}

}  // namespace orv::sound_system_dx8_pc
