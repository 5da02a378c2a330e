#pragma once
#include "platform/com/Com.h"

// The part of DirectDraw the Direct3D 8 plug-in uses: an object of the primary display driver that
// waits for the vertical blank. Presenting already follows the swap interval here, so the wait
// returns at once; it is logged with the Direct3D calls (direct3d9/Recorder.h).
namespace platform::direct_draw {

using com::DWORD;
using com::GUID;
using com::HANDLE;
using com::HRESULT;
using com::IUnknown;
using com::REFIID;

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);

constexpr DWORD DDWAITVB_BLOCKBEGIN = 0x1;
constexpr DWORD DDWAITVB_BLOCKEND = 0x4;

// Identifies the interface DirectDrawCreateEx makes (our own value).
extern const GUID IID_IDirectDraw7;

class IDirectDraw7 : public IUnknown {
public:
    virtual HRESULT WaitForVerticalBlank(DWORD flags, HANDLE event) = 0;
};

// driver null: the primary display driver. out receives an IDirectDraw7*.
HRESULT DirectDrawCreateEx(GUID* driver, void** out, REFIID iid, IUnknown* outer);

}  // namespace platform::direct_draw
