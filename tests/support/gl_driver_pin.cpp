// Mesa's drivers keep allocations until the process ends and are unloaded before the leak checker
// runs, which leaves their frames nameless. Pinned, their leaks carry the library's name and only
// those are let go; every other leak still fails the run.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <initializer_list>

// The leak checker's own record of the drivers' dynamic TLS can hold a stale range once their
// threads end, and scanning it crashes the checker at exit; the drivers' TLS is not the game's.
extern "C" const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:kms_swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libglapi\n";
}

namespace {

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
#endif
