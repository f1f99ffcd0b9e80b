#pragma once

namespace platform {

// Throws GameError unless blocks of this format can be queued: 16-bit, one or two channels.
void requireQueueFormat(int rate, int depth, int channels);

} // namespace platform
