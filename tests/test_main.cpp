// Test program entry: the engine runs headless (offscreen video, silent audio) unless
// the caller chose drivers, and each test process gets a runtime folder of its own, so
// that engines started by tests running side by side never see each other's instance
// lock, and a settings folder of its own; the locale is that of a machine where none is
// set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include "posix_calls.h"

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The OpenGL software rasteriser's worker threads would still run when the leak
    // checker stops the process's threads at exit, which makes it crash: draw on the
    // calling thread instead.
    setenv("LP_NUM_THREADS", "0", 0);
    // The game run by a test speaks its default language whatever the developer's
    // locale, as on a machine where none is set.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", "C.UTF-8", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "korvex-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
        // The game run by a test reads no player's settings and saves none.
        setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    }
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(pattern);
    return result;
}
