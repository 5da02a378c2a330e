/*
 * Makes and shows native cursors through SDL for the state BasicBackend keeps. The hooks first
 * check that SDL's video subsystem is up, and without it they make, free and show nothing.
 */
#include "platform/cursors/SdlBackend.h"

#include <SDL.h>

namespace platform::cursors {

SdlBackend::~SdlBackend() {
    release_all();
}

void* SdlBackend::create_native(SystemCursor id) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return nullptr;
    switch (id) {
    case idc_wait:
        return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    case idc_size_nwse:
        return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENWSE);
    case idc_size_nesw:
        return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENESW);
    case idc_size_we:
        return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEWE);
    case idc_size_ns:
        return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS);
    // The arrow shares the final return with ids outside the list, so an unknown id also gives an
    // arrow.
    case idc_arrow:
        break;
    }
    return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

void* SdlBackend::create_native(const CursorImage& image) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return nullptr;
    // The surface borrows the picture's pixels. RGBA32 names the byte order red, green, blue,
    // alpha on either endianness, matching CursorImage.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotspot_x, image.hotspot_y);
    // SDL has copied the pixels into the cursor by now, so the surface can go.
    SDL_FreeSurface(surface);
    return cursor;
}

void SdlBackend::destroy_native(void* native) {
    if (native && SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_FreeCursor(static_cast<SDL_Cursor*>(native));
}

void SdlBackend::apply(const Cursor* cursor, bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    // SDL has no "no cursor" cursor: a null cursor is shown as a hidden pointer.
    if (cursor && cursor->native)
        SDL_SetCursor(static_cast<SDL_Cursor*>(cursor->native));
    // The shape is set above even while hidden, so showing the pointer later reveals the right
    // one.
    SDL_ShowCursor(visible && cursor ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform::cursors
