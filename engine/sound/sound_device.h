// The audio device's one log line for each change: when the sound falls silent (no
// device at start-up, or the device lost) and when a device plays it again. Written
// on the main thread, at start-up and by the message pump.
#pragma once

// Right after the mixer's start: forgets the previous run's reports and logs the start's.
void StartSoundDeviceReport();
// Logs what changed since the last report.
void LogSoundDeviceChanges();
