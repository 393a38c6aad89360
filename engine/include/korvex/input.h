// Keyboard and pad input: the questions a game asks every frame. Key states change
// only across PumpMessages calls; pads are read when asked and may be plugged in or
// pulled out at any time.
#pragma once

// Key codes: keys numbered by their position on the keyboard (the classic PC scan
// codes, with 0x80 added for the keys of the extended block), 0 .. kKeyCodeCount - 1.
constexpr int kKeyCodeCount = 256;
constexpr int kKeyEscape = 1;
constexpr int kKeyQ = 16;
constexpr int kKeyW = 17;
constexpr int kKeyR = 19;
constexpr int kKeyReturn = 28;
constexpr int kKeyA = 30;
constexpr int kKeyS = 31;
constexpr int kKeyD = 32;
constexpr int kKeyZ = 44;
constexpr int kKeyX = 45;
constexpr int kKeyC = 46;
constexpr int kKeyV = 47;
constexpr int kKeySpace = 57;
constexpr int kKeyNumPad8 = 72;
constexpr int kKeyNumPad4 = 75;
constexpr int kKeyNumPad6 = 77;
constexpr int kKeyNumPad2 = 80;
constexpr int kKeyNumPadEnter = 156;
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;

// Pad state bits returned by GetPadState.
constexpr int kPadDown = 0x1;
constexpr int kPadLeft = 0x2;
constexpr int kPadRight = 0x4;
constexpr int kPadUp = 0x8;
constexpr int kPadButton1 = 0x10; // button n (1..24) sets kPadButton1 << (n - 1)
constexpr int kPadButton2 = 0x20;
constexpr int kPadPause = 0x800;  // button 8: a game controller's Start
// Added to a pad number: also report the keyboard keys mapped to that pad's bits.
constexpr int kPadWithKeyboard = 0x1000;

// 1 while the key is held, else 0.
int IsKeyDown(int keyCode);
// The held directions and buttons of pad 1..16 as the bits above; with
// kPadWithKeyboard added, also the keyboard keys mapped to them (kPadWithKeyboard
// alone reads the keyboard keys of pad 1).
int GetPadState(int inputType);
