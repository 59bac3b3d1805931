#include "platform/sdl/x11_cover.h"

// The program's own headers come before Xlib's (through SDL_syswm.h),
// whose macros (None, Bool, ...) would rename words of theirs.
// clang-format off
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_syswm.h>
// clang-format on

namespace rw::sdl_detail {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The few Xlib calls needed, looked up in the libX11 that SDL's X11 driver
// already has loaded: the program links no X library of its own, and runs
// unchanged where SDL uses another video driver.
struct Xlib {
  decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
  decltype(&XTranslateCoordinates) translateCoordinates = nullptr;
  decltype(&XMoveResizeWindow) moveResizeWindow = nullptr;
  decltype(&XRaiseWindow) raiseWindow = nullptr;
  decltype(&XSync) sync = nullptr;
  bool complete = false;
};

template <typename Function>
void lookUp(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
}

const Xlib* xlib() {
  static const Xlib loaded = [] {
    Xlib found;
    // Kept open for the life of the program, as SDL keeps it.
    void* library = SDL_LoadObject("libX11.so.6");
    if (!library) return found;
    lookUp(library, "XGetWindowAttributes", found.getWindowAttributes);
    lookUp(library, "XTranslateCoordinates", found.translateCoordinates);
    lookUp(library, "XMoveResizeWindow", found.moveResizeWindow);
    lookUp(library, "XRaiseWindow", found.raiseWindow);
    lookUp(library, "XSync", found.sync);
    found.complete = found.getWindowAttributes && found.translateCoordinates &&
                     found.moveResizeWindow && found.raiseWindow && found.sync;
    return found;
  }();
  return loaded.complete ? &loaded : nullptr;
}

}  // namespace

bool coverBoundsIfUncovered(SDL_Window* window, const Rect& bounds) {
  if (!window || bounds.width <= 0 || bounds.height <= 0) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  const Xlib* x = xlib();
  if (!x) return false;
  Display* display = info.info.x11.display;
  const Window xWindow = info.info.x11.window;

  // What the X server has now, whatever SDL believes: a window manager that
  // made the window full screen has answered by the time SDL returns (it
  // waits briefly for that), and then the window already covers the display.
  x->sync(display, False);
  XWindowAttributes attributes;
  if (x->getWindowAttributes(display, xWindow, &attributes) == 0) return false;
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  if (!x->translateCoordinates(display, xWindow, attributes.root, 0, 0, &rootX, &rootY, &child)) {
    return false;
  }
  if (Rect{rootX, rootY, attributes.width, attributes.height} == bounds) return false;

  // A window manager that is merely slow gets a request for the very place
  // it would give the window, so nothing is fought over.
  x->moveResizeWindow(display, xWindow, bounds.x, bounds.y, static_cast<unsigned>(bounds.width),
                      static_cast<unsigned>(bounds.height));
  x->raiseWindow(display, xWindow);
  x->sync(display, False);
  return true;
}

#else

bool coverBoundsIfUncovered(SDL_Window*, const Rect&) { return false; }

#endif

}  // namespace rw::sdl_detail
