/*
 * Readies a sound stream for playback: it probes the content, opens the matching loader, copies
 * what the header told and has the subclass decode through load_data. Probe, loader and buffer
 * share one stream, so its read position carries over from step to step.
 */
#include "orv/sound_system_dx8_pc/BaseBuffer.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system_dx8_pc/OggFileLoader.h"
#include "orv/sound_system_dx8_pc/WaveFileLoader.h"
#include "orv/sound_system_dx8_pc/probe_sound_format.h"

namespace orv::sound_system_dx8_pc {

BaseBuffer::BaseBuffer(std::shared_ptr<std::istream> stream) : m_stream(std::move(stream)) {}

BaseBuffer::~BaseBuffer() = default;

void BaseBuffer::prepare() {
    switch (probe_sound_format(*m_stream)) {
    case SoundFormat::wave:
        m_loader = std::make_shared<WaveFileLoader>(m_stream);
        break;
    case SoundFormat::ogg_vorbis:
        m_loader = std::make_shared<OggFileLoader>(m_stream);
        break;
    case SoundFormat::unknown:
        ORV_UNREACHABLE("unknown sound stream format");
    }

    // The probe has moved the read position and may have left error flags; seekg fails while
    // failbit is set, so clear comes first.
    m_stream->clear();
    m_stream->seekg(0);
    m_loader->open();

    m_extra_format_byte_count = m_loader->extra_format_byte_count();
    if (m_extra_format_byte_count != 0) {
        m_extra_format_bytes.resize(m_extra_format_byte_count);
        m_loader->read_format_extra(m_extra_format_bytes.data());
    }
    // Taken after the header and extra bytes are read, because rewind seeks back to this position.
    m_data_start = m_stream->tellg();
    // Must precede load_data: MemoryBuffer decodes only up to this size.
    set_data_size(m_loader->data_size());
    m_format = m_loader->format();
    load_data();
}

void BaseBuffer::rewind() {
    m_stream->clear();
    m_stream->seekg(m_data_start);
    rewind_data();
}

float BaseBuffer::length() const {
    return m_loader ? m_loader->length() : 0.0f;
}

void BaseBuffer::set_data_size(uint32_t size) {
    m_data_size = size;
    on_data_size();
}

}  // namespace orv::sound_system_dx8_pc
