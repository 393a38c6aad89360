/// @file
/// @brief Keyboard, pad and mouse input.
///
/// Keyboard, pad and mouse input: the questions a game asks every frame. Key and mouse
/// states change only across PumpMessages calls; a pad's held state (GetPadState) is
/// read from the device when asked, its pressed and released bits compare the readings
/// of the last two pumps, and pads may be plugged in or pulled out at any time.
#pragma once

/// @name Key codes
/// Keys are numbered by their position on the keyboard (the classic PC scan codes,
/// with 0x80 added for the keys of the extended block), so a key keeps its code on
/// every layout: kKeyZ is the key right of left Shift, whatever it is labelled. Each
/// name gives the key at that place on a US keyboard. Codes without a name here are
/// never reported as held.
/// @{
constexpr int kKeyEscape = 1; ///< the Escape key
constexpr int kKey1 = 2; ///< 1
constexpr int kKey2 = 3; ///< 2
constexpr int kKey3 = 4; ///< 3
constexpr int kKey4 = 5; ///< 4
constexpr int kKey5 = 6; ///< 5
constexpr int kKey6 = 7; ///< 6
constexpr int kKey7 = 8; ///< 7
constexpr int kKey8 = 9; ///< 8
constexpr int kKey9 = 10; ///< 9
constexpr int kKey0 = 11; ///< 0
constexpr int kKeyMinus = 12; ///< - (minus)
constexpr int kKeyEquals = 13; ///< = (equals)
constexpr int kKeyBackspace = 14; ///< Backspace
constexpr int kKeyTab = 15; ///< Tab
constexpr int kKeyQ = 16; ///< Q
constexpr int kKeyW = 17; ///< W
constexpr int kKeyE = 18; ///< E
constexpr int kKeyR = 19; ///< R
constexpr int kKeyT = 20; ///< T
constexpr int kKeyY = 21; ///< Y
constexpr int kKeyU = 22; ///< U
constexpr int kKeyI = 23; ///< I
constexpr int kKeyO = 24; ///< O
constexpr int kKeyP = 25; ///< P
constexpr int kKeyLeftBracket = 26; ///< [
constexpr int kKeyRightBracket = 27; ///< ]
constexpr int kKeyReturn = 28; ///< Return (either Return key holds this code and kKeyNumPadEnter)
constexpr int kKeyLeftControl = 29; ///< left Ctrl
constexpr int kKeyA = 30; ///< A
constexpr int kKeyS = 31; ///< S
constexpr int kKeyD = 32; ///< D
constexpr int kKeyF = 33; ///< F
constexpr int kKeyG = 34; ///< G
constexpr int kKeyH = 35; ///< H
constexpr int kKeyJ = 36; ///< J
constexpr int kKeyK = 37; ///< K
constexpr int kKeyL = 38; ///< L
constexpr int kKeySemicolon = 39; ///< ;
constexpr int kKeyApostrophe = 40; ///< ' (apostrophe)
constexpr int kKeyGrave = 41; ///< ` (grave accent; Hankaku/Zenkaku on a Japanese keyboard)
constexpr int kKeyLeftShift = 42; ///< left Shift
constexpr int kKeyBackslash = 43; ///< \ (backslash; also the key left of Return on an ISO keyboard)
constexpr int kKeyZ = 44; ///< Z
constexpr int kKeyX = 45; ///< X
constexpr int kKeyC = 46; ///< C
constexpr int kKeyV = 47; ///< V
constexpr int kKeyB = 48; ///< B
constexpr int kKeyN = 49; ///< N
constexpr int kKeyM = 50; ///< M
constexpr int kKeyComma = 51; ///< , (comma)
constexpr int kKeyPeriod = 52; ///< . (full stop)
constexpr int kKeySlash = 53; ///< /
constexpr int kKeyRightShift = 54; ///< right Shift
constexpr int kKeyNumPadMultiply = 55; ///< * on the numeric pad
constexpr int kKeyLeftAlt = 56; ///< left Alt
constexpr int kKeySpace = 57; ///< the space bar
constexpr int kKeyCapsLock = 58; ///< Caps Lock
constexpr int kKeyF1 = 59; ///< F1
constexpr int kKeyF2 = 60; ///< F2
constexpr int kKeyF3 = 61; ///< F3
constexpr int kKeyF4 = 62; ///< F4
constexpr int kKeyF5 = 63; ///< F5
constexpr int kKeyF6 = 64; ///< F6
constexpr int kKeyF7 = 65; ///< F7
constexpr int kKeyF8 = 66; ///< F8
constexpr int kKeyF9 = 67; ///< F9
constexpr int kKeyF10 = 68; ///< F10
constexpr int kKeyNumLock = 69; ///< Num Lock
constexpr int kKeyScrollLock = 70; ///< Scroll Lock
constexpr int kKeyNumPad7 = 71; ///< 7 on the numeric pad
constexpr int kKeyNumPad8 = 72; ///< 8 on the numeric pad
constexpr int kKeyNumPad9 = 73; ///< 9 on the numeric pad
constexpr int kKeyNumPadMinus = 74; ///< - on the numeric pad
constexpr int kKeyNumPad4 = 75; ///< 4 on the numeric pad
constexpr int kKeyNumPad5 = 76; ///< 5 on the numeric pad
constexpr int kKeyNumPad6 = 77; ///< 6 on the numeric pad
constexpr int kKeyNumPadPlus = 78; ///< + on the numeric pad
constexpr int kKeyNumPad1 = 79; ///< 1 on the numeric pad
constexpr int kKeyNumPad2 = 80; ///< 2 on the numeric pad
constexpr int kKeyNumPad3 = 81; ///< 3 on the numeric pad
constexpr int kKeyNumPad0 = 82; ///< 0 on the numeric pad
constexpr int kKeyNumPadPeriod = 83; ///< . on the numeric pad
constexpr int kKeyIntlBackslash = 86; ///< the extra key left of Z on an ISO keyboard
constexpr int kKeyF11 = 87; ///< F11
constexpr int kKeyF12 = 88; ///< F12
constexpr int kKeyF13 = 100; ///< F13
constexpr int kKeyF14 = 101; ///< F14
constexpr int kKeyF15 = 102; ///< F15
constexpr int kKeyKana = 112; ///< Katakana/Hiragana (Japanese keyboard)
constexpr int kKeyIntlRo = 115; ///< the Ro key left of right Shift (Japanese keyboard)
constexpr int kKeyConvert = 121; ///< Henkan (Japanese keyboard)
constexpr int kKeyNonConvert = 123; ///< Muhenkan (Japanese keyboard)
constexpr int kKeyIntlYen = 125; ///< the Yen key left of Backspace (Japanese keyboard)
constexpr int kKeyNumPadEquals = 141; ///< = on the numeric pad
constexpr int kKeyPrevTrack = 144; ///< media key: previous track
constexpr int kKeyNextTrack = 153; ///< media key: next track
constexpr int kKeyNumPadEnter = 156; ///< Enter on the numeric pad (either Return key holds this code and kKeyReturn)
constexpr int kKeyRightControl = 157; ///< right Ctrl
constexpr int kKeyMute = 160; ///< media key: mute
constexpr int kKeyPlayPause = 162; ///< media key: play or pause
constexpr int kKeyMediaStop = 164; ///< media key: stop
constexpr int kKeyVolumeDown = 174; ///< media key: volume down
constexpr int kKeyVolumeUp = 176; ///< media key: volume up
constexpr int kKeyNumPadComma = 179; ///< , on the numeric pad
constexpr int kKeyNumPadDivide = 181; ///< / on the numeric pad
constexpr int kKeyPrintScreen = 183; ///< Print Screen (SysRq)
constexpr int kKeyRightAlt = 184; ///< right Alt (AltGr)
constexpr int kKeyPause = 197; ///< Pause
constexpr int kKeyHome = 199; ///< Home
constexpr int kKeyUp = 200; ///< the up arrow
constexpr int kKeyPageUp = 201; ///< Page Up
constexpr int kKeyLeft = 203; ///< the left arrow
constexpr int kKeyRight = 205; ///< the right arrow
constexpr int kKeyEnd = 207; ///< End
constexpr int kKeyDown = 208; ///< the down arrow
constexpr int kKeyPageDown = 209; ///< Page Down
constexpr int kKeyInsert = 210; ///< Insert
constexpr int kKeyDelete = 211; ///< Delete
constexpr int kKeyLeftSystem = 219; ///< the left system (logo) key
constexpr int kKeyRightSystem = 220; ///< the right system (logo) key
constexpr int kKeyApplication = 221; ///< the menu (application) key
constexpr int kKeyPower = 222; ///< the power key
constexpr int kKeySleep = 223; ///< the sleep key

