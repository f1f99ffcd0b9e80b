#pragma once

// The default routines every level runs: distance, dusttrail, bonus, pan, soundtrack.

#include "core/level/definition.hpp"

namespace marbellow {

RoutineTable defaultRoutines();

} // namespace marbellow
