// The OpenGL calls beyond what the system's library exports, asked of the driver through
// the window layer (see gl_functions.h).
#include "platform/gl/gl_functions.h"

#include "platform/platform_window.h"

#if defined(_WIN32)
#define KORVEX_DEFINE_GL_FUNCTION(type, name) type name = nullptr;
KORVEX_LOADED_GL_FUNCTIONS(KORVEX_DEFINE_GL_FUNCTION)
#undef KORVEX_DEFINE_GL_FUNCTION

bool LoadGlFunctions()
{
    bool complete = true;
#define KORVEX_LOAD_GL_FUNCTION(type, name)                                                                            \
    name = reinterpret_cast<type>(PlatformGlFunctionAddress(#name));                                                   \
    complete = complete && name != nullptr;
    KORVEX_LOADED_GL_FUNCTIONS(KORVEX_LOAD_GL_FUNCTION)
#undef KORVEX_LOAD_GL_FUNCTION
    return complete;
}
#else
bool LoadGlFunctions() { return true; }
#endif
