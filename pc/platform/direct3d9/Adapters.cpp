/*
 * Supplies the list of display adapters and their modes to the interface objects. The recording
 * backend returns the adapters scripted in the recorder; otherwise SDL is asked, and each display
 * becomes one adapter. Modes are kept per format, and adapter_modes reads them back for one format
 * or for all.
 */
#include "platform/direct3d9/Adapters.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <tuple>

namespace platform::direct3d9 {

namespace {

std::vector<ScriptedAdapter> sdl_adapters() {
    std::vector<ScriptedAdapter> adapters;
    // Without video there are no adapters and the list is empty. A successful start is matched by
    // the quit at the end.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return adapters;
    int displays = SDL_GetNumVideoDisplays();
    for (int display = 0; display < displays; ++display) {
        ScriptedAdapter adapter;
        const char* name = SDL_GetDisplayName(display);
        adapter.description = std::string("OpenGL on ") + (name ? name : "display") + " (" +
                              SDL_GetCurrentVideoDriver() + ")";
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0)
            adapter.desktop = {UINT(desktop.w), UINT(desktop.h), UINT(desktop.refresh_rate), D3DFMT_X8R8G8B8};
        std::vector<D3DDISPLAYMODE> modes;
        for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
            SDL_DisplayMode mode;
            // Drops low-colour modes such as 16-bit RGB565. The limit is 24 because SDL counts
            // XRGB8888 as 24 bits.
            if (SDL_GetDisplayMode(display, i, &mode) == 0 && SDL_BITSPERPIXEL(mode.format) >= 24)
                modes.push_back({UINT(mode.w), UINT(mode.h), UINT(mode.refresh_rate), D3DFMT_X8R8G8B8});
        }
        if (modes.empty())
            modes.push_back(adapter.desktop);
        std::sort(modes.begin(), modes.end(), [](const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
            return std::tie(a.Width, a.Height, a.RefreshRate) < std::tie(b.Width, b.Height, b.RefreshRate);
        });
        // std::unique removes only neighbours, so the sort must come first. Duplicates arise
        // because differing SDL formats are all listed as X8R8G8B8.
        modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
        adapter.modes.clear();
        adapter.modes[D3DFMT_X8R8G8B8] = modes;
        adapter.depth_formats = {D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16};
        adapters.push_back(adapter);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return adapters;
}

}  // namespace

std::vector<ScriptedAdapter> query_adapters(Backend backend) {
    if (backend == Backend::recording)
        return recorder().adapters;
    return sdl_adapters();
}

std::vector<D3DDISPLAYMODE> adapter_modes(const ScriptedAdapter& adapter, D3DFORMAT format) {
    if (format != D3DFMT_UNKNOWN) {
        auto found = adapter.modes.find(format);
        return found == adapter.modes.end() ? std::vector<D3DDISPLAYMODE>{} : found->second;
    }
    std::vector<D3DDISPLAYMODE> all;
    for (const auto& [_, modes] : adapter.modes)
        all.insert(all.end(), modes.begin(), modes.end());
    return all;
}

}  // namespace platform::direct3d9
