// The main window and its event queue. Events arrive one at a time as the engine's
// window messages. Keyboard, mouse and pad events are no window messages: every poll
// first hands all of them that are queued to the input devices' sink (see
// sdl/sdl_event_sink.h), so that however many arrive they never wait behind the pump's
// few window messages a call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// What the render device draws the window's contents with.
enum class WindowSurface {
    Bare,   // nothing: the device draws nowhere
    OpenGl, // an OpenGL context (PlatformCreateGlContext)
};

struct WindowCreateInfo {
    std::string title;   // UTF-8
    int clientWidth = 0;
    int clientHeight = 0;
    bool fullScreen = false; // a borderless window covering the desktop
    WindowSurface surface = WindowSurface::Bare;
};

// Starts the video and event systems; false when no display can be reached.
bool PlatformVideoStart();
void PlatformVideoStop();

bool PlatformGetDesktopMode(DesktopMode* mode);

// Whether the video system can give a window this surface at all (an OpenGL one cannot
// exist on a video driver that shows nothing).
bool PlatformWindowOffersSurface(WindowSurface surface);
bool PlatformCreateWindow(const WindowCreateInfo& info);
void PlatformDestroyWindow();
bool PlatformWindowExists();
void PlatformSetWindowTitle(const std::string& title);
// The window's icon: `width` x `height` pixels of R, G, B, A bytes, row by row; false
// without a window or when the icon cannot be made.
bool PlatformSetWindowIcon(int width, int height, const unsigned char* rgba);
void PlatformSetFullScreen(bool fullScreen, int clientWidth, int clientHeight);
void PlatformShowCursor(bool visible);
void PlatformRaiseWindow();

// How a picture is scaled into the window, its aspect always kept: filtered
// (unfiltered where the scale is a whole number), unfiltered, or unfiltered at the
// largest whole-number multiple that fits (any scale that fits when the window is
// smaller than the picture).
enum class PresentScaling { Smooth, Sharp, WholeMultiples };
// Where a picture goes in the window, counted from the window's top-left corner in
// pixels, and whether it is drawn without filtering.
struct PresentPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool unfiltered = false;
};
// A width x height picture in a window of windowWidth x windowHeight pixels: as large
// as the scaling allows, centred, the rest black.
PresentPlacement PlacePicture(int width, int height, int windowWidth, int windowHeight, PresentScaling scaling);
// The scaling the present and the mouse use; kept across windows and devices.
void PlatformSetPresentScaling(PresentScaling scaling);
// Where the window shows a width x height picture now: PlacePicture over the window's
// real drawable area (on X asked of the server, since a full-screen request may not
// have been granted). The present puts the back buffer there; the mouse is mapped back
// through it. Zero-sized when there is no window or the window or the picture has no
// area.
PresentPlacement PlatformLetterbox(int width, int height);
// A pixel of the window's drawable area as a pixel of a width x height picture shown
// at `place` (rounding down, on either side of 0), and the first window pixel that
// maps back to a picture's pixel: the arithmetic of PlatformWindowPointToPicture.
void WindowPixelToPicture(const PresentPlacement& place, int width, int height, int windowX, int windowY, int* x,
                          int* y);
void PictureToWindowPixel(const PresentPlacement& place, int width, int height, int x, int y, int* windowX,
                          int* windowY);
// The window's drawable area in pixels, as PlatformLetterbox measures it; false
// without a window or when it has no area.
bool PlatformWindowPixelSize(int* width, int* height);
// A point of the window, in the window's own coordinates (as mouse events give it),
// as a pixel of the picture shown in the letterbox: (0, 0) its top-left pixel, and
// values outside 0..width-1 and 0..height-1 on the bars or beyond the window. False
// when there is no letterbox.
bool PlatformWindowPointToPicture(int windowX, int windowY, int width, int height, int* x, int* y);
// The OpenGL surface of a window made with WindowSurface::OpenGl. A context is made
// current on the main window at creation: a core profile of the version asked for,
// double-buffered, without a depth buffer; null on failure.
using PlatformGlContext = void*;
PlatformGlContext PlatformCreateGlContext(int major, int minor);
void PlatformDeleteGlContext(PlatformGlContext context);
// 1 waits for the display at every swap, 0 does not; false when the driver refuses.
bool PlatformSetGlSwapInterval(int interval);
int PlatformGlSwapInterval();
void PlatformSwapGlWindow();
// The driver's entry point of an OpenGL call for the current context; null when it has none.
void* PlatformGlFunctionAddress(const char* name);
// The refresh rate of the display the window is on, else of the desktop; 0 when unknown.
int PlatformWindowRefreshRate();

// Takes the next event off the queue (None when it is empty).
WindowMessage PlatformPollWindowMessage();
// Queues a MusicEnd message; any thread may post it once the video system has started.
void PlatformPostMusicEnd(int device);

// Keeps the screen saver off while the engine runs; undone at PlatformVideoStop.
void PlatformHoldScreenSaver();

// The start-up question: a Yes/No box with No as the default; where the desktop cannot
// show one, the same question in a window of its own. 1 Yes, 0 No, -1 when neither
// can be shown. The answers are labelled as the labels say.
struct YesNoLabels {
    std::string yes;
    std::string no;
};
int PlatformAskYesNo(const std::string& caption, const std::string& text, const YesNoLabels& labels);
// The question in its own window only (Y/N, Enter, Escape, arrows, a click; the close
// box answers No); -1 when no window or no font can be had.
int PlatformAskYesNoInWindow(const std::string& caption, const std::string& text, const YesNoLabels& labels);
// A question in a window of the engine's own, on every desktop: its text, a row of
// answers and, when it has a label, a check box under them. The arrows move the
// highlight over the answers and the box, Tab and Shift+Tab go round; Enter or Space
// takes the highlighted answer or ticks the box; an answer's letter answers at once
// and the box's letter ticks it; Escape and the close box give `escapeValue` with
// the box unticked.
struct QuestionAnswer {
    std::string label;
    char key = 0;  // 'A'..'Z', shown after the label; 0 for none
    int value = 0; // what the question returns for it, 0 or more
};
constexpr size_t kMaxQuestionAnswers = 3;
struct WindowQuestion {
    std::string caption, text;
    std::vector<QuestionAnswer> answers; // 1 .. kMaxQuestionAnswers, left to right
    size_t highlighted = 0;              // the answer highlighted at first
    int escapeValue = 0;
    std::string checkBoxLabel; // empty: no box
    char checkBoxKey = 0;
};
// The value of the answer given and whether the box was ticked then; -1 (not ticked)
// when no window or font can be had, or where nobody would see the window (the
// headless video drivers, unless PlatformRefuseMessageBox stands in for a desktop).
int PlatformAskInWindow(const WindowQuestion& question, bool* ticked);
// Test switches: act as a desktop where no message box can be shown (and where the
// question window is seen even on a headless video driver), and see every frame the
// question window draws (0xAARRGGBB words, row by row; null stops).
void PlatformRefuseMessageBox(bool refused);
using QuestionFrameObserver = void (*)(const uint32_t* pixels, int width, int height);
void PlatformObserveQuestionFrames(QuestionFrameObserver observer);
