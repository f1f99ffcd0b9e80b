/*
 * Gives the swarms their common ground: a node of their own in one of the level's layers, the list
 * of sprites on it, and helpers for pictures, meshes, random numbers and loops. A derived create()
 * calls Group::create() first, since addSprite() needs the node; a derived destroy() gives back
 * what it bound and calls Group::destroy() last. Assets are bound by name, so each bind needs a
 * matching unbind, which is left to the derived class.
 */
#include "obj/swarm/group.hpp"

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "core/visuals/assets.hpp"
#include "defs/options.hpp"
#include "obj/frames.hpp"
#include "obj/media.hpp"
#include "platform/audio/source.hpp"
#include "platform/graphics/image.hpp"
#include "platform/random.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>

namespace marbellow::obj {

namespace {

// Metres per vector-mesh unit.
constexpr double kMtr = 0.001;
constexpr int kLayers = 6;

const DefKey kGroupKeys[] = {
    {"layer", {}},
    {"color", {}},
    {"bm", "alpha"},
};

} // namespace

const ClassInfo Group::info{"group", &Base::info, Call::none, kGroupKeys, {}};

void Group::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Base::create(level, def, args);
    const Value layer = key("layer");
    const double* n = layer.number();
    // The range is checked before the cast, because converting a negative double to an unsigned
    // type is undefined. The layer must be below 6 and also exist in this level; a fraction is cut
    // off, so 2.7 means layer 2.
    if (!n || *n < 0 || *n >= kLayers || static_cast<std::size_t>(*n) >= level.layers.size()) {
        throw GameError(std::string(classInfo().name) + " without a valid layer");
    }
    node = level.layers[static_cast<std::size_t>(*n)]->newLayer(0, 0);
    const Value tint = key("color");
    if (const Table* rgb = tint.tableOrNull()) {
        for (std::size_t i = 0; i < 3; ++i) {
            color[i] = rgb->at(i + 1).asNumber();
        }
    }
    const Value mode = key("bm");
    const auto named = platform::blendModeFromName(mode.isString() ? mode.asString() : "");
    if (!named) {
        throw GameError(std::string(classInfo().name) + " with an unknown blend mode");
    }
    bm = *named;
}

void Group::destroy() {
    // Sprites go before the node that made them. A derived class may have emptied the list
    // already, and the call then does nothing.
    removeSprites();
    if (node) {
        node->destroy();
        node.reset();
    }
    Base::destroy();
}

scene::Sprite& Group::addSprite(double x, double y) {
    sprites.push_back(node->newSprite(x, y));
    return *sprites.back();
}

// With an index the sprite argument is not looked at; without one the list is searched. A sprite
// not found, or an index past the end, is ignored. Erasing keeps the order of the rest, which the
// lists running alongside `sprites` depend on.
void Group::removeSprite(const scene::Sprite& sprite, std::optional<std::size_t> index) {
    std::size_t at = sprites.size();
    if (index) {
        at = *index;
    } else {
        const auto found =
            std::find_if(sprites.begin(), sprites.end(),
                         [&](const scene::SpritePtr& s) { return s.get() == &sprite; });
        at = static_cast<std::size_t>(found - sprites.begin());
    }
    if (at >= sprites.size()) {
        return;
    }
    // This copy keeps the sprite alive after the list lets go of it, so destroy() can still be
    // called.
    const scene::SpritePtr gone = sprites[at];
    sprites.erase(sprites.begin() + static_cast<std::ptrdiff_t>(at));
    gone->destroy();
}

void Group::removeSprites() {
    while (!sprites.empty()) {
        const scene::SpritePtr gone = std::move(sprites.back());
        sprites.pop_back();
        gone->destroy();
    }
}

// Names count from 1 but the vector from 0, so frames[0] holds frame 1. Throws at the first asset
// that is not a mesh.
std::vector<Graphic> Group::loadAnimation(std::string_view pattern, int n) {
    std::vector<Graphic> frames;
    frames.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const Asset& asset = media().assets->bind(frameName(pattern, i));
        if (!asset.mesh || !asset.mesh->mesh) {
            throw GameError("not a mesh: " + frameName(pattern, i));
        }
        platform::Placement at;
        at.sx = at.sy = kMtr;
        frames.push_back({asset.mesh->mesh, at});
    }
    return frames;
}

// Takes the same pattern and n as loadAnimation(), so that each frame bound there is given back
// once.
void Group::unloadAnimation(std::string_view pattern, int n) {
    for (int i = 1; i <= n; ++i) {
        media().assets->unbind(frameName(pattern, i));
    }
}

double Group::u() const {
    return media().random->real();
}

long long Group::whole(long long a, long long b) const {
    return static_cast<long long>(media().random->integer(a, b));
}

Graphic Group::bindImage(std::string_view name, double size) {
    const Asset& asset = media().assets->bind(name);
    if (!asset.image) {
        throw GameError("not an image: " + std::string(name));
    }
    // Turns pixels into scene units: at 200 pixels per metre and size 1, a picture 64 pixels wide
    // is drawn 0.32 wide. The origin is its centre, so callers can read the full width back as 2 *
    // ox.
    const double perPixel = size / media().ppm;
    platform::Placement at;
    at.sx = at.sy = perPixel;
    at.ox = asset.image->width() / 2.0;
    at.oy = asset.image->height() / 2.0;
    return {asset.image, at};
}

void Group::unbindImage(std::string_view name) {
    media().assets->unbind(name);
}

std::shared_ptr<platform::Source> Group::startLoop(std::string_view group) {
    const auto& play = lvl->game().services.playSound;
    // A missing player is an error here, unlike in playSound(), which returns null.
    if (!play) {
        throw GameError("no sound player");
    }
    // Factor 0 starts the loop silent; the owner raises it later with setVolume().
    std::shared_ptr<platform::Source> source = play(group, 0);
    source->setLooping(true);
    return source;
}

double Group::svolume() const {
    return media().options->svolume;
}

// For settings without a usable default: a missing value and one that is not a number both throw,
// naming the class and the key.
double Group::required(std::string_view name) const {
    const Value given = key(name);
    const double* n = given.number();
    if (!n) {
        throw GameError(std::string(classInfo().name) + " without " + std::string(name));
    }
    return *n;
}

} // namespace marbellow::obj
