/*
 * Keeps a table from each game to its media record, which level objects reach through their level.
 */
#include "obj/media.hpp"

#include "core/game.hpp"
#include "core/level.hpp"
#include "utils/pure/error.hpp"

#include <unordered_map>

namespace marbellow::obj {

namespace {

std::unordered_map<const Game*, ObjectMedia>& attached() {
    static std::unordered_map<const Game*, ObjectMedia> records;
    return records;
}

} // namespace

void attachMedia(const Game& game, const ObjectMedia& media) {
    attached()[&game] = media;
}

void detachMedia(const Game& game) {
    attached().erase(&game);
}

// A record with any of its three pointers null counts as absent. The reference points into the
// table, so it must not be used after `detachMedia`.
const ObjectMedia& mediaOf(const Level& lvl) {
    const auto found = attached().find(&lvl.game());
    if (found == attached().end() || !found->second.assets || !found->second.random ||
        !found->second.options) {
        throw GameError("no object media");
    }
    return found->second;
}

} // namespace marbellow::obj
