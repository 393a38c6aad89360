// Conversions of raw pad positions to the pad state's axis range -1000..1000.
#pragma once

// A device axis (-32768..32767) with the 35 % dead zone: 0 inside it, and the rest of
// the travel spread over 1..1000.
int PadAxisValue(int raw);

// A platform joystick position (0..65535, centre 0x7FFF): the ends give -1000 and
// 1000, and the middle half of the travel reads 0.
int JoystickPositionToAxis(int position);
