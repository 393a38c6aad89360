// Registers background music in the engine's subsystem table.
#pragma once

void RegisterMusicSubsystem();
