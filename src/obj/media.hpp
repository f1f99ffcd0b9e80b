#pragma once

// What level objects take from the run besides the game's services: pictures and meshes by
// reference count, the random source and the options that size pictures and set volumes.
// The program attaches one record to its game before the first level loads.

#include <string_view>

namespace platform {
class Random;
}

namespace marbellow {

class Assets;
class Game;
class Level;
struct Options;

namespace obj {

struct ObjectMedia {
    Assets* assets = nullptr;
    platform::Random* random = nullptr;
    const Options* options = nullptr; // `ppm` and `svolume`, read when used
};

// The record stays attached until it is replaced or the game detaches it.
void attachMedia(const Game& game, const ObjectMedia& media);
void detachMedia(const Game& game);
// The record of the level's game; GameError when none is attached.
const ObjectMedia& mediaOf(const Level& lvl);

} // namespace obj
} // namespace marbellow
