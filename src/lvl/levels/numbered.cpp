/*
 * Passes the level library on to level 1's own registration function.
 */
#include "lvl/levels/numbered.hpp"

namespace marbellow {

void defineNumberedLevels(LevelLibrary& library) {
    defineLevel1(library);
}

} // namespace marbellow
