// Warming the driver's draw states after the first frame (draw_warmup.cpp).
#pragma once

// Meets, with quads of no area, every combination of draw state that the pictures
// made so far can be drawn with under the current draw settings (both brightnesses,
// with and without transparency), and the untextured one; once per device, so a
// driver that prepares its code on first use does it here and not in a later frame.
void WarmDrawStates();
