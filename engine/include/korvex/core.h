/// @file
/// @brief Start-up, the main window, the log, errors, random numbers, clocks and the program's files.
///
/// The engine core's operations a game calls: start-up and shut-down, the main
/// window and its message pump, the log, why a call failed, random numbers, clocks,
/// the archive key, and the file helpers a game uses for its own small files.
///
/// A program makes its settings (window mode, screen mode, log, archive key), calls
/// EngineStartup, then runs one frame per loop: draw, PresentFrame, PumpMessages. All
/// of it runs on one thread, the one that called EngineStartup, unless a call says
/// otherwise. An operation that fails returns -1 (or what its text says), and
/// GetLastErrorText() then gives the reason in plain English, naming the path, handle
/// or value (see the Errors group below); failures the log records, such as a file
/// that cannot be loaded, are also written there (see SetLogLineSink and
/// KORVEX_LOG_STDERR below).
///
/// Environment variables the engine reads:
/// - `KORVEX_LOG_STDERR=1` copies every log text to standard error, time stamps
///   included, also while the log file is switched off (SetLogFileEnabled(0)).
/// - `KORVEX_LOG_DEBUG=1` adds debug lines to the log: the start-up timeline (each
///   step from EngineStartup to the first PresentFrame, with its start, end, time and
///   number of runs in milliseconds), written once the first frame is presented.
/// - `KORVEX_SOUNDFONT` names the `.sf2` file MIDI music plays through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// @name Start-up and shut-down
/// @{

/// Starts the engine: the log, the main window (and the single-instance check, see
/// SetDoubleStartAllowed), input, sound and graphics, in that order. A machine without
/// an audio device starts without sound.
/// @return 0, also when the engine already runs; -1 when the window, input or graphics
///         cannot start (the log says why; what had started is stopped again) or when
///         another copy of the same program runs.
int EngineStartup();

/// Stops the engine: deletes every picture, sound, music and font handle, stops
/// input and sound, closes the window and returns to the start-up directory. Handles
/// are invalid afterwards. May be followed by another EngineStartup.
/// @return 0 (also when the engine was not running).
int EngineShutdown();

/// @}

/// @name Settings made before start-up
/// @{

/// Switches the log file (`Log.txt` in the working directory, recreated at each
/// start-up) on or off. It is on by default. With the file off the log line sink and
/// KORVEX_LOG_STDERR still see every line.
/// @param enabled 0 off, anything else on.
/// @return 0.
int SetLogFileEnabled(int enabled);

/// Chooses between a window and full screen. Before start-up it only records the
/// choice; afterwards the window changes at once. Full screen is a desktop-sized
/// borderless window with the picture scaled to fit, its aspect kept. Full screen is
/// the default: a program that never calls ChangeWindowMode(1) starts full screen, with
/// a 16-bit back buffer unless SelectScreenMode asks for 32 bits.
/// @param windowed 1 (or any other non-zero value) a window of the screen's size, 0
///        full screen (the default).
/// @return 0; -1 when full screen is asked for after start-up and the screen is
///         larger than the desktop.
int ChangeWindowMode(int windowed);

/// The window mode chosen: works before start-up too.
/// @return 1 while windowed (or about to start windowed), 0 full screen (also before
///         start-up when ChangeWindowMode(1) has not been called).
int GetWindowMode();

/// Whether a second copy of the same program may run. A program is known by its
/// executable's path together with its window class (the window title set before
/// start-up, else a fixed default), so two different programs on the engine run side
/// by side; a second copy of the same program is refused by default: its EngineStartup
/// returns -1.
/// @param allowed 0 refuse a second copy (the default), anything else allow it.
/// @return 0.
int SetDoubleStartAllowed(int allowed);

/// Whether another copy of this program runs now: the copy this one's EngineStartup
/// would refuse (see SetDoubleStartAllowed), so that a program can tell its player
/// before it asks or shows anything. Works before start-up; after it, a copy that
/// holds the program's lock itself gets 0.
/// @return 1 when another copy runs; 0 when none does or it cannot be told (no safe
///         folder for the lock).
int IsAnotherCopyRunning();

/// The key string of the program's archives, as given to `kvapack pack --key`. Set
/// before the first file of an archive is read: an archive opened once keeps its key.
/// An archive whose first bytes decode under neither this key nor the engine's fixed
/// fallback key is not used: its folder is read from disk, and a load that fails
/// there names the archive and the key as the reason.
/// @param keyString UTF-8 text, copied; null or "" for the default key.
void SetArchiveKeyString(const char* keyString);

