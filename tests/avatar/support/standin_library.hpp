#pragma once

// Loading a stand-in library the build made and looking up the controls its tests call; both
// throw, naming the stand-in, when the library or a control is missing.

#include "platform/native.hpp"

#include <stdexcept>
#include <string>

namespace marbellow::test {

inline platform::NativeLibrary openStandin(const std::string& path, const std::string& what) {
    std::string error;
    std::optional<platform::NativeLibrary> library = platform::NativeLibrary::open(path, error);
    if (!library) {
        throw std::runtime_error("cannot load " + what + ": " + error);
    }
    return std::move(*library);
}

template <typename Function>
Function control(const platform::NativeLibrary& library, const char* name,
                 const std::string& what) {
    auto function = reinterpret_cast<Function>(library.symbol(name));
    if (!function) {
        throw std::runtime_error(what + " lacks " + name);
    }
    return function;
}

} // namespace marbellow::test
