# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model,
# which std::thread and std::mutex need). The libraries the engine links come from a
# sysroot that scripts/build-windows.sh builds from their sources: pass its folder as
# KORVEX_WINDOWS_SYSROOT (a cache variable or the environment variable of that name).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(KORVEX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVEX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVEX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVEX_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${KORVEX_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "archiver")
set(CMAKE_RANLIB ${KORVEX_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "ranlib")

if(NOT KORVEX_WINDOWS_SYSROOT AND DEFINED ENV{KORVEX_WINDOWS_SYSROOT})
  set(KORVEX_WINDOWS_SYSROOT $ENV{KORVEX_WINDOWS_SYSROOT})
endif()
# try_compile projects read this file again; they get the sysroot passed on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORVEX_WINDOWS_SYSROOT)

# Libraries, headers and CMake packages from the sysroot and the MinGW-w64 runtime
# only; programs (pkg-config, the assemblers) from the build machine.
set(CMAKE_FIND_ROOT_PATH ${KORVEX_WINDOWS_SYSROOT} /usr/${KORVEX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers from the sysroot alone, with the static libraries' own
# dependencies (every library in the sysroot is static).
if(KORVEX_WINDOWS_SYSROOT)
  set(ENV{PKG_CONFIG_LIBDIR} ${KORVEX_WINDOWS_SYSROOT}/lib/pkgconfig:${KORVEX_WINDOWS_SYSROOT}/share/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
set(PKG_CONFIG_ARGN --static)

# One self-contained executable: the C++ runtime, libgcc and winpthread linked in,
# so no MinGW DLL has to travel with a program.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Test programs and generators that run a freshly built program run it under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
