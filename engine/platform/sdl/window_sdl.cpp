// The main window and event queue on SDL2.
#include "platform/platform_window.h"
#include "platform/sdl/sdl_event_sink.h"

#include <atomic>

namespace {

struct SdlWindowState {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SdlInputEventSink inputSink = nullptr;
    // Registered once; read by the mixer's thread when a piece of music ends.
    std::atomic<Uint32> musicEndEvent{0};
};

SdlWindowState sdl;
bool messageBoxRefused = false;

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

} // namespace

void SdlSetInputEventSink(SdlInputEventSink sink) { sdl.inputSink = sink; }

SDL_Window* SdlMainWindow() { return sdl.window; }

bool PlatformVideoStart()
{
    if (sdl.videoStarted) return true;
    // Pads keep reporting while the window is unfocused (the engine itself decides
    // what to do while inactive), and a focus loss does not minimise a full screen.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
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

bool PlatformCreateWindow(const WindowCreateInfo& info)
{
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    flags |= info.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
    sdl.window = SDL_CreateWindow(info.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, info.clientWidth,
                                  info.clientHeight, flags);
    return sdl.window != nullptr;
}

void PlatformDestroyWindow()
{
    if (sdl.window == nullptr) return;
    SDL_DestroyWindow(sdl.window);
    sdl.window = nullptr;
}

void PlatformSetWindowTitle(const std::string& title)
{
    if (sdl.window != nullptr) SDL_SetWindowTitle(sdl.window, title.c_str());
}

void PlatformSetFullScreen(bool fullScreen, int clientWidth, int clientHeight)
{
    if (sdl.window == nullptr) return;
    SDL_SetWindowFullscreen(sdl.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
        SDL_SetWindowSize(sdl.window, clientWidth, clientHeight);
        SDL_SetWindowPosition(sdl.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void PlatformShowCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void PlatformRaiseWindow()
{
    if (sdl.window != nullptr) SDL_RaiseWindow(sdl.window);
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

int PlatformAskYesNo(const std::string& caption, const std::string& text)
{
    const SDL_MessageBoxButtonData buttons[] = {
        {0, 1, "はい"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "いいえ"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, caption.c_str(), text.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    if (!messageBoxRefused && SDL_ShowMessageBox(&box, &pressed) == 0) return pressed == 1 ? 1 : 0;
    // A window on a headless video driver is seen by no one, so the question cannot be
    // asked there, unless a test stands in for a desktop that lacks the box.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool headless = driver != nullptr && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
    if (headless && !messageBoxRefused) return -1;
    return PlatformAskYesNoInWindow(caption, text);
}

void PlatformRefuseMessageBox(bool refused) { messageBoxRefused = refused; }
