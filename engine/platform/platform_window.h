// The main window and its event queue. Events arrive one at a time as the engine's
// window messages; keyboard and pad events are handed to the input devices' sink
// (see sdl/sdl_event_sink.h) and reported as kind Input.
#pragma once

#include <string>

enum class WindowMessageKind {
    None,         // the queue is empty
    Activate,     // value 1: the window gained the focus; 0: it lost it
    Size,         // value: kSizeRestored, kSizeMinimized or kSizeMaximized
    Paint,        // the window must be shown again
    Close,        // the close box, or the desktop asked the program to end
    Input,        // a keyboard or pad event, already given to the input devices
    MusicEnd,     // value: the MIDI device whose piece has ended (platform_midi.h)
    Other,        // anything the engine does not handle
};

constexpr int kSizeRestored = 0;
constexpr int kSizeMinimized = 1;
constexpr int kSizeMaximized = 2;

struct WindowMessage {
    WindowMessageKind kind = WindowMessageKind::None;
    int value = 0;
};

struct DesktopMode {
    int width = 0;
    int height = 0;
    int colorBits = 0;   // 24-bit colour in 4-byte pixels counts as 32
    int refreshRate = 0; // 0 when unknown
};

struct WindowCreateInfo {
    std::string title;   // UTF-8
    int clientWidth = 0;
    int clientHeight = 0;
    bool fullScreen = false; // a borderless window covering the desktop
};

// Starts the video and event systems; false when no display can be reached.
bool PlatformVideoStart();
void PlatformVideoStop();

bool PlatformGetDesktopMode(DesktopMode* mode);

bool PlatformCreateWindow(const WindowCreateInfo& info);
void PlatformDestroyWindow();
bool PlatformWindowExists();
void PlatformSetWindowTitle(const std::string& title);
void PlatformSetFullScreen(bool fullScreen, int clientWidth, int clientHeight);
void PlatformShowCursor(bool visible);
void PlatformRaiseWindow();

// Takes the next event off the queue (None when it is empty).
WindowMessage PlatformPollWindowMessage();
// Queues a MusicEnd message; any thread may post it once the video system has started.
void PlatformPostMusicEnd(int device);

// Keeps the screen saver off while the engine runs; undone at PlatformVideoStop.
void PlatformHoldScreenSaver();

// The start-up question: a Yes/No box with No as the default. false for No, or when
// no box can be shown.
bool PlatformAskYesNo(const std::string& caption, const std::string& text);
