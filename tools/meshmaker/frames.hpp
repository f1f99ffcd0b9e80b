#pragma once

#include "utils/pure/value.hpp"

namespace meshmaker {

// The shape as drawn in frame k of n (k from 1): a shape with `keys` (a list of tables of
// numbers or number lists) moves through its keys once per cycle, smoothly, starting at the
// fraction `phase` of the cycle; a shape without keys is the same in every frame.
marbellow::TablePtr shapeAtFrame(const marbellow::Table& shape, int k, int n);

} // namespace meshmaker