/// @}

/// @name The log
/// @{

/// Receives each line of the log, with its tab indentation but without time stamp and
/// line end. Its texts are the engine's own (in Japanese); a failed load adds a line in
/// English that names the file and the reason, such as
/// `load failed: Data/title.png: no such file`.
/// @param line The line; valid only during the call.
using LogLineSink = std::function<void(std::string_view line)>;

/// Sets the function that receives every complete log line, whether or not the log file
/// is switched on; it runs on the thread that logs (nearly always the one that called
/// EngineStartup), and must not call the engine. Works before start-up too.
/// @param sink The receiver; an empty function removes it. A text without its line
///        end is held back until the line completes.
void SetLogLineSink(LogLineSink sink);

/// @}

/// @name Errors
/// Why a call failed, in plain English, as SDL_GetError gives it: every call that
/// returns a failure sets the text of the thread that made it, naming the path, handle
/// or value and the reason, for example `load failed: Data/title.png: no such file` or
/// `DrawPicture: invalid picture handle 12`. A call that succeeds leaves it as it was.
/// @{

/// The calling thread's last error text. Works before start-up, on any thread.
/// @return The text, or "" when no call of this thread has failed since the last
///         ClearLastErrorText; valid until the thread's next failing call.
const char* GetLastErrorText();

/// Empties the calling thread's error text, so a later GetLastErrorText tells whether
/// the calls in between failed.
void ClearLastErrorText();

/// @}

/// @name The main window
/// @{

/// Sets the window's title.
/// @param text UTF-8, copied and cut at 255 bytes on a character boundary; null is "".
///        Set before start-up it also names the program for the single-instance check.
/// @return 0.
int SetWindowTitle(const char* text);

/// Handles what has happened since the last call: window events (at most five a
/// call), keys, pads and the mouse (the input state a frame reads is taken here), the
/// end of MIDI pieces. Call it once a frame, after PresentFrame. While the window is
/// inactive (another window has the focus) or minimised it waits, and returns once the
/// window is active again.
/// @return 0 while the program runs; -1 once it is ending (the window was closed),
///         and from then on; also before start-up, 0.
int PumpMessages();

/// @}

/// @name Random numbers
/// @{

/// A random number from 0 to max inclusive (a Mersenne twister). Start-up seeds the
/// generator from the clock.
/// @param max 0 .. 2147483647; a negative value gives 0.
int GetRandomInt(int max);

/// Seeds the generator: the numbers that follow are the same for the same seed. Works
/// before and after start-up (start-up seeds it again from the clock).
void SeedRandom(uint32_t seed);

/// @}

/// @name Clocks
/// @{

/// A millisecond count of a clock that never goes back (time since an unspecified
/// start), 0 .. 2147483647, wrapping after about 24.8 days. Works before start-up.
int GetMilliseconds();

/// Blocks the calling thread for the given number of milliseconds (none for 0 or
/// less). Any thread; before start-up too.
void WaitMilliseconds(int milliseconds);

/// @}

/// @name Before start-up: the start-up question
/// @{

/// Asks a Yes/No question in a message box (No is the default), or where the desktop
/// cannot show one, in a small window of the engine's own. Call it before start-up.
/// @param caption The box's title, UTF-8 (null is "").
/// @param text The question, UTF-8 (null is "").
/// @param yesLabel,noLabel The answers' labels, UTF-8; null gives "はい" and "いいえ".
/// @return 1 Yes, 0 No, -1 when no question can be shown on this desktop (no
///         display, or the headless `offscreen` and `dummy` video drivers).
int EngineAskYesNo(const char* caption, const char* text, const char* yesLabel = nullptr,
                   const char* noLabel = nullptr);

/// Asks a Yes/No question in a small window of the engine's own on every desktop, so
/// that the keyboard answers it everywhere: Y or N answer at once; the arrows, Tab and
/// Shift+Tab move the highlight (on No at first) over the two answers and a check box
/// under them; Enter or Space takes the highlighted answer or ticks and unticks the
/// box; D ticks and unticks it; Escape and the close box answer No and leave the box
/// unticked. A click works too.
/// Call it before start-up, on the thread that will start the engine.
/// @param caption The window's title, UTF-8 (null is "").
/// @param text The question, UTF-8 (null is "").
/// @param yesLabel,noLabel The answers' labels, UTF-8; null gives "はい" and "いいえ".
/// @param rememberLabel The check box's label, such as "Don't ask again", UTF-8; null
///        or "" shows no box.
/// @param remembered Set to 1 when the box was ticked as the question was answered,
///        else 0 (also on failure); may be null.
/// @return 1 Yes, 0 No; -1 when no window can be shown here (no display, no font, or
///         the headless `offscreen` and `dummy` video drivers), with the error text.
int EngineAskYesNoInWindow(const char* caption, const char* text, const char* yesLabel, const char* noLabel,
                           const char* rememberLabel, int* remembered);

