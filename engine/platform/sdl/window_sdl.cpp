// The main window and event queue on SDL2, and the window's OpenGL surface.
#include "platform/platform_window.h"
#include "platform/sdl/sdl_event_sink.h"
#include "platform/sdl/x11_window_manager.h"

#include <SDL_syswm.h>

#include <atomic>
#include <clocale>
#include <cstring>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <langinfo.h>
#endif

namespace {

struct SdlWindowState {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SdlInputEventSink inputSink = nullptr;
    // Registered once; read by the mixer's thread when a piece of music ends.
    std::atomic<Uint32> musicEndEvent{0};
    PresentScaling presentScaling = PresentScaling::Smooth;
    // Where the window was when it last went full screen (empty when it started full
    // screen), so that leaving full screen gives it back.
    SDL_Rect windowedPlace{0, 0, 0, 0};
    // Full screen made by sizing the window over the display, where no window manager
    // answers SDL's full-screen request.
    bool coveringByHand = false;
};

SdlWindowState sdl;

// The X server's legacy window name is written in the character set of the program's
// locale, and titles are UTF-8: the character type is taken from the environment, and
// where that is not UTF-8 (the plain C locale) from C.UTF-8, so the name is converted
// instead of being sent as Latin-1 bytes. Nothing else of the locale changes.
void ChooseUtf8CharacterType()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    const auto isUtf8 = [] { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; };
    if (std::setlocale(LC_CTYPE, "") != nullptr && isUtf8()) return;
    if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && isUtf8()) return;
    std::setlocale(LC_CTYPE, "C");
#endif
}

// Keyboards, mice, pads, touch and sensors: none of their events is a window message.
struct EventRange {
    Uint32 first, last;
};
constexpr EventRange kInputEventRanges[] = {
    {SDL_KEYDOWN, SDL_CLIPBOARDUPDATE - 1}, // keyboard, mouse, joystick, controller, touch, gesture
    {SDL_SENSORUPDATE, SDL_SENSORUPDATE},
};

bool IsInputEvent(Uint32 type)
{
    for (const EventRange& range : kInputEventRanges)
        if (type >= range.first && type <= range.last) return true;
    return false;
}

// Takes every input event off the queue, wherever it stands among the window
// messages, and hands it to the input devices. The pump takes only a few window
// messages a call, so input left in the queue would reach the keys late, or be lost
// once a flood of pad or mouse motion filled the queue.
void DeliverInputEvents()
{
    constexpr int kBatch = 64;
    SDL_Event events[kBatch];
    for (const EventRange& range : kInputEventRanges) {
        int taken = 0;
        while ((taken = SDL_PeepEvents(events, kBatch, SDL_GETEVENT, range.first, range.last)) > 0)
            for (int i = 0; i < taken; ++i)
                if (sdl.inputSink != nullptr) sdl.inputSink(events[i]);
    }
}

WindowMessage TranslateWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return {WindowMessageKind::Activate, 1};
    case SDL_WINDOWEVENT_FOCUS_LOST: return {WindowMessageKind::Activate, 0};
    case SDL_WINDOWEVENT_MINIMIZED: return {WindowMessageKind::Size, kSizeMinimized};
    case SDL_WINDOWEVENT_MAXIMIZED: return {WindowMessageKind::Size, kSizeMaximized};
    case SDL_WINDOWEVENT_RESTORED: return {WindowMessageKind::Size, kSizeRestored};
    case SDL_WINDOWEVENT_EXPOSED: return {WindowMessageKind::Paint, 0};
    case SDL_WINDOWEVENT_CLOSE: return {WindowMessageKind::Close, 0};
    default: return {WindowMessageKind::Other, 0};
    }
}

// The window's size in points (as mouse events count) and in drawable pixels, as it
// is now. On X11 both are asked of the X server: SDL takes a full-screen request as
// granted, but without a window manager nobody resizes the window, and a window
// manager may give another size than asked. False without a window or area.
struct WindowSizes {
    int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
};
bool MeasureWindow(WindowSizes* sizes)
{
    if (sdl.window == nullptr) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes attributes{};
    if (SDL_GetWindowWMInfo(sdl.window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
        sizes->pointsWide = sizes->pixelsWide = attributes.width;
        sizes->pointsHigh = sizes->pixelsHigh = attributes.height;
    } else
#endif
    {
        SDL_GetWindowSize(sdl.window, &sizes->pointsWide, &sizes->pointsHigh);
        SDL_GL_GetDrawableSize(sdl.window, &sizes->pixelsWide, &sizes->pixelsHigh);
    }
    return sizes->pointsWide > 0 && sizes->pointsHigh > 0 && sizes->pixelsWide > 0 && sizes->pixelsHigh > 0;
}

} // namespace

