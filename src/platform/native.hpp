#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A native library loaded at run time. It stays loaded for the rest of the run, since code and
// tables of the game stay registered inside it.
class NativeLibrary {
  public:
    // Loads the library at exactly this absolute path (never through the system's search or the
    // working folder); nothing and the reason in `error` when it cannot be loaded.
    static std::optional<NativeLibrary> open(const std::string& path, std::string& error);

    // The address of the exported symbol, or null.
    void* symbol(const char* name) const;

  private:
    explicit NativeLibrary(void* handle) : m_handle(handle) {}
    void* m_handle;
};

// The file name of a native library of that base name on this system ("libname.so").
std::string nativeLibraryFile(std::string_view baseName);

// Takes the oldest event that a native library posted to the platform's event queue, leaving every
// other event waiting; false when none waits. A library posts a user event of the first user
// type whose code is the library's event code.
bool takeLibraryEvent(std::int32_t& code);

} // namespace platform