/// Key codes run from 0 to kKeyCodeCount - 1.
constexpr int kKeyCodeCount = 256;
/// @}

/// @name Pad state bits
/// The bits GetPadState returns.
/// @{
constexpr int kPadDown = 0x1;     ///< stick or D-pad down
constexpr int kPadLeft = 0x2;     ///< stick or D-pad left
constexpr int kPadRight = 0x4;    ///< stick or D-pad right
constexpr int kPadUp = 0x8;       ///< stick or D-pad up
constexpr int kPadButton1 = 0x10; ///< button 1; button n (1..24) sets kPadButton1 << (n - 1)
constexpr int kPadButton2 = 0x20; ///< button 2
constexpr int kPadPause = 0x800;  ///< button 8: a game controller's Start
/// Added to a pad number: also report the keyboard keys mapped to that pad's bits.
constexpr int kPadWithKeyboard = 0x1000;
/// @}

/// @name Mouse button bits
/// The bits GetMouseButtons and its two companions return.
/// @{
constexpr int kMouseLeft = 0x1;   ///< the left button
constexpr int kMouseRight = 0x2;  ///< the right button
constexpr int kMouseMiddle = 0x4; ///< the middle button (the wheel pressed)
/// @}

/// @name Keyboard
/// Every input question works after EngineStartup, on its thread. While the window is
/// inactive (another window has the focus) a question waits until it is active again;
/// meanwhile every key, button and pad reads as released. The state changes only
/// across PumpMessages calls: each pump takes what happened since the one before, so
/// "pressed" and "released" mean since the previous frame.
/// @{

