#pragma once

// A handler that reads its payload as one record and runs only while its owner lives.

#include "utils/avatar/vaporbind/dispatch.hpp"

#include <memory>
#include <utility>

namespace marbellow::vaporbind {

template <typename Payload, typename Then>
Handler liveHandler(std::weak_ptr<char> alive, Then then) {
    return [alive = std::move(alive), then = std::move(then)](const void* payload, bool failed) {
        if (!alive.expired()) {
            then(*static_cast<const Payload*>(payload), failed);
        }
    };
}

} // namespace marbellow::vaporbind
