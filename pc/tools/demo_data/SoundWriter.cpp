/*
 * Synthesises 16-bit interleaved samples and packs them into complete sound files held in memory
 * as byte strings. The tone and noise generators return sample vectors that feed either the Ogg
 * Vorbis encoder or the WAVE writer. The encoder pushes samples through libvorbis and gathers the
 * packets into Ogg pages, while the WAVE path turns samples into little-endian bytes and puts a
 * header before them. No state is kept between calls, so equal arguments give equal samples.
 */
#include "demo_data/SoundWriter.h"

#include <algorithm>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace orv::demo_data {

namespace {

// Shifts the lowest byte out first, so the result doesn't depend on the host's byte order: 0x1234
// with 2 bytes gives 34 12. Bits above the requested bytes are dropped.
void append_le(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The page only points into buffers of the ogg stream, so its bytes must be copied before the
// stream is used again.
void append_page(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::vector<int16_t> tone(double frequency, double seconds, int rate, int channels, double amplitude) {
    // The cast drops a fraction of a frame: 0.0001 s at 22050 Hz is 2.205 and gives 2 frames.
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const double value =
            amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(std::lround(value * 32767.0));
    }
    return samples;
}

std::vector<int16_t> noise(double seconds, int rate, int channels, double amplitude, uint32_t seed) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels));
    // Zero would map to itself under the xorshift steps and give a constant signal, so it is
    // replaced by 1.
    uint32_t state = seed ? seed : 1;
    for (auto& sample : samples) {
        state ^= state << 13;  // xorshift32: cheap and the same on every machine
        state ^= state >> 17;
        state ^= state << 5;
        // The state is never 0, so this runs from just above -1 up to 1.
        const double unit = static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0;
        sample = static_cast<int16_t>(std::lround(unit * amplitude * 32767.0));
    }
    return samples;
}

std::string ogg_vorbis_file(const std::vector<int16_t>& samples, int channels, int rate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbisenc refused the format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4d415241);

    std::string out;
    ogg_page page;
    ogg_packet header, comment_header, code_header;
    vorbis_analysis_headerout(&dsp, &comment, &header, &comment_header, &code_header);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &comment_header);
    ogg_stream_packetin(&stream, &code_header);
    // Flushing forces the headers out even on a partly filled page, so the audio starts on a fresh
    // page as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        append_page(out, page);

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    constexpr size_t k_frames_per_write = 1024;
    size_t frame = 0;
    bool end_of_stream = false;
    while (!end_of_stream) {
        const size_t count = std::min(k_frames_per_write, frames - frame);
        // Writing zero frames tells the encoder that the input has ended; it then marks its last
        // packet, whose page ends the outer loop.
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        samples[(frame + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] /
                        32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            frame += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // Gives out a page once enough data has gathered, or when the last packet closes
                // the stream.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append_page(out, page);
                    if (ogg_page_eos(&page))
                        end_of_stream = true;
                }
            }
        }
    }

    // The block and the encoder state refer to the info, so it is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::string wave_file(const std::string& pcm, uint16_t channels, uint32_t rate, uint16_t bits_per_sample) {
    // Bytes per frame, with the sample width rounded up to whole bytes: 2 channels of 16 bits give
    // 4.
    const uint32_t block_align = channels * ((bits_per_sample + 7u) / 8u);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    append_le(out, static_cast<uint32_t>(36 + pcm.size()), 4);
    out += "WAVEfmt ";
    append_le(out, 16, 4);
    append_le(out, 1, 2);  // PCM
    append_le(out, channels, 2);
    append_le(out, rate, 4);
    append_le(out, rate * block_align, 4);
    append_le(out, block_align, 2);
    append_le(out, bits_per_sample, 2);
    out += "data";
    append_le(out, static_cast<uint32_t>(pcm.size()), 4);
    out += pcm;
    return out;
}

std::string wave_file(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate) {
    return wave_file(pcm_bytes(samples), channels, rate, 16);
}

std::string pcm_bytes(const std::vector<int16_t>& samples) {
    std::string out;
    out.reserve(samples.size() * 2);
    for (int16_t sample : samples)
        append_le(out, static_cast<uint16_t>(sample), 2);
    return out;
}

}  // namespace orv::demo_data
