/*
 * Keeps a mutex-guarded log of call texts, atomic counts of live objects and a set of scripted
 * results that tests can change. Calls arrive through record and are read back as a copy or as
 * counts. One process-wide instance, handed out by recorder(), holds all of it.
 */
#include "platform/direct3d9/Recorder.h"

#include <algorithm>

namespace platform::direct3d9 {

ScriptedAdapter::ScriptedAdapter() {
    modes[D3DFMT_X8R8G8B8] = {{640, 480, 60, D3DFMT_X8R8G8B8},
                              {800, 600, 60, D3DFMT_X8R8G8B8},
                              {1024, 768, 60, D3DFMT_X8R8G8B8}};
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_ONE_CAP;
    caps.MaxTextureWidth = 8192;
    caps.MaxTextureHeight = 8192;
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex = 0xFFFFF;
    caps.MaxStreams = 1;
    caps.VertexShaderVersion = d3d_vs_version(2, 0);
    caps.PixelShaderVersion = d3d_ps_version(2, 0);
    caps.NumSimultaneousRTs = 4;
}

Recorder::Recorder() { reset_script(); }

void Recorder::reset_script() {
    // Replaces the whole list, so one default adapter remains however many were scripted before.
    // The logging flag keeps its value through a reset.
    adapters.assign(1, ScriptedAdapter{});
    fail_direct3d_create = false;
    create_device_result = D3D_OK;
    cooperative_level = D3D_OK;
    reset_result = D3D_OK;
    clear_calls();
}

void Recorder::set_logging(bool on) { m_logging = on; }

void Recorder::record(std::string call) {
    // Appends whatever the logging flag says; the lock lets several threads record at once.
    std::lock_guard guard(m_log_lock);
    m_calls.push_back(std::move(call));
}

std::vector<std::string> Recorder::calls() const {
    std::lock_guard guard(m_log_lock);
    // The copy is made while the lock is held, so the caller can walk it while other threads go on
    // recording.
    return m_calls;
}

void Recorder::clear_calls() {
    std::lock_guard guard(m_log_lock);
    m_calls.clear();
}

std::size_t Recorder::count(std::string_view call) const {
    std::lock_guard guard(m_log_lock);
    return static_cast<std::size_t>(std::count(m_calls.begin(), m_calls.end(), call));
}

std::size_t Recorder::count_prefix(std::string_view prefix) const {
    std::lock_guard guard(m_log_lock);
    return static_cast<std::size_t>(std::count_if(m_calls.begin(), m_calls.end(), [&](const std::string& call) {
        // substr stops at the end of a shorter call, which then compares unequal; an empty prefix
        // matches every entry.
        return std::string_view(call).substr(0, prefix.size()) == prefix;
    }));
}

// The enum value is the array index, so a new Kind also needs a larger m_live and a line in
// live().
std::atomic<int>& Recorder::counter(Kind kind) { return m_live[static_cast<int>(kind)]; }

// Relaxed order is enough for a plain tally that publishes no other data.
void Recorder::object_created(Kind kind) { counter(kind).fetch_add(1, std::memory_order_relaxed); }

void Recorder::object_destroyed(Kind kind) { counter(kind).fetch_sub(1, std::memory_order_relaxed); }

LiveObjects Recorder::live() const {
    // Each count is loaded separately, so the result is no single-moment snapshot while other
    // threads create or destroy objects.
    auto get = [this](Kind kind) { return m_live[static_cast<int>(kind)].load(); };
    LiveObjects live;
    live.direct3d = get(Kind::direct3d);
    live.devices = get(Kind::device);
    live.textures = get(Kind::texture);
    live.surfaces = get(Kind::surface);
    live.vertex_buffers = get(Kind::vertex_buffer);
    live.index_buffers = get(Kind::index_buffer);
    live.direct_draw = get(Kind::direct_draw);
    return live;
}

Recorder& recorder() {
    static Recorder instance;
    return instance;
}

}  // namespace platform::direct3d9
