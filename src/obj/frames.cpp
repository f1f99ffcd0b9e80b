#include "obj/frames.hpp"

#include "utils/pure/error.hpp"

namespace marbellow::obj {

// Builds names by plain text replacement, without padding: "ball%d" with 7 gives "ball7", and a
// second "%d" stays as text.
std::string frameName(std::string_view pattern, int number) {
    std::string name(pattern);
    const std::size_t at = name.find("%d");
    if (at == std::string::npos) {
        throw GameError("frame pattern without %d: " + name);
    }
    name.replace(at, 2, std::to_string(number));
    return name;
}

} // namespace marbellow::obj
