// Tells the player when the sound falls silent for want of an audio device: once
// each time, as one plain line on standard error with the engine's reason. The game
// plays on either way; the engine brings the sound back when a device opens.
#pragma once

// Called once a frame: tells of a loss that happened since the last call.
void NoticeSoundDevice();
