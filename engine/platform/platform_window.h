// The main window and its event queue. Events arrive one at a time as the engine's
// window messages. Keyboard, mouse and pad events are no window messages: every poll
// first hands all of them that are queued to the input devices' sink (see
// sdl/sdl_event_sink.h), so that however many arrive they never wait behind the pump's
// few window messages a call.
#pragma once

#include <cstdint>
#include <string>

enum class WindowMessageKind {
    None,         // the queue is empty
    Activate,     // value 1: the window gained the focus; 0: it lost it
    Size,         // value: kSizeRestored, kSizeMinimized or kSizeMaximized
    Paint,        // the window must be shown again
    Close,        // the close box, or the desktop asked the program to end
    Input,        // an input event pushed while the queue was read, already given to the input devices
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

// The start-up question: a Yes/No box with No as the default; where the desktop cannot
// show one, the same question in a window of its own. 1 Yes, 0 No, -1 when neither
// can be shown.
int PlatformAskYesNo(const std::string& caption, const std::string& text);
// The question in its own window only (Y/N, Enter, Escape, arrows, a click; the close
// box answers No); -1 when no window or no font can be had.
int PlatformAskYesNoInWindow(const std::string& caption, const std::string& text);
// Test switches: act as a desktop where no message box can be shown, and see every
// frame the question window draws (0xAARRGGBB words, row by row; null stops).
void PlatformRefuseMessageBox(bool refused);
using QuestionFrameObserver = void (*)(const uint32_t* pixels, int width, int height);
void PlatformObserveQuestionFrames(QuestionFrameObserver observer);
