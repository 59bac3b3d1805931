// Full screen where no window manager gives it. SDL asks an X window manager
// to make a window full screen and takes the display's size for granted; with
// none running (a bare X server, a kiosk) the window keeps its old size and
// place while the picture is drawn for the whole display, so the user sees a
// cut-out of it. This puts such a window over the display's bounds itself.
#pragma once

struct SDL_Window;

namespace rw::sdl_detail {

struct Rect;

// For a full-screen X window that does not cover `bounds` exactly: moves and
// sizes it to them (SDL moves no full-screen window) and raises it. True when
// it did; false when the window already covers them, or is not an X window
// (another video driver does full screen itself), or Xlib cannot be reached.
bool coverBoundsIfUncovered(SDL_Window* window, const Rect& bounds);

}  // namespace rw::sdl_detail
