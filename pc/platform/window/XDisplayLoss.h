#pragma once
// On X11 the program ends through `display_lost` (saving what it can) when its display goes
// under it: the X server ending (Xlib's I/O error) or a window of ours destroyed by another client
// (an X error naming that window as gone). Xlib's own handlers would end the process with exit(),
// whose clean-up then crashes on the dead display. Other X errors go on to the handler that was
// there before. Xlib is the one SDL has loaded, looked up without linking it; on other video
// drivers nothing is done.
#include <SDL_video.h>

namespace platform::window {

// Installs the handlers once, and watches `window`'s X window from now on.
void watch_for_display_loss(SDL_Window* window);
// Stops watching `window`, before it is destroyed by the program itself.
void stop_watching_for_display_loss(SDL_Window* window);

// For tests: watches an X resource id, and hands the installed X error handler an error of
// `error_code` (BadWindow 3, BadDrawable 9, BadValue 2, ...) about `resource`. An error it does not
// take as a loss returns what the earlier handler returned (0 where there was none).
void watch_x_resource_for_tests(unsigned long resource);
int report_x_error_for_tests(unsigned char error_code, unsigned long resource);

}  // namespace platform::window
