/*
 * Reads the drawing keys shared by derived classes, makes a sprite on the chosen layer and moves
 * it with the body at each sync. World y points up and scene y down, so heights and angles are
 * negated on the way to the sprite. A derived create calls Sprite::create first, since that makes
 * the sprite it goes on to set up.
 */
#include "obj/visual/sprite.hpp"

#include "core/level/level.hpp"
#include "utils/host/scene/layer.hpp"
#include "utils/pure/error.hpp"

#include <cmath>
#include <string>

namespace marbellow::obj {

namespace {

const DefKey kSpriteKeys[] = {
    {"layer", {}},   {"x", 0.0},    {"y", 0.0},     {"scale", 1.0},  {"sx", {}},       {"sy", {}},
    {"visible", {}}, {"color", {}}, {"alpha", 1.0}, {"bm", "alpha"}, {"fixed", false},
};

} // namespace

const ClassInfo Sprite::info{"sprite", &Base::info, Call::sync, kSpriteKeys, {}};

void Sprite::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Base::create(level, def, args);
    const Value layerValue = key("layer");
    const double* layerNumber = layerValue.number();
    // Tested before the cast to an index: with six layers 5 passes, while 6, -1, 2.5 and NaN
    // throw.
    if (!layerNumber || *layerNumber != std::floor(*layerNumber) || *layerNumber < 0 ||
        *layerNumber >= static_cast<double>(level.layers.size())) {
        throw GameError("invalid layer for " + std::string(classInfo().name));
    }
    scene::Layer& layer = *level.layers[static_cast<std::size_t>(*layerNumber)];
    sprite = layer.newSprite(key("x").asNumber(), -key("y").asNumber());

    const double scale = key("scale").asNumber();
    const Value sx = key("sx"), sy = key("sy");
    // Each axis falls back to scale on its own: scale 2 with sx 3 gives (3, 2).
    sprite->setScale(sx.isNil() ? scale : sx.asNumber(), sy.isNil() ? scale : sy.asNumber());
    const Value visible = key("visible");
    // Only a boolean false hides the sprite; nil and other values show it.
    sprite->setVisible(Value(!(visible.isBool() && !visible.asBool())));
    const Value color = key("color");
    if (const Table* rgb = color.tableOrNull()) {
        sprite->setColorRGB(rgb->at(1).asNumber(), rgb->at(2).asNumber(), rgb->at(3).asNumber());
    }
    sprite->setAlpha(key("alpha").asNumber());
    const auto mode = platform::blendModeFromName(key("bm").asString());
    sprite->setMode(mode.value_or(platform::BlendMode::alpha));
    fixed = isTrue(key("fixed"));
    // With a living body this replaces the x and y keys at once.
    followBody();
}

void Sprite::followBody() {
    // A body destroyed under the object leaves the sprite where it last was.
    if (!body || body->isDestroyed()) {
        return;
    }
    const b2Body& raw = *body->raw();
    const b2Vec2 p = raw.GetPosition();
    sprite->setTransform(p.x, -p.y, fixed ? 0.0 : -raw.GetAngle());
}

void Sprite::sync(double) {
    followBody();
}

void Sprite::destroy() {
    // Null when create threw over the layer or destroy has already run.
    if (sprite) {
        sprite->destroy();
        sprite.reset();
    }
    Base::destroy();
}

} // namespace marbellow::obj