/// @param keyCode A kKey* code, 0..255.
/// @return 1 while the key is held, else 0 (also for a code outside 0..255 and before
///         start-up).
int IsKeyDown(int keyCode);

/// @param keyCode A kKey* code, 0..255.
/// @return 1 when the key went down since the previous frame, else 0. A key pressed
///         and let go within one frame counts as pressed (and released) although
///         IsKeyDown never saw it.
int IsKeyPressed(int keyCode);

/// @param keyCode A kKey* code, 0..255.
/// @return 1 when the key went up since the previous frame, else 0.
int IsKeyReleased(int keyCode);

/// @}

/// @name Pads
/// Up to 16 pads, numbered 1..16 in the order they were plugged in; a pad pulled out
/// leaves its number free and reads as at rest. A pad whose layout is known reads as a
/// standard pad (A is button 1, B 2, X 3, Y 4, the shoulders 5 and 6, Back 7, Start 8),
/// any other joystick in its own button order; the stick and the D-pad both give the
/// directions.
/// @{

/// The held directions and buttons of a pad, read from the device when asked.
/// @param inputType A pad number, 1..16; with kPadWithKeyboard added, the keyboard
///        keys mapped to that pad's bits count as well (pad 1: the arrows and the
///        numeric pad for the directions, Z X C A S D Q W for buttons 1 to 8, Escape
///        and Space for 9 and 10); kPadWithKeyboard alone reads the keys of pad 1.
/// @return The kPad* bits held; 0 for an empty or invalid pad number.
int GetPadState(int inputType);

/// @param inputType As GetPadState's.
/// @return The kPad* bits that went down since the previous frame (as the pads read
///         at the two pumps).
int GetPadPressed(int inputType);

/// @param inputType As GetPadState's.
/// @return The kPad* bits that went up since the previous frame.
int GetPadReleased(int inputType);

/// @}

/// @name Mouse
/// @{

/// Where the cursor is, as a pixel of the screen: the window's scaling and the bars
/// around the picture are taken out, so (0, 0) is the screen's top-left pixel whatever
/// the window's size. Over the bars or outside the window the values lie outside the
/// screen (negative, or the screen's size or more). (0, 0) until the cursor first
/// moves over the window.
/// @param x,y Receive the position; either may be null.
/// @return 0; -1 before start-up (both set to 0).
int GetMousePosition(int* x, int* y);

/// @return The kMouse* bits of the buttons held.
int GetMouseButtons();

/// @return The kMouse* bits of the buttons that went down since the previous frame (a
///         click within one frame included).
int GetMouseButtonsPressed();

/// @return The kMouse* bits of the buttons that went up since the previous frame.
int GetMouseButtonsReleased();

/// @return The notches the wheel turned since the previous frame: positive away from
///         the user, negative towards.
int GetMouseWheel();

/// @}

