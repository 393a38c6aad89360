// Conversions of raw pad positions to the pad state's axis range -1000..1000.
#pragma once

// A device axis (-32768..32767; a trigger 0..32767) past a dead zone of `deadZone`
// thousandths of its travel (clamped to 0..999): 0 inside it, and the rest of the
// travel spread over 1..1000.
int ScaleAxis(int raw, int deadZone);

// A device axis with the pad state's 35 % dead zone, for the direction bits.
int PadAxisValue(int raw);

// A platform joystick position (0..65535, centre 0x7FFF): the ends give -1000 and
// 1000, and the middle half of the travel reads 0.
int JoystickPositionToAxis(int position);
