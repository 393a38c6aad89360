// Settings that let the leak checker work with the OpenGL software rasteriser.
#include <cstdlib>

// The driver keeps a few blocks until the process ends, and the unwinder stops in the
// sanitizer runtime, so those frames are the only ones its reports show.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libubsan.so\n";
}

namespace {

// The rasteriser's worker threads are still running when the leak checker stops the
// process's threads at exit, which makes it crash; tests draw on the calling thread.
const int kRasteriserThreads = setenv("LP_NUM_THREADS", "0", 0);

} // namespace
