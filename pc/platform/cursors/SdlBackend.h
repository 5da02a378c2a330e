#pragma once
#include "platform/cursors/BasicBackend.h"

namespace platform::cursors {

// Shows cursors through SDL's mouse cursor. SDL's video subsystem is brought up by the window;
// before that (or without a display) the native cursors stay null and nothing is shown.
class SdlBackend final : public BasicBackend {
public:
    ~SdlBackend() override;

protected:
    void* create_native(SystemCursor id) override;
    void* create_native(const CursorImage& image) override;
    void destroy_native(void* native) override;
    void apply(const Cursor* cursor, bool visible) override;
};

}  // namespace platform::cursors
