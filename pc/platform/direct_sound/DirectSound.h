#pragma once
#include "platform/com/Com.h"

#include <cstdint>

// The DirectSound 8 calls the sound system makes, offered on OpenAL Soft. Names, flags and units are
// DirectSound's: volumes and outside volumes in hundredths of a decibel (-10000..0), pan -10000
// (left) .. 10000 (right), positions and sizes in bytes of the buffer's own format, 3D values in
// distance units of DirectSound's left-handed space (+x right, +y up, +z ahead).
//
// Objects are reference counted like their Windows namesakes: every pointer handed out carries one
// reference and is given back with Release. A buffer keeps the device's sound output alive, so a
// buffer released after its device is still safe.
//
// DirectSoundCreate8 fails (DSERR_NODRIVER) when no output can be opened; the engine then makes
// silent sounds. Once a device exists, failures of the output underneath (a device unplugged, an
// OpenAL error) never surface as failed calls: the sound simply is not heard.
namespace platform::direct_sound {

using com::DWORD;
using com::GUID;
using com::HRESULT;
using com::ULONG;
using com::WORD;
using LONG = int32_t;
using D3DVALUE = float;
using HWND = void*;  // the window the device cooperates with; only stored

using IID = GUID;

inline constexpr GUID GUID_NULL{};
inline constexpr GUID DS3DALG_DEFAULT{};
// The 3D algorithms all render without head-related filtering here.
inline constexpr GUID DS3DALG_NO_VIRTUALIZATION{0x6f6c6444, 0x0001, 0x0001, {}};
inline constexpr GUID DS3DALG_HRTF_FULL{0x6f6c6444, 0x0001, 0x0002, {}};
inline constexpr GUID DS3DALG_HRTF_LIGHT{0x6f6c6444, 0x0001, 0x0003, {}};
inline constexpr IID IID_IDirectSound8{0x6f6c6444, 0x0002, 0x0001, {}};
inline constexpr IID IID_IDirectSoundBuffer{0x6f6c6444, 0x0002, 0x0002, {}};
inline constexpr IID IID_IDirectSound3DBuffer{0x6f6c6444, 0x0002, 0x0003, {}};
inline constexpr IID IID_IDirectSound3DListener{0x6f6c6444, 0x0002, 0x0004, {}};

// Results.
inline constexpr HRESULT DS_OK = 0;
inline constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT DSERR_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000A);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001E);
inline constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032);
inline constexpr HRESULT DSERR_PRIOLEVELNEEDED = static_cast<HRESULT>(0x88780046);
inline constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064);
inline constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078);

using com::FAILED;
using com::SUCCEEDED;

// Cooperative levels.
inline constexpr DWORD DSSCL_NORMAL = 1;
inline constexpr DWORD DSSCL_PRIORITY = 2;
inline constexpr DWORD DSSCL_EXCLUSIVE = 3;
inline constexpr DWORD DSSCL_WRITEPRIMARY = 4;

// Buffer capabilities (DSBUFFERDESC::dwFlags).
inline constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
inline constexpr DWORD DSBCAPS_STATIC = 0x00000002;
inline constexpr DWORD DSBCAPS_LOCHARDWARE = 0x00000004;
inline constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
inline constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
inline constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
inline constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
inline constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
inline constexpr DWORD DSBCAPS_CTRLPOSITIONNOTIFY = 0x00000100;
inline constexpr DWORD DSBCAPS_STICKYFOCUS = 0x00004000;
inline constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;
inline constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;
inline constexpr DWORD DSBCAPS_MUTE3DATMAXDISTANCE = 0x00020000;
inline constexpr DWORD DSBCAPS_LOCDEFER = 0x00040000;

inline constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
inline constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
inline constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;
inline constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
inline constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

inline constexpr LONG DSBVOLUME_MIN = -10000;
inline constexpr LONG DSBVOLUME_MAX = 0;
inline constexpr LONG DSBPAN_LEFT = -10000;
inline constexpr LONG DSBPAN_CENTER = 0;
inline constexpr LONG DSBPAN_RIGHT = 10000;
inline constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
inline constexpr DWORD DSBFREQUENCY_MIN = 100;
inline constexpr DWORD DSBFREQUENCY_MAX = 200000;
inline constexpr DWORD DSBSIZE_MIN = 4;
inline constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

// 3D.
inline constexpr DWORD DS3D_IMMEDIATE = 0;
inline constexpr DWORD DS3D_DEFERRED = 1;  // accepted; applied at once all the same
inline constexpr DWORD DS3DMODE_NORMAL = 0;
inline constexpr DWORD DS3DMODE_HEADRELATIVE = 1;
inline constexpr DWORD DS3DMODE_DISABLE = 2;
inline constexpr D3DVALUE DS3D_DEFAULTMINDISTANCE = 1.0f;
inline constexpr D3DVALUE DS3D_DEFAULTMAXDISTANCE = 1000000000.0f;
inline constexpr DWORD DS3D_DEFAULTCONEANGLE = 360;
inline constexpr LONG DS3D_DEFAULTCONEOUTSIDEVOLUME = 0;
inline constexpr D3DVALUE DS3D_MAXDOPPLERFACTOR = 10.0f;
inline constexpr D3DVALUE DS3D_MAXROLLOFFFACTOR = 10.0f;

