// The text subsystem's life, driven by the graphics subsystem: fonts start when the
// graphics open, end when they close, and are made again after a lost device.
#pragma once

// Hands the three below to the graphics subsystem (once, before start-up).
void RegisterTextSubsystem();

void FontStartup();
void FontShutdown();
void RecreateAllFonts();
// Both default-font settings at once (-1: 16 and 6); the default font follows.
int SetDefaultFontSizeThickness(int size, int thickness);
