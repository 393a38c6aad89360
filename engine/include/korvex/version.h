/// @file
/// @brief The engine's version numbers, the same as the installed package's.
///
/// The installed package has the same version, so a program built
/// with find_package(Korvex 1.0) or pkg-config's korvex >= 1.0 can rely on these numbers;
/// the build reads them from this file.
#pragma once

/// @name Version numbers
/// @{

/// Changes when a call is removed or changes its meaning; programs built for another major
/// version need changes.
#define KORVEX_VERSION_MAJOR 1
/// Changes when calls or constants are added; existing programs build and run unchanged.
#define KORVEX_VERSION_MINOR 0
/// Changes for fixes alone.
#define KORVEX_VERSION_PATCH 0

/// The version as one number for comparisons: 10000 * major + 100 * minor + patch (minor
/// and patch stay below 100).
#define KORVEX_VERSION (KORVEX_VERSION_MAJOR * 10000 + KORVEX_VERSION_MINOR * 100 + KORVEX_VERSION_PATCH)

/// @}