/// Shows a notice with one button in the same small window as EngineAskYesNoInWindow
/// and waits until the player closes it: Enter, Space, Escape, a click on the button
/// or the close box. Call it before start-up (or after shut-down), on the
/// thread that starts the engine.
/// @param caption The window's title, UTF-8 (null is "").
/// @param text The notice, UTF-8 (null is "").
/// @param okLabel The button's label, UTF-8; null gives "OK".
/// @return 0 once closed; -1 when no window can be shown here (as for
///         EngineAskYesNoInWindow), with the error text.
int EngineShowNotice(const char* caption, const char* text, const char* okLabel = nullptr);

/// @}

/// @name The program's own files
/// Files a game keeps itself (its score, its settings), never read through archives.
/// These work before start-up, relative to the working directory. EngineTranslatePath
/// takes "\\" or "/" and finds a component missing in its exact case ignoring case;
/// the two calls that write take the path as the system knows it, so pass it through
/// EngineTranslatePath first when it may hold "\\" or another case.
/// @{

/// The path as the operating system knows it.
/// @param path A path such as "Data\score.txt"; null gives "".
/// @return The translated path, for example "Data/score.txt" or "data/Score.txt" when
///         that is what exists.
std::string EngineTranslatePath(const char* path);

/// Creates an empty file when none exists.
/// @param path The file, used as given (not translated).
/// @return 0; -1 when the file exists or cannot be made.
int EngineCreateEmptyFile(const char* path);

/// Replaces a file's contents so that a failure never leaves it half written: the
/// data goes to a temporary file beside it, which then takes the file's place.
/// @param path The file, used as given (not translated; see EngineTranslatePath).
/// @param data `size` bytes, read during the call only.
/// @param size Bytes in `data`.
/// @return 0; -1 when it cannot be written (the old file is then unchanged).
int EngineWriteFileAtomically(const char* path, const void* data, size_t size);

/// @}

/// @name The window's size and its pixels
/// The window as the player sees it: its size and where the screen lies in it. The
/// window's pixels are those of its drawable area, (0, 0) its top-left corner (on a
/// desktop that scales windows these are more than the points mouse events count).
/// The screen is shown in the window scaled with its aspect kept and centred, bars
/// around it (SetScreenScaling); the two point mappings go through that same
/// placement, the one GetMousePosition maps the cursor through. These work after
/// EngineStartup, on its thread, until the window is closed; a failing call sets the
/// error text (GetLastErrorText).
/// @{

/// The window's size now, in pixels.
/// @param width,height Receive the size; either may be null.
/// @return 0; -1 before start-up, after the window was closed, or while it has no
///         area (both set to 0).
int GetWindowSize(int* width, int* height);

/// Whether the window's size changed: each PumpMessages compares the size with the
/// one at the pump before.
/// @return 1 when the last PumpMessages found another size than the pump before (so
///         for one frame after each change, a switch to or from full screen
///         included), else 0; 0 before start-up (with the error text).
int IsWindowResized();

/// The window pixel where a pixel of the screen is shown: the first window pixel
/// (from the top-left) that WindowToScreenPoint maps back to it. Screen pixels
/// outside the screen map onto the bars or beyond the window.
/// @param x,y A pixel of the screen (of 320 x 240 for a doubled screen).
/// @param windowX,windowY Receive the window pixel; either may be null.
/// @return 0; -1 as for GetWindowSize (both set to 0).
int ScreenToWindowPoint(int x, int y, int* windowX, int* windowY);

/// The pixel of the screen a window pixel shows, as GetMousePosition maps the cursor:
/// over the bars or beyond the window the values lie outside the screen (negative, or
/// the screen's size or more).
/// @param windowX,windowY A pixel of the window.
/// @param x,y Receive the screen pixel; either may be null.
/// @return 0; -1 as for GetWindowSize (both set to 0).
int WindowToScreenPoint(int windowX, int windowY, int* x, int* y);

/// @}
