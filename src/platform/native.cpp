/*
 * Loads shared libraries by absolute path through the dynamic loader, and takes the events they
 * post out of SDL's queue.
 */
#include "platform/native.hpp"

#include <SDL.h>
#include <dlfcn.h>

namespace platform {

std::optional<NativeLibrary> NativeLibrary::open(const std::string& path, std::string& error) {
    if (path.empty() || path.front() != '/') {
        error = "not an absolute path: " + path;
        return std::nullopt;
    }
    // RTLD_NOW makes an unresolved function fail here instead of at a later call; RTLD_LOCAL keeps
    // the library's symbols from serving others loaded after it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : path;
        return std::nullopt;
    }
    return NativeLibrary(handle);
}

void* NativeLibrary::symbol(const char* name) const {
    return dlsym(m_handle, name);
}

std::string nativeLibraryFile(std::string_view baseName) {
#if defined(__APPLE__)
    return "lib" + std::string(baseName) + ".dylib";
#else
    return "lib" + std::string(baseName) + ".so";
#endif
}

bool takeLibraryEvent(std::int32_t& code) {
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT) != 1) {
        return false;
    }
    code = event.user.code;
    return true;
}

} // namespace platform
