/*
 * Supplies a COM object whose wait for the vertical blank checks its flags and returns without
 * blocking. DirectDrawCreateEx makes it, both calls are logged, and the recorder is told when the
 * object comes and goes.
 */
#include "platform/direct_draw/DirectDraw.h"

#include "platform/com/ComObject.h"
#include "platform/direct3d9/CallLog.h"
#include "platform/direct3d9/Recorder.h"

namespace platform::direct_draw {

const GUID IID_IDirectDraw7{0x6f72762du, 0x6464, 0x7237, {0x73, 0x74, 0x61, 0x6e, 0x64, 0x2d, 0x69, 0x6e}};

namespace {

using direct3d9::Recorder;
using direct3d9::recorder;

class DirectDraw7 final : public com::ComObject<IDirectDraw7> {
public:
    DirectDraw7() { recorder().object_created(Recorder::Kind::direct_draw); }

    HRESULT WaitForVerticalBlank(DWORD flags, HANDLE event) override {
        direct3d9::log_call("WaitForVerticalBlank", flags);
        // Compares whole values, so both flags combined are refused.
        if (flags != DDWAITVB_BLOCKBEGIN && flags != DDWAITVB_BLOCKEND)
            return DDERR_INVALIDPARAMS;
        return DD_OK;
    }

protected:
    ~DirectDraw7() override { recorder().object_destroyed(Recorder::Kind::direct_draw); }
};

}  // namespace

HRESULT DirectDrawCreateEx(GUID* driver, void** out, REFIID iid, IUnknown* outer) {
    direct3d9::log_call("DirectDrawCreateEx", driver);
    // Checked before anything is written, so a refused call leaves *out as it was.
    if (!out || iid != IID_IDirectDraw7 || outer)
        return DDERR_INVALIDPARAMS;
    *out = static_cast<IDirectDraw7*>(new DirectDraw7());
    return DD_OK;
}

}  // namespace platform::direct_draw
