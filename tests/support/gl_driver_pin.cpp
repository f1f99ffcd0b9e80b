#include <dlfcn.h>
#include <initializer_list>

namespace {

// Mesa's drivers keep allocations until the process ends and are unloaded before the leak
// checker runs, which leaves their frames nameless. Pinned, their leaks carry the library's name
// and tests/lsan.supp can name them, so the checker still sees every leak of the game's own.
struct PinGlDrivers {
    PinGlDrivers() {
        for (const char* library :
             {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0", "libLLVM-15.so.1",
              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
              "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        }
    }
} pinGlDrivers;

} // namespace
