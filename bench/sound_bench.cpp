// Decoding a three-minute stereo Ogg Vorbis file through OggFileLoader, in the 0.75 s chunks a
// streamed sound asks for, against plain vorbisfile reading the same bytes from memory into the
// same chunk. Counter "ratio" is our time over the plain decoder's (goal: at most 1.10).
#include "orv/sound_system_dx8_pc/OggFileLoader.h"

#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "demo_data/SoundWriter.h"

namespace {

constexpr int k_rate = 44100;
// 44100 frames a second times 4 bytes a frame times 0.75 s gives 132300 bytes, which is 33075
// whole frames, so a full chunk never splits a sample.
constexpr uint32_t k_chunk_bytes = 132300;  // 0.75 s of 16-bit stereo

// The file is synthesised and encoded on the first call and kept until the process ends; later
// calls only return the reference.
const std::string& three_minute_ogg() {
    static const std::string file = [] {
        std::vector<int16_t> samples = orv::demo_data::tone(330.0, 180.0, k_rate, 2, 0.4);
        const std::vector<int16_t> hiss = orv::demo_data::noise(180.0, k_rate, 2, 0.1);
        // Indexing hiss by the tone's size relies on both being requested with the same duration,
        // rate and channel count.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(samples[i] + hiss[i]);
        return orv::demo_data::ogg_vorbis_file(samples, 2, k_rate, 0.3f);
    }();
    return file;
}

// A read that comes back short marks the end of the sound. If exactly 180 s are decoded, that is
// 31752000 bytes or 240 full chunks, and a 241st read of 0 bytes ends the loop.
uint64_t decode_with_loader(const std::string& file, std::vector<uint8_t>& chunk) {
    orv::sound_system_dx8_pc::OggFileLoader loader(std::make_shared<std::istringstream>(file));
    loader.open();
    uint64_t total = 0;
    for (;;) {
        uint32_t read = 0;
        loader.read(chunk.data(), k_chunk_bytes, read);
        total += read;
        if (read < k_chunk_bytes)
            return total;
    }
}

// A read cursor over a string it does not own. Both callbacks that move position keep it between 0
// and the string's size, so the subtraction in the read callback cannot wrap.
struct Memory {
    const std::string* bytes;
    size_t position = 0;
};

uint64_t decode_plain(const std::string& file, std::vector<uint8_t>& chunk) {
    Memory memory{&file};
    // With seek and tell supplied, vorbisfile treats the source as seekable. The close callback is
    // null because the caller owns the bytes.
    const ov_callbacks callbacks{
        [](void* destination, size_t size, size_t count, void* source) -> size_t {
            auto& m = *static_cast<Memory*>(source);
            const size_t n = std::min(size * count, m.bytes->size() - m.position);
            std::memcpy(destination, m.bytes->data() + m.position, n);
            m.position += n;
            return n / size;
        },
        [](void* source, ogg_int64_t offset, int whence) -> int {
            auto& m = *static_cast<Memory*>(source);
            const ogg_int64_t base = whence == SEEK_SET   ? 0
                                     : whence == SEEK_CUR ? ogg_int64_t(m.position)
                                                          : ogg_int64_t(m.bytes->size());
            // A seek outside the file fails and leaves the position alone; one to exactly the end
            // is allowed, as finding the length needs it.
            if (base + offset < 0 || base + offset > ogg_int64_t(m.bytes->size()))
                return -1;
            m.position = size_t(base + offset);
            return 0;
        },
        nullptr, [](void* source) -> long { return long(static_cast<Memory*>(source)->position); }};
    OggVorbis_File vf;
    // A failed open counts as 0 bytes, which the caller's length comparison reports unless the
    // loader also gave 0.
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0)
        return 0;
    uint64_t total = 0;
    for (;;) {
        uint32_t filled = 0;
        int section = 0;
        long n = 1;
        // ov_read may return far less than asked, so it is repeated until the chunk is full. The
        // arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples; 0 (end) or a negative
        // result (error) stops the filling.
        while (filled < k_chunk_bytes && (n = ov_read(&vf, reinterpret_cast<char*>(chunk.data()) + filled,
                                                      int(k_chunk_bytes - filled), 0, 2, 1, &section)) > 0)
            filled += uint32_t(n);
        total += filled;
        if (n <= 0 && filled < k_chunk_bytes)
            break;
    }
    ov_clear(&vf);
    return total;
}

void ogg_three_minutes(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    // Fetched before the loop so that encoding the file stays out of both timings.
    const std::string& file = three_minute_ogg();
    std::vector<uint8_t> chunk(k_chunk_bytes);
    clock::duration ours{};
    clock::duration theirs{};
    uint64_t decoded = 0;
    for (auto _ : state) {
        const auto start = clock::now();
        decoded = decode_with_loader(file, chunk);
        benchmark::DoNotOptimize(chunk.data());
        const auto middle = clock::now();
        const uint64_t plain = decode_plain(file, chunk);
        benchmark::DoNotOptimize(chunk.data());
        theirs += clock::now() - middle;
        ours += middle - start;
        // Only the byte counts are compared, not the samples.
        if (plain != decoded)
            state.SkipWithError("the decoders disagree on the length");
    }
    state.counters["ratio"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(theirs);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(decoded));
}

}  // namespace

BENCHMARK(ogg_three_minutes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
