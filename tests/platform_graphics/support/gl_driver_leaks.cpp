// Mesa's software GL driver keeps allocations past its unloading, which LeakSanitizer reports with
// no module to name. The driver is kept loaded so its own allocations can be told apart, and only
// those are let go; every other leak still fails the run.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}

namespace {
struct KeepDriverLoaded {
    KeepDriverLoaded() {
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    }
} keepDriverLoaded;
} // namespace
#endif