void SdlSetInputEventSink(SdlInputEventSink sink) { sdl.inputSink = sink; }

PresentPlacement PlatformLetterbox(int width, int height)
{
    WindowSizes sizes;
    if (!MeasureWindow(&sizes) || width <= 0 || height <= 0) return {};
    return PlacePicture(width, height, sizes.pixelsWide, sizes.pixelsHigh, sdl.presentScaling);
}

void PlatformSetPresentScaling(PresentScaling scaling) { sdl.presentScaling = scaling; }

bool PlatformWindowPointToPicture(int windowX, int windowY, int width, int height, int* x, int* y)
{
    WindowSizes sizes;
    const PresentPlacement box = PlatformLetterbox(width, height);
    if (box.width <= 0 || box.height <= 0 || !MeasureWindow(&sizes)) return false;
    // The window's points to its drawable pixels (more of them on a scaled desktop),
    // then the letterbox's pixels to the picture's.
    const auto toPixel = [](int point, int points, int pixels) { return int(int64_t(point) * pixels / points); };
    WindowPixelToPicture(box, width, height, toPixel(windowX, sizes.pointsWide, sizes.pixelsWide),
                         toPixel(windowY, sizes.pointsHigh, sizes.pixelsHigh), x, y);
    return true;
}

bool PlatformWindowPixelSize(int* width, int* height)
{
    WindowSizes sizes;
    if (!MeasureWindow(&sizes)) return false;
    *width = sizes.pixelsWide;
    *height = sizes.pixelsHigh;
    return true;
}

SDL_Window* SdlMainWindow() { return sdl.window; }

bool PlatformVideoStart()
{
    if (sdl.videoStarted) return true;
    // Pads keep reporting while the window is unfocused (the engine itself decides
    // what to do while inactive), and a focus loss does not minimise a full screen.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    ChooseUtf8CharacterType();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    if (sdl.musicEndEvent == 0) sdl.musicEndEvent = SDL_RegisterEvents(1);
    sdl.videoStarted = true;
    return true;
}

void PlatformVideoStop()
{
    if (!sdl.videoStarted) return;
    PlatformDestroyWindow();
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdl.videoStarted = false;
}

bool PlatformGetDesktopMode(DesktopMode* mode)
{
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
    mode->width = desktop.w;
    mode->height = desktop.h;
    const int bits = int(SDL_BITSPERPIXEL(desktop.format));
    mode->colorBits = (bits == 24 && SDL_BYTESPERPIXEL(desktop.format) == 4) ? 32 : bits;
    mode->refreshRate = desktop.refresh_rate;
    return true;
}

bool PlatformWindowOffersSurface(WindowSurface surface)
{
    // The dummy driver shows nothing and has no OpenGL at all.
    const char* driver = SDL_GetCurrentVideoDriver();
    return surface == WindowSurface::Bare || driver == nullptr || SDL_strcasecmp(driver, "dummy") != 0;
}

