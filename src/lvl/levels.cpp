/*
 * Passes the library to level 1's own function, which registers that level.
 */
#include "lvl/library.hpp"

namespace marbellow {

void defineLevel1(LevelLibrary& library);

void defineLevels(LevelLibrary& library) {
    defineLevel1(library);
}

} // namespace marbellow