inline constexpr WORD WAVE_FORMAT_PCM = 1;

// The wave format record, laid out as on 32-bit Windows (packed to 2 bytes, 18 bytes long).
#pragma pack(push, 2)
struct WAVEFORMATEX {
    WORD wFormatTag = 0;
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0;
    WORD wBitsPerSample = 0;
    WORD cbSize = 0;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

// dwSize is 36 on 32-bit Windows; CreateSoundBuffer accepts that value.
struct DSBUFFERDESC {
    DWORD dwSize = 0;
    DWORD dwFlags = 0;
    DWORD dwBufferBytes = 0;
    DWORD dwReserved = 0;
    WAVEFORMATEX* lpwfxFormat = nullptr;
    GUID guid3DAlgorithm{};
};
inline constexpr DWORD k_buffer_description_size = 36;

class IUnknown {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;

protected:
    virtual ~IUnknown() = default;
};

class IDirectSoundBuffer : public IUnknown {
public:
    // The play cursor is the byte being heard; the write cursor the first byte that may still be
    // written safely (everything between is already on its way to the output).
    virtual HRESULT GetCurrentPosition(DWORD* play_cursor, DWORD* write_cursor) = 0;
    virtual HRESULT GetStatus(DWORD* status) = 0;
    virtual HRESULT GetVolume(LONG* volume) = 0;
    virtual HRESULT GetPan(LONG* pan) = 0;
    virtual HRESULT GetFrequency(DWORD* frequency) = 0;
    virtual HRESULT GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) = 0;
    // Without a second pointer a lock that would wrap stops at the end of the buffer.
    virtual HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                         DWORD flags) = 0;
    // Plays from the current position; a playing buffer keeps playing (only the looping flag changes).
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT SetCurrentPosition(DWORD position) = 0;
    virtual HRESULT SetVolume(LONG volume) = 0;
    virtual HRESULT SetPan(LONG pan) = 0;
    virtual HRESULT SetFrequency(DWORD frequency) = 0;
    // Stops and keeps the position: the next Play continues from it.
    virtual HRESULT Stop() = 0;
    virtual HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) = 0;
};

class IDirectSound3DBuffer : public IUnknown {
public:
    virtual HRESULT SetConeAngles(DWORD inside_degrees, DWORD outside_degrees, DWORD apply) = 0;
    virtual HRESULT SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT SetConeOutsideVolume(LONG volume, DWORD apply) = 0;
    virtual HRESULT SetMaxDistance(D3DVALUE distance, DWORD apply) = 0;
    virtual HRESULT SetMinDistance(D3DVALUE distance, DWORD apply) = 0;
    virtual HRESULT SetMode(DWORD mode, DWORD apply) = 0;
    virtual HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT GetMinDistance(D3DVALUE* distance) = 0;
    virtual HRESULT GetMaxDistance(D3DVALUE* distance) = 0;
};

class IDirectSound3DListener : public IUnknown {
public:
    virtual HRESULT SetDistanceFactor(D3DVALUE meters_per_unit, DWORD apply) = 0;
    virtual HRESULT SetDopplerFactor(D3DVALUE factor, DWORD apply) = 0;
    virtual HRESULT SetOrientation(D3DVALUE front_x, D3DVALUE front_y, D3DVALUE front_z, D3DVALUE top_x,
                                   D3DVALUE top_y, D3DVALUE top_z, DWORD apply) = 0;
    virtual HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT SetRolloffFactor(D3DVALUE factor, DWORD apply) = 0;
    virtual HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT CommitDeferredSettings() = 0;
};

class IDirectSound8 : public IUnknown {
public:
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
    // The primary buffer (DSBCAPS_PRIMARYBUFFER) is the device's output; with DSBCAPS_CTRL3D it
    // answers IID_IDirectSound3DListener. Secondary buffers: PCM, 8 or 16 bits, 1 or 2 channels;
    // 3D control needs one channel and excludes pan, as on Windows.
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer,
                                      IUnknown* outer) = 0;
    // The duplicate shares the original's samples and starts stopped at position 0 with the
    // original's volume, pan and frequency.
    virtual HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) = 0;
};

// `device` null (or GUID_NULL) is the default playback device, the only one offered.
HRESULT DirectSoundCreate8(const GUID* device, IDirectSound8** direct_sound, IUnknown* outer);

// The conversions DirectSound applies, shared with tests.
// Linear gain of a volume in hundredths of a decibel; DSBVOLUME_MIN is silence.
float volume_to_gain(LONG volume);
// Gains of the left and right channel for a pan: the far side is attenuated by |pan|.
struct ChannelGains {
    float left = 1.0f;
    float right = 1.0f;
};
ChannelGains pan_to_gains(LONG pan);
// DirectSound's distance law (the inverse-distance law clamped to [minimum, maximum]).
float distance_gain(float distance, float min_distance, float max_distance, float rolloff_factor);

}  // namespace platform::direct_sound
