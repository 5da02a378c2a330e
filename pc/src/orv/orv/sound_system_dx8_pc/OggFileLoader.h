#pragma once
#include "orv/sound_system_dx8_pc/BaseLoader.h"

struct OggVorbis_File;

namespace orv::sound_system_dx8_pc {

// Decodes Ogg Vorbis to 16-bit signed little-endian PCM. Every decoder call runs under the
// decoder mutex.
class OggFileLoader : public BaseLoader {
public:
    explicit OggFileLoader(std::shared_ptr<std::istream> stream);
    ~OggFileLoader() override;

    void open() override;
    void close() override;
    // Stops early at the end of the stream; holes in the data are skipped.
    void read(uint8_t* destination, uint32_t count, uint32_t& read) override;
    void read_format_extra(uint8_t* destination) override {}
    void rewind() override;

private:
    std::shared_ptr<OggVorbis_File> m_file;
    bool m_is_open = false;
};

}  // namespace orv::sound_system_dx8_pc