namespace {

// Full screen: the window manager's where one answers, else the window sized and
// placed over the whole display. `fromWindow` keeps the window's place to return to.
void EnterFullScreen(bool fromWindow)
{
    if (fromWindow) {
        SDL_GetWindowPosition(sdl.window, &sdl.windowedPlace.x, &sdl.windowedPlace.y);
        SDL_GetWindowSize(sdl.window, &sdl.windowedPlace.w, &sdl.windowedPlace.h);
    }
    SDL_Rect display{};
    sdl.coveringByHand = !SdlWindowManagerAnswers(sdl.window) &&
                         SDL_GetDisplayBounds(SDL_max(SDL_GetWindowDisplayIndex(sdl.window), 0), &display) == 0;
    if (!sdl.coveringByHand) {
        SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowPosition(sdl.window, display.x, display.y);
    SDL_SetWindowSize(sdl.window, display.w, display.h);
    SDL_RaiseWindow(sdl.window);
}

// Back to a resizable window where the player last had it, or of the given size in
// the middle of the display when the window started full screen.
void LeaveFullScreen(int clientWidth, int clientHeight)
{
    if (!sdl.coveringByHand) SDL_SetWindowFullscreen(sdl.window, 0);
    sdl.coveringByHand = false;
    SDL_SetWindowResizable(sdl.window, SDL_TRUE);
    const SDL_Rect& place = sdl.windowedPlace;
    const bool known = place.w > 0 && place.h > 0;
    SDL_SetWindowSize(sdl.window, known ? place.w : clientWidth, known ? place.h : clientHeight);
    if (known) SDL_SetWindowPosition(sdl.window, place.x, place.y);
    else SDL_SetWindowPosition(sdl.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

} // namespace

bool PlatformCreateWindow(const WindowCreateInfo& info)
{
    // On X the window is made hidden and windowed, so that full screen is set up (by
    // the window manager or by hand) before it is first seen; elsewhere SDL's full
    // screen is asked for at once. Always resizable, so that leaving full screen gives
    // a window the player can size.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool onX = driver != nullptr && SDL_strcmp(driver, "x11") == 0;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (onX ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (info.surface == WindowSurface::OpenGl) flags |= SDL_WINDOW_OPENGL;
    if (info.fullScreen && !onX) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl.window = SDL_CreateWindow(info.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, info.clientWidth,
                                  info.clientHeight, flags);
    if (sdl.window == nullptr) return false;
    sdl.windowedPlace = {0, 0, 0, 0};
    sdl.coveringByHand = false;
    if (onX && info.fullScreen) EnterFullScreen(false);
    if (onX) SDL_ShowWindow(sdl.window);
    return true;
}

void PlatformDestroyWindow()
{
    if (sdl.window == nullptr) return;
    SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
}

bool PlatformWindowExists() { return sdl.window != nullptr; }

void PlatformSetWindowTitle(const std::string& title)
{
    if (sdl.window != nullptr) SDL_SetWindowTitle(sdl.window, title.c_str());
}

bool PlatformSetWindowIcon(int width, int height, const unsigned char* rgba)
{
    if (sdl.window == nullptr) return false;
    // SDL copies the pixels into the window's icon property; the surface only borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    SDL_SetWindowIcon(sdl.window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void PlatformSetFullScreen(bool fullScreen, int clientWidth, int clientHeight)
{
    if (sdl.window == nullptr) return;
    if (fullScreen) EnterFullScreen(true);
    else LeaveFullScreen(clientWidth, clientHeight);
}

void PlatformShowCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void PlatformRaiseWindow()
{
    if (sdl.window != nullptr) SDL_RaiseWindow(sdl.window);
}

PlatformGlContext PlatformCreateGlContext(int major, int minor)
{
    if (sdl.window == nullptr) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GLContext context = SDL_GL_CreateContext(sdl.window);
    if (context != nullptr) SDL_GL_MakeCurrent(sdl.window, context);
    return context;
}

void PlatformDeleteGlContext(PlatformGlContext context)
{
    if (context == nullptr) return;
    SDL_GL_MakeCurrent(sdl.window, nullptr);
    SDL_GL_DeleteContext(context);
}

bool PlatformSetGlSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

int PlatformGlSwapInterval() { return SDL_GL_GetSwapInterval(); }

void PlatformSwapGlWindow() { SDL_GL_SwapWindow(sdl.window); }

void* PlatformGlFunctionAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

int PlatformWindowRefreshRate()
{
    SDL_DisplayMode mode{};
    int rate = (sdl.window != nullptr && SDL_GetWindowDisplayMode(sdl.window, &mode) == 0) ? mode.refresh_rate : 0;
    if (rate == 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) rate = mode.refresh_rate;
    return rate;
}

void PlatformHoldScreenSaver() { SDL_DisableScreenSaver(); }

WindowMessage PlatformPollWindowMessage()
{
    SDL_PumpEvents();
    DeliverInputEvents();
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) return {};
    if (event.type == SDL_QUIT) return {WindowMessageKind::Close, 0};
    if (event.type == SDL_WINDOWEVENT) return TranslateWindowEvent(event.window);
    if (event.type == sdl.musicEndEvent.load()) return {WindowMessageKind::MusicEnd, event.user.code};
    if (IsInputEvent(event.type)) {
        if (sdl.inputSink != nullptr) sdl.inputSink(event);
        return {WindowMessageKind::Input, 0};
    }
    return {WindowMessageKind::Other, 0};
}

void PlatformPostMusicEnd(int device)
{
    const Uint32 type = sdl.musicEndEvent;
    if (type == 0 || type == Uint32(-1)) return;
    SDL_Event event{};
    event.user.type = type;
    event.user.code = device;
    SDL_PushEvent(&event);
}
