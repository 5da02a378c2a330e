#pragma once
#include "orv/sound_system_dx8_pc/BaseBuffer.h"

namespace orv::sound_system_dx8_pc {

// The whole sound decoded at once into memory: the one data block. For short effects.
class MemoryBuffer : public BaseBuffer {
public:
    using BaseBuffer::BaseBuffer;

    void load_data() override;
    void release_data() override;
    void next_chunk() override {}
    void rewind_data() override {}
    const uint8_t* data() const override { return m_data.data(); }
    void on_data_size() override;

private:
    std::vector<uint8_t> m_data;
};

}  // namespace orv::sound_system_dx8_pc
