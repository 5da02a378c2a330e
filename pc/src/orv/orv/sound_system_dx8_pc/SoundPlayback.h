#pragma once
#include "platform/direct_sound/DirectSound.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <mutex>
#include <vector>

namespace orv::sound_system_dx8_pc {

class BaseBuffer;
class DX8SoundDevice;

// The DirectSound side of one sound, shared by Sound2D and Sound3D: the voices (one DirectSound
// buffer each), the PCM buffer behind them, and the streaming ring of four chunks that
// update_stream refills one chunk behind the play cursor.
//
// Every operation that touches the voices holds the sound's lock: the music thread refills and
// stops streamed music while the main thread may stop the same sound, and a stop reloads the
// voices. The lock is recursive because a refill that reaches the end stops, and a stop loads.
class SoundPlayback {
public:
    // `source_file` names the owner in failures ("Sound2D", "Sound3D").
    SoundPlayback(DX8SoundDevice* device, int voice_count, bool is_3d, const char* source_file);
    ~SoundPlayback();
    SoundPlayback(const SoundPlayback&) = delete;
    SoundPlayback& operator=(const SoundPlayback&) = delete;

    // Builds the voices and fills them; a device without DirectSound leaves the sound silent.
    // A failure throws and leaves no voices.
    void load(std::shared_ptr<std::istream> stream, bool streamed);
    void play(bool looped);
    void stop();
    void pause();
    void update_stream(bool looped);
    float length();
    void set_volume(float volume);
    float volume();
    void set_pan(float pan);
    float pan();

    std::recursive_mutex& lock() { return m_lock; }
    bool has_voices() const { return !m_voices.empty(); }
    platform::direct_sound::IDirectSoundBuffer* voice(int index) const { return m_voices[index]; }
    // The 3D control of voice 0; null for 2D sounds and before a load.
    platform::direct_sound::IDirectSound3DBuffer* buffer_3d() const { return m_buffer_3d; }
    const std::shared_ptr<BaseBuffer>& buffer() const { return m_buffer; }
    uint32_t chunk_size() const { return m_chunk_size; }
    int last_filled_chunk() const { return m_last_filled_chunk; }
    uint32_t write_cursor() const { return m_write_cursor; }
    uint32_t played_bytes() const { return m_played_bytes; }
    bool is_data_exhausted() const { return m_data_exhausted; }
    bool has_ended() const { return m_ended; }

private:
    [[noreturn]] void fail(int line, const char* text) const;
    void release_voices();
    void build_voices(bool streamed);
    void fill_ring();
    void refill_stream_chunk(bool looped);
    void next_chunk();
    uint8_t silence() const;

    DX8SoundDevice* m_device;
    bool m_is_3d;
    const char* m_source_file;
    std::recursive_mutex m_lock;
    std::shared_ptr<std::istream> m_stream;  // kept for reloading
    int m_voice_count;
    bool m_streamed = false;
    int m_next_voice = 0;
    uint32_t m_last_play_cursor = 0;
    uint32_t m_played_bytes = 0;    // since the load
    bool m_data_exhausted = false;  // the PCM has ended and silence is being written
    uint32_t m_write_cursor = 0;    // the next chunk to refill, a multiple of the chunk size
    uint32_t m_buffer_bytes = 0;    // of each DirectSound buffer
    std::vector<platform::direct_sound::IDirectSoundBuffer*> m_voices;  // owned
    std::shared_ptr<BaseBuffer> m_buffer;
    platform::direct_sound::IDirectSound3DBuffer* m_buffer_3d = nullptr;  // owned
    uint32_t m_chunk_size = 0;
    uint32_t m_playing_chunk = 0;
    int m_last_filled_chunk = 0;
    bool m_ended = false;  // every byte of a non-looping stream has played
    // The current block has been written to the ring already and no further one could be decoded:
    // the data ended exactly at a chunk's end.
    bool m_block_is_stale = false;
};

}  // namespace orv::sound_system_dx8_pc
