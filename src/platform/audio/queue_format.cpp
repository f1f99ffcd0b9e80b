/*
 * Checks a queue source's format for both mixers, so 22050 Hz, 16 bits and 2 channels pass, while
 * a depth of 8 throws with or without a device.
 */
#include "platform/audio/queue_format.hpp"

#include "utils/pure/error.hpp"

#include <string>

namespace platform {

void requireQueueFormat(int rate, int depth, int channels) {
    if (rate <= 0 || depth != 16 || channels < 1 || channels > 2) {
        throw marbellow::GameError("queue source format not supported: rate " +
                                   std::to_string(rate) + ", depth " + std::to_string(depth) +
                                   ", channels " + std::to_string(channels));
    }
}

} // namespace platform
