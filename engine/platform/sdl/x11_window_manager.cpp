// Whether a window manager looks after an X window's screen and so answers the
// full-screen request SDL makes for it. Without one nobody resizes the window, and
// the window backend covers the screen with the window itself.
#include "platform/sdl/x11_window_manager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>

namespace {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The window a window's _NET_SUPPORTING_WM_CHECK names; 0 when it names none or the
// window is gone (the error that gives is caught here instead of ending the program).
Window SupportingWindow(Display* display, Window window, Atom check)
{
    XSync(display, False);
    const auto previous = XSetErrorHandler(IgnoreXError);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr)
        named = Window(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr) XFree(data);
    XSync(display, False);
    XSetErrorHandler(previous);
    return named;
}

} // namespace

bool SdlWindowManagerAnswers(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return true;
    // A running manager's check window names itself; a manager that has gone leaves
    // the root's property naming a window that no longer exists.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window named = SupportingWindow(display, attributes.root, check);
    return named != 0 && SupportingWindow(display, named, check) == named;
}
#else
// Built without X (Windows): SDL's own full screen is used everywhere.
bool SdlWindowManagerAnswers(SDL_Window*) { return true; }
#endif