/// @name Pad axes
/// The analog controls GetPadAxis reads. A game controller gives all six; a plain
/// joystick (one SDL knows no layout for) gives its first two axes as the left stick,
/// its fourth and fifth as the right stick, and no triggers.
/// @{
constexpr int kPadAxisLeftX = 0;        ///< left stick, -1000 (left) .. 1000 (right)
constexpr int kPadAxisLeftY = 1;        ///< left stick, -1000 (up) .. 1000 (down)
constexpr int kPadAxisRightX = 2;       ///< right stick, -1000 (left) .. 1000 (right)
constexpr int kPadAxisRightY = 3;       ///< right stick, -1000 (up) .. 1000 (down)
constexpr int kPadAxisLeftTrigger = 4;  ///< left trigger, 0 (released) .. 1000 (pulled all the way)
constexpr int kPadAxisRightTrigger = 5; ///< right trigger, 0 (released) .. 1000 (pulled all the way)
/// The dead zone GetPadAxis starts with: a quarter of each axis's travel (in thousandths).
constexpr int kPadDeadZoneDefault = 250;
/// @}

/// @name Analog pads, pad names and rumble
/// Pads are numbered as for GetPadState (1..16). A failing call sets the error text
/// (GetLastErrorText) naming the call and the value, such as
/// `GetPadAxis: pad number 17 out of range 1..16`. Like the other questions, these
/// work after EngineStartup, on its thread, and wait while the window is inactive.
/// @{

/// Where a stick or trigger of a pad stands, read from the device when asked. Each
/// axis has a dead zone on its own (SetPadDeadZone; kPadDeadZoneDefault at first):
/// inside it the axis reads 0, and the rest of its travel is spread over 1..1000, so
/// the value grows smoothly from the dead zone's edge to the end. The direction bits
/// of GetPadState keep their own fixed dead zone (35 %).
/// @param pad A pad number, 1..16.
/// @param axis kPadAxisLeftX .. kPadAxisRightTrigger.
/// @return -1000..1000 for a stick (0 at rest), 0..1000 for a trigger; 0 for an empty
///         pad number, and 0 with the error text for a pad number or axis out of
///         range or before start-up.
int GetPadAxis(int pad, int axis);

/// Sets the dead zone of every pad's sticks and triggers for GetPadAxis: how far an
/// axis must move from rest before it reads anything. Works before start-up, and is
/// kept across start-ups.
/// @param deadZone In thousandths of the axis's travel, 0 (none) .. 999.
/// @return 0; -1 with the error text for a value out of range (the dead zone is then
///         unchanged).
int SetPadDeadZone(int deadZone);

/// @return How many pads are plugged in now (as the last PumpMessages saw them); -1
///         with the error text before start-up. A pad pulled out leaves its number
///         free, so the numbers in use need not be 1..count: ask GetPadName.
int GetPadCount();

/// The device's own name, as it reports it (UTF-8, at most 259 bytes).
/// @param pad A pad number, 1..16.
/// @return The name, valid until the next PumpMessages; "" for a number no pad is
///         plugged in as, and "" with the error text for a number out of range or
///         before start-up.
const char* GetPadName(int pad);

/// Starts a pad's rumble: both of its motors run at the strength given for the time
/// given, replacing any rumble already running. The call returns at once.
/// @param pad A pad number, 1..16.
/// @param strength 0 (still) .. 1000 (full).
/// @param milliseconds How long, 1 .. 65535.
/// @return 0; -1 with the error text for a value out of range, a number no pad is
///         plugged in as, a pad without rumble motors, or before start-up.
int StartPadRumble(int pad, int strength, int milliseconds);

/// Stops a pad's rumble.
/// @param pad A pad number, 1..16.
/// @return 0; -1 with the error text as for StartPadRumble.
int StopPadRumble(int pad);

/// @}

/// @name Key names
/// Each named key code's name, for a screen where the player chooses keys: the name
/// of its kKey constant in words ("Z", "Space", "Left", "F12", "Numpad Enter", "Page
/// Up", "Left Control"), that is, of the key at that place on a US keyboard, so a key
/// keeps its name whatever layout the keyboard has. Work before start-up too, on any
/// thread.
/// @{

/// @param keyCode A kKey* code, 0..255.
/// @return The key's name (valid for the life of the program); "" with the error text
///         for a code out of range or one without a name.
const char* GetKeyName(int keyCode);

/// The key code of a name GetKeyName gives, letter case ignored ("numpad enter" is
/// kKeyNumPadEnter).
/// @param name The name, UTF-8.
/// @return The kKey* code; -1 with the error text for a null or unknown name.
int GetKeyCodeFromName(const char* name);

/// @}
