#include "lvl/library.hpp"

namespace marbellow {

void defineLevels(LevelLibrary& library) { (void)library; }

} // namespace marbellow
