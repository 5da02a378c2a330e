#pragma once
#include "platform/direct3d9/Direct3D9.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::direct3d9 {

// One adapter as the recording backend reports it (Direct3D 8 sees the same adapters).
struct ScriptedAdapter {
    std::string description = "Recording adapter";
    D3DDISPLAYMODE desktop{1024, 768, 60, D3DFMT_X8R8G8B8};
    std::map<D3DFORMAT, std::vector<D3DDISPLAYMODE>> modes;  // per format, in enumeration order
    D3DCAPS9 caps;
    std::vector<D3DFORMAT> depth_formats{D3DFMT_D24S8};

    ScriptedAdapter();
};

// Objects alive right now, counted by kind (a texture still bound to a device stays alive until it
// is unbound, as in Direct3D).
struct LiveObjects {
    int direct3d = 0;
    int devices = 0;
    int textures = 0;
    int surfaces = 0;
    int vertex_buffers = 0;
    int index_buffers = 0;
    int direct_draw = 0;
    int total() const {
        return direct3d + devices + textures + surfaces + vertex_buffers + index_buffers + direct_draw;
    }
};

// What the Direct3D 9, Direct3D 8 and DirectDraw stand-ins tell the tests, and what tests script
// into them: the call log with arguments, the adapters of the recording backend, the results of
// creation, cooperative-level tests and resets, and the live object counts.
class Recorder {
public:
    enum class Kind { direct3d, device, texture, surface, vertex_buffer, index_buffer, direct_draw };

    Recorder();

    // Restores the default script, empties the log; live counts are left alone (they are facts).
    void reset_script();

    // The log is on while the recording backend is selected, unless set explicitly.
    void set_logging(bool on);
    bool logging() const { return m_logging.load(std::memory_order_relaxed); }
    void record(std::string call);
    std::vector<std::string> calls() const;
    void clear_calls();
    // How often exactly this text was logged, e.g. count("SetRenderState(27, 1)").
    std::size_t count(std::string_view call) const;
    // How many logged calls start with this prefix, e.g. count_prefix("SetRenderState(").
    std::size_t count_prefix(std::string_view prefix) const;

    void object_created(Kind kind);
    void object_destroyed(Kind kind);
    LiveObjects live() const;

    // Script, read by every backend; the adapters only by the recording backend.
    std::vector<ScriptedAdapter> adapters;
    bool fail_direct3d_create = false;
    HRESULT create_device_result = D3D_OK;
    std::atomic<HRESULT> cooperative_level{D3D_OK};  // D3DERR_DEVICELOST or NOTRESET to simulate loss
    HRESULT reset_result = D3D_OK;

private:
    std::atomic<int>& counter(Kind kind);

    std::atomic<bool> m_logging{false};
    mutable std::mutex m_log_lock;
    std::vector<std::string> m_calls;
    std::atomic<int> m_live[7] = {};
};

Recorder& recorder();

}  // namespace platform::direct3d9
