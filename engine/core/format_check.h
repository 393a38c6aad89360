// The format checks of the engine's printf-style calls. The engine formats with C99's
// conversions (%zu, %lld) on every system: on MinGW through MinGW's own printf
// (__USE_MINGW_ANSI_STDIO, set by the build), while MinGW's GCC checks a plain "printf"
// format against the Microsoft C runtime's conversions.
#pragma once

#if defined(__MINGW32__)
#define KORVEX_FORMAT_CHECK(formatIndex, firstArgument) __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#else
#define KORVEX_FORMAT_CHECK(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#endif
