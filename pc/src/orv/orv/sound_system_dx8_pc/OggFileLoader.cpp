/*
 * Delivers PCM from an Ogg Vorbis stream through libvorbisfile. A successful open yields the
 * format, size and length; read then pulls decoded bytes, rewind seeks to time zero and close
 * frees the decoder's state. The m_is_open flag, changed only under the decoder mutex, makes read
 * and rewind do nothing on a closed loader and lets close be called repeatedly.
 */
#include "orv/sound_system_dx8_pc/OggFileLoader.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system_dx8_pc/decoder_mutex.h"
#include "orv/sound_system_dx8_pc/ogg_stream_callbacks.h"

#include <climits>
#include <string>

namespace orv::sound_system_dx8_pc {

namespace {

// A damaged stream can make the decoder report holes without ever advancing; after this many
// errors in a row without a decoded byte the read ends as at the end of the stream.
constexpr int k_max_errors_in_a_row = 32;

}  // namespace

OggFileLoader::OggFileLoader(std::shared_ptr<std::istream> stream)
    : BaseLoader(std::move(stream)), m_file(std::make_shared<OggVorbis_File>()) {}

OggFileLoader::~OggFileLoader() {
    close();
}

void OggFileLoader::open() {
    std::lock_guard<std::mutex> lock(decoder_mutex);
    // Opening again first frees the earlier decoder state, which ov_open_callbacks would otherwise
    // overwrite and leak.
    if (m_is_open) {
        ov_clear(m_file.get());
        m_is_open = false;
    }
    // The probe opened these bytes already; a failure here means the stream changed under us,
    // and the decoder's answers would then be empty.
    const int result = ov_open_callbacks(m_stream.get(), m_file.get(), nullptr, 0, ogg_stream_callbacks());
    if (result != 0)
        ORV_UNREACHABLE("Ogg Vorbis stream could not be opened (" + std::to_string(result) + ")");
    // Set before the checks below, so that if they throw, the destructor's close still frees the
    // opened decoder.
    m_is_open = true;

    const vorbis_info* info = ov_info(m_file.get(), -1);
    const ogg_int64_t samples = ov_pcm_total(m_file.get(), -1);
    if (info == nullptr || info->channels <= 0 || info->rate <= 0 || samples < 0)
        ORV_UNREACHABLE("Ogg Vorbis stream has no usable format or length");

    const uint16_t channels = static_cast<uint16_t>(info->channels);
    const uint32_t rate = static_cast<uint32_t>(info->rate);
    m_format.format_tag = k_wave_format_pcm;
    m_format.channels = channels;
    m_format.samples_per_second = rate;
    // Two bytes per 16-bit sample. Stereo at 44100 Hz gives a block of 4 bytes and 176400 bytes a
    // second; 441000 samples then make a data size of 1764000 bytes and a length of 10 seconds.
    m_format.block_align = static_cast<uint16_t>(channels * 2);
    m_format.bits_per_sample = 16;
    m_format.average_bytes_per_second = channels * 2u * rate;
    m_format.extra_size = 4;
    m_data_size = static_cast<uint32_t>(samples * m_format.block_align);
    m_length = static_cast<float>(static_cast<double>(m_data_size) / m_format.average_bytes_per_second);
}

void OggFileLoader::close() {
    std::lock_guard<std::mutex> lock(decoder_mutex);
    if (m_is_open)
        ov_clear(m_file.get());
    m_is_open = false;
}

void OggFileLoader::read(uint8_t* destination, uint32_t count, uint32_t& read) {
    // Set before the early returns, so that they report zero bytes.
    read = 0;
    if (count == 0)
        return;
    std::lock_guard<std::mutex> lock(decoder_mutex);
    if (!m_is_open)
        return;
    int errors_in_a_row = 0;
    while (read < count) {
        const uint32_t wanted = count - read;
        // ov_read takes its length as an int; the loop fetches whatever the cap leaves over.
        const int length = wanted > INT_MAX ? INT_MAX : static_cast<int>(wanted);
        int section = 0;
        // The values 0, 2, 1 ask for little-endian, two-byte, signed samples. A call may deliver
        // fewer bytes than asked for, so the loop goes on until count is reached.
        const long result =
            ov_read(m_file.get(), reinterpret_cast<char*>(destination + read), length, 0, 2, 1, &section);
        if (result == 0)
            break;
        // A negative result, such as OV_HOLE, wrote nothing, so the same place in the destination
        // is tried again. The 32nd error in a row ends the read; one decoded piece resets the
        // count.
        if (result < 0) {
            if (++errors_in_a_row >= k_max_errors_in_a_row)
                break;
            continue;
        }
        errors_in_a_row = 0;
        read += static_cast<uint32_t>(result);
    }
}

void OggFileLoader::rewind() {
    std::lock_guard<std::mutex> lock(decoder_mutex);
    if (m_is_open)
        ov_time_seek(m_file.get(), 0.0);
}

}  // namespace orv::sound_system_dx8_pc
