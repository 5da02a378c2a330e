/*
 * Plays one sound through DirectSound buffers, either as a whole wave filled in once and shared by
 * several voices, or as a stream fed through a looping ring of four chunks. For a stream, load
 * fills the ring and decodes one block ahead; after play, update_stream must be called more often
 * than a chunk lasts, so that played chunks are overwritten before the cursor returns to them.
 * Once a non-looping stream runs out, silence is written until the played bytes pass the data
 * size, and then stop reloads the sound for the next play.
 */
#include "orv/sound_system_dx8_pc/SoundPlayback.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"
#include "orv/sound_system_dx8_pc/MemoryBuffer.h"
#include "orv/sound_system_dx8_pc/StreamedBuffer.h"
#include "orv/sound_system_dx8_pc/direct_sound_units.h"

#include <algorithm>

#include <cstring>
#include <new>

namespace orv::sound_system_dx8_pc {

namespace ds = platform::direct_sound;

namespace {

// StreamedBuffer divides three seconds of sound by this, so a chunk lasts 0.75 s; the ring size
// and the chunk arithmetic in update_stream depend on the same number.
constexpr uint32_t k_chunks_per_buffer = 4;

ds::WAVEFORMATEX to_direct_sound(const WaveFormat& format) {
    ds::WAVEFORMATEX out;
    out.wFormatTag = format.format_tag;
    out.nChannels = format.channels;
    out.nSamplesPerSec = format.samples_per_second;
    out.nAvgBytesPerSec = format.average_bytes_per_second;
    out.nBlockAlign = format.block_align;
    out.wBitsPerSample = format.bits_per_sample;
    out.cbSize = format.extra_size;
    return out;
}

}  // namespace

// At least one voice is kept, so the modulo in play cannot divide by zero and voice 0 exists after
// a successful load. The `source_file` pointer is stored, not its text, so it must outlive this
// object.
SoundPlayback::SoundPlayback(DX8SoundDevice* device, int voice_count, bool is_3d, const char* source_file)
    : m_device(device), m_is_3d(is_3d), m_source_file(source_file), m_voice_count(std::max(voice_count, 1)) {}

SoundPlayback::~SoundPlayback() {
    release_voices();
}

void SoundPlayback::fail(int line, const char* text) const {
    throw_unreachable(m_source_file, line, text);
}

// Pointers are dropped after their release, so a repeated call, as in a failed load followed by
// the destructor, finds nothing left to release.
void SoundPlayback::release_voices() {
    if (m_buffer_3d)
        m_buffer_3d->Release();
    m_buffer_3d = nullptr;
    for (ds::IDirectSoundBuffer* voice : m_voices)
        if (voice)
            voice->Release();
    m_voices.clear();
}

// 8-bit PCM is unsigned with its midpoint at 0x80; wider integer samples are signed and rest at 0.
uint8_t SoundPlayback::silence() const {
    return m_buffer && m_buffer->format().bits_per_sample == 8 ? 0x80 : 0x00;
}

// Returns every cursor, counter and flag to its starting value before building, since stop uses
// this same path to restart a stream. `stream` is taken by value, so passing m_stream itself is
// fine.
void SoundPlayback::load(std::shared_ptr<std::istream> stream, bool streamed) {
    std::lock_guard lock(m_lock);
    release_voices();
    m_stream = std::move(stream);
    m_streamed = streamed;
    m_last_play_cursor = 0;
    m_played_bytes = 0;
    m_next_voice = 0;
    m_write_cursor = 0;
    m_buffer_bytes = 0;
    m_chunk_size = 0;
    m_playing_chunk = 0;
    m_last_filled_chunk = 0;
    m_data_exhausted = false;
    m_ended = false;
    m_block_is_stale = false;
    m_buffer.reset();
    if (m_device == nullptr || m_device->direct_sound() == nullptr)
        return;
    try {
        build_voices(streamed);
    } catch (...) {
        // Half-built voices would leave null or unfilled buffers for play and stop to meet.
        release_voices();
        throw;
    }
}

void SoundPlayback::build_voices(bool streamed) {
    try {
        m_voices.assign(static_cast<size_t>(m_voice_count), nullptr);
    } catch (const std::bad_alloc&) {
        fail(__LINE__, "out of memory");
    }
    // A stream has one ring with one write cursor, which cannot serve voices at different
    // positions.
    if (streamed && m_voice_count > 1)
        fail(__LINE__, "streamed buffer must be 1");

    if (streamed)
        m_buffer = std::make_shared<StreamedBuffer>(m_stream, k_chunks_per_buffer);
    else
        m_buffer = std::make_shared<MemoryBuffer>(m_stream);
    // The format, data size and block size are read only after this call, because the DirectSound
    // description depends on them.
    m_buffer->prepare();
    if (m_buffer->data_size() == 0)
        fail(__LINE__, "wave is blank");

    ds::WAVEFORMATEX format = to_direct_sound(m_buffer->format());
    ds::DSBUFFERDESC description;
    description.dwSize = ds::k_buffer_description_size;
    // Points at the local `format`, which stays alive through CreateSoundBuffer.
    description.lpwfxFormat = &format;
    if (m_is_3d) {
        description.guid3DAlgorithm = ds::DS3DALG_NO_VIRTUALIZATION;
        // DirectSound does not allow pan control together with 3D control, so only the 2D branch
        // asks for it.
        description.dwFlags = ds::DSBCAPS_MUTE3DATMAXDISTANCE | ds::DSBCAPS_CTRLVOLUME | ds::DSBCAPS_CTRL3D;
    } else {
        description.dwFlags = ds::DSBCAPS_CTRLVOLUME | ds::DSBCAPS_CTRLPAN;
    }
    if (streamed) {
        description.dwFlags |= ds::DSBCAPS_GETCURRENTPOSITION2;
        if (!m_is_3d)
            description.dwFlags |= ds::DSBCAPS_CTRLFREQUENCY;
        m_chunk_size = static_cast<StreamedBuffer&>(*m_buffer).chunk_size();
        m_buffer_bytes = m_chunk_size * k_chunks_per_buffer;
    } else {
        m_buffer_bytes = m_buffer->block_bytes();
    }
    description.dwBufferBytes = m_buffer_bytes;

    ds::IDirectSound8* direct_sound = m_device->direct_sound();
    if (ds::FAILED(direct_sound->CreateSoundBuffer(&description, &m_voices[0], nullptr)))
        fail(__LINE__, "CreateSoundBuffer or buffer too small");
    // Duplicates share the first buffer's sample memory but have their own play cursors, so the
    // single copy below fills them all.
    if (!streamed)
        for (size_t i = 1; i < m_voices.size(); ++i)
            if (ds::FAILED(direct_sound->DuplicateSoundBuffer(m_voices[0], &m_voices[i])))
                fail(__LINE__, "DuplicateSoundBuffer");

    if (streamed) {
        fill_ring();
    } else {
        void* memory = nullptr;
        ds::DWORD locked = 0;
        if (ds::FAILED(m_voices[0]->Lock(0, m_buffer->block_bytes(), &memory, &locked, nullptr, nullptr, 0)))
            fail(__LINE__, "Lock");
        std::memcpy(memory, m_buffer->data(), std::min<uint32_t>(locked, m_buffer->block_bytes()));
        m_voices[0]->Unlock(memory, locked, nullptr, 0);
    }
    for (ds::IDirectSoundBuffer* voice : m_voices)
        voice->SetCurrentPosition(0);

    if (m_is_3d) {
        if (ds::FAILED(m_voices[0]->QueryInterface(ds::IID_IDirectSound3DBuffer,
                                                   reinterpret_cast<void**>(&m_buffer_3d)))) {
            // Cleared before throwing, so that the cleanup in load does not release an invalid
            // pointer.
            m_buffer_3d = nullptr;
            fail(__LINE__, "QueryInterface");
        }
        m_buffer_3d->SetMode(ds::DS3DMODE_NORMAL, ds::DS3D_IMMEDIATE);
    }
}

// The first four chunks. Quarters after the end of a short stream are silent; the first refill
// then ends the stream or starts its loop over.
void SoundPlayback::fill_ring() {
    // With 1000-byte chunks and 2300 bytes of data, the quarters receive 1000, 1000, 300 plus 700
    // of silence, and 1000 of silence. m_write_cursor stays 0, so the first refill replaces
    // quarter 0, and the block it needs has already been decoded by the last next_chunk.
    void* memory = nullptr;
    ds::DWORD locked = 0;
    if (ds::FAILED(m_voices[0]->Lock(m_write_cursor, m_buffer_bytes, &memory, &locked, nullptr, nullptr, 0)))
        fail(__LINE__, "Lock");
    auto* ring = static_cast<uint8_t*>(memory);
    for (uint32_t k = 0; k < k_chunks_per_buffer; ++k) {
        const uint32_t start = k * m_chunk_size;
        if (start >= locked)
            break;
        const uint32_t room = std::min(m_chunk_size, locked - start);
        const uint32_t bytes = m_block_is_stale ? 0 : std::min(m_buffer->block_bytes(), room);
        std::memcpy(ring + start, m_buffer->data(), bytes);
        std::memset(ring + start + bytes, silence(), room - bytes);
        next_chunk();
    }
    // Matches the target update_stream computes while the cursor is still in chunk 0, so nothing
    // is refilled until chunk 0 has played.
    m_last_filled_chunk = static_cast<int>(k_chunks_per_buffer) - 1;
    m_voices[0]->Unlock(memory, locked, nullptr, 0);
}

void SoundPlayback::next_chunk() {
    // The buffer reports no end of data; an unchanged byte count shows that the current block is
    // still the old one.
    const uint32_t decoded = m_buffer->decoded_bytes();
    m_buffer->next_chunk();
    m_block_is_stale = m_buffer->decoded_bytes() == decoded;
}

void SoundPlayback::play(bool looped) {
    std::lock_guard lock(m_lock);
    if (!has_voices())
        return;
    // A stream loops its ring even when the sound does not, since the cursor must wrap to reach
    // refilled chunks; refill_stream_chunk decides when it ends.
    const ds::DWORD flags = looped || m_streamed ? ds::DSBPLAY_LOOPING : 0;
    // Voices take turns, so with three the order is 0, 1, 2, 0; a failed Play keeps the turn.
    if (ds::SUCCEEDED(m_voices[m_next_voice]->Play(0, 0, flags)))
        m_next_voice = (m_next_voice + 1) % m_voice_count;
}

void SoundPlayback::stop() {
    std::lock_guard lock(m_lock);
    if (!has_voices())
        return;
    for (ds::IDirectSoundBuffer* voice : m_voices) {
        if (ds::FAILED(voice->Stop()))
            fail(__LINE__, "error on stop");
        voice->SetCurrentPosition(0);
    }
    m_buffer->rewind();
    // Comes after the loop because the load releases the voices and empties m_voices. It refills
    // the ring from the start of the data.
    if (m_streamed)
        load(m_stream, true);
}

void SoundPlayback::pause() {
    std::lock_guard lock(m_lock);
    if (!has_voices())
        return;
    // Positions are kept, so stepping back lets the next play resume the voice started last; with
    // four voices, 0 goes back to 3.
    m_next_voice = m_next_voice == 0 ? m_voice_count - 1 : m_next_voice - 1;
    for (ds::IDirectSoundBuffer* voice : m_voices)
        if (ds::FAILED(voice->Stop()))
            fail(__LINE__, "error on stop");
}

void SoundPlayback::update_stream(bool looped) {
    std::lock_guard lock(m_lock);
    if (!m_streamed || !has_voices())
        return;
    ds::DWORD play_cursor = 0;
    if (ds::FAILED(m_voices[0]->GetCurrentPosition(&play_cursor, nullptr)))
        fail(__LINE__, "GetCurrentPosition");
    m_playing_chunk = play_cursor / m_chunk_size;
    // The chunk just behind the cursor is the one to refill: playing chunk 2 gives 1, playing
    // chunk 0 gives 3. An unchanged target means the cursor has not left its chunk since the last
    // refill.
    const int target = m_playing_chunk == 0 ? static_cast<int>(k_chunks_per_buffer) - 1
                                            : static_cast<int>(m_playing_chunk) - 1;
    if (target == m_last_filled_chunk)
        return;
    refill_stream_chunk(looped);
    // The stop has already reloaded the ring and decoded the next block, so going on would skip
    // that block and overwrite the fresh m_last_filled_chunk.
    if (m_ended) {
        stop();
        return;
    }
    next_chunk();
    m_last_filled_chunk = target;
}

void SoundPlayback::refill_stream_chunk(bool looped) {
    void* memory = nullptr;
    ds::DWORD locked = 0;
    // The cursor is a multiple of the chunk size and the ring holds whole chunks, so the locked
    // range never wraps and no second region is requested.
    if (ds::FAILED(m_voices[0]->Lock(m_write_cursor, m_chunk_size, &memory, &locked, nullptr, nullptr, 0)))
        fail(__LINE__, "Lock");
    auto* chunk = static_cast<uint8_t*>(memory);
    m_write_cursor = (m_write_cursor + locked) % m_buffer_bytes;

    auto& streamed = static_cast<StreamedBuffer&>(*m_buffer);
    if (m_block_is_stale && !m_data_exhausted) {
        // The data ended exactly at the end of the block already written: a loop starts over at
        // this chunk, a single play ends here.
        if (looped) {
            m_buffer->rewind();
            next_chunk();
        } else {
            m_data_exhausted = true;
        }
    }
    if (m_data_exhausted) {
        std::memset(chunk, silence(), locked);
    } else {
        std::memcpy(chunk, streamed.data(), std::min<uint32_t>(streamed.block_bytes(), locked));
    }

    // Taken before the loop below, because restart_chunk changes the buffer's block size. With a
    // 1000-byte chunk and a last block of 300, a looped sound gets the data's first 700 bytes at
    // position 300, while a single play gets 700 bytes of silence.
    const uint32_t block_bytes = streamed.block_bytes();
    if (block_bytes < m_chunk_size && block_bytes < locked && !m_data_exhausted) {
        if (looped) {
            // Continue seamlessly with the data's first bytes in the same chunk.
            uint32_t position = block_bytes;
            while (position < locked) {
                streamed.restart_chunk();
                const uint32_t bytes = std::min(streamed.block_bytes(), locked - position);
                if (bytes == 0) {  // nothing decodes any more: silence rather than spinning
                    std::memset(chunk + position, silence(), locked - position);
                    break;
                }
                std::memcpy(chunk + position, streamed.data(), bytes);
                position += bytes;
            }
        } else {
            m_data_exhausted = true;
            std::memset(chunk + block_bytes, silence(), locked - block_bytes);
        }
    }
    m_voices[0]->Unlock(memory, locked, nullptr, 0);

    ds::DWORD play_cursor = 0;
    if (ds::FAILED(m_voices[0]->GetCurrentPosition(&play_cursor, nullptr)))
        fail(__LINE__, "GetCurrentPosition");
    // A cursor lower than last time has wrapped: in a 4000-byte ring, going from 3500 to 200
    // counts 4000 + 200 - 3500 = 700 bytes. This holds only if less than a full turn passed
    // between refills.
    const uint32_t delta = play_cursor >= m_last_play_cursor
                               ? play_cursor - m_last_play_cursor
                               : m_buffer_bytes + play_cursor - m_last_play_cursor;
    m_played_bytes += delta;
    m_last_play_cursor = play_cursor;
    // Running out of data is not the end, as earlier chunks are still waiting to be heard; the
    // sound ends once more bytes have played than the data holds.
    if (m_data_exhausted && m_played_bytes > m_buffer->data_size())
        m_ended = true;
}

float SoundPlayback::length() {
    std::lock_guard lock(m_lock);
    return m_buffer ? m_buffer->length() : 0.0f;
}

// A volume of 0.5 becomes -2500, which is -25 dB. Without voices the value is dropped, not
// remembered for a later load.
void SoundPlayback::set_volume(float volume) {
    std::lock_guard lock(m_lock);
    if (has_voices())
        m_voices[0]->SetVolume(to_direct_sound_volume(volume));
}

float SoundPlayback::volume() {
    std::lock_guard lock(m_lock);
    ds::LONG value = 0;
    if (!has_voices())
        return 0.0f;
    m_voices[0]->GetVolume(&value);
    return from_direct_sound_volume(value);
}

void SoundPlayback::set_pan(float pan) {
    std::lock_guard lock(m_lock);
    if (has_voices())
        m_voices[0]->SetPan(to_direct_sound_pan(pan));
}

float SoundPlayback::pan() {
    std::lock_guard lock(m_lock);
    ds::LONG value = 0;
    if (!has_voices())
        return 0.0f;
    m_voices[0]->GetPan(&value);
    return from_direct_sound_pan(value);
}

}  // namespace orv::sound_system_dx8_pc
