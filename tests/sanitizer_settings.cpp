// The OpenGL software rasteriser's worker threads are still running when the leak
// checker stops the process's threads at exit, which makes it crash; tests draw on
// the calling thread instead.
#include <cstdlib>

namespace {

const int kRasteriserThreads = setenv("LP_NUM_THREADS", "0", 0);

} // namespace
