#pragma once
#include "orv/sound_system_dx8_pc/BaseLoader.h"

namespace orv::sound_system_dx8_pc {

// Reads RIFF WAVE files whose 16-byte format chunk is followed directly by the data chunk; the
// PCM bytes are served straight from the stream.
class WaveFileLoader : public BaseLoader {
public:
    using BaseLoader::BaseLoader;

    // Throws when the header is cut short, has a block align or byte rate of 0, or announces
    // more data than the stream holds.
    void open() override;
    void close() override {}
    void read(uint8_t* destination, uint32_t count, uint32_t& read) override;
    void read_format_extra(uint8_t* destination) override {}
    void rewind() override;

    uint32_t data_start() const { return m_data_start; }

private:
    uint32_t m_data_start = 0;  // stream offset of the first PCM byte
};

}  // namespace orv::sound_system_dx8_pc
