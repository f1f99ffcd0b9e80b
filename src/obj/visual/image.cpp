/*
 * Binds a mesh or bitmap by name and puts it on the sprite with a placement worked out from the
 * optional size, the offsets and the angle. Changes of picture, including the removal in destroy,
 * go through one path that keeps a single binding for the current name.
 */
#include "obj/visual/image.hpp"

#include "obj/media.hpp"
#include "platform/graphics/image.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::obj {

namespace {

const DefKey kImageKeys[] = {
    {"file", {}}, {"w", {}},   {"h", {}},      {"fill", "stretch"},
    {"ox", 0.0},  {"oy", 0.0}, {"angle", 0.0},
};

std::optional<double> optionalNumber(const Value& value) {
    const double* n = value.number();
    return n ? std::optional<double>(*n) : std::nullopt;
}

Value setImageMethod(Base& self, std::span<const Value> args) {
    static_cast<Image&>(self).setImage(args.empty() ? std::nullopt : optionalText(args[0]));
    return {};
}

const Method kImageMethods[] = {{"setImage", setImageMethod}};

} // namespace

std::optional<std::string> optionalText(const Value& value) {
    const std::string* text = value.string();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

const ClassInfo Image::info{"image", &Sprite::info, Call::none, kImageKeys, kImageMethods};

void Image::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Sprite::create(level, def, args);
    width = optionalNumber(key("w"));
    height = optionalNumber(key("h"));
    fill = key("fill").isString() ? key("fill").asString() : std::string("stretch");
    offsetx = key("ox").asNumber();
    offsety = key("oy").asNumber();
    angle = key("angle").asNumber();
    // Last, because setImage reads the size, fill, offsets and angle set above.
    setImage(optionalText(key("file")));
}

void Image::setImage(std::optional<std::string> next) {
    // Asking for the current name does nothing, so callers may repeat it each frame, but changed
    // offsets or sizes wait for a different name.
    if (next == file) {
        return;
    }
    Media& run = media();
    Asset bound;
    if (next) {
        bound = run.assets->bind(*next);
    }
    if (file) {
        run.assets->unbind(*file);
    }
    // Stored before the type check below, so a file that is not a picture is still unbound later.
    file = std::move(next);
    image = bound;
    if (!file) {
        return;
    }
    platform::Placement at;
    at.x = offsetx;
    at.y = -offsety;
    at.angle = -angle;
    if (image.mesh) {
        const double w = image.mesh->width, h = image.mesh->height;
        at.sx = width.value_or(w * run.mtr) / w;
        at.sy = height.value_or(h * run.mtr) / h;
        sprite->setGraphic(image.mesh->mesh, at);
        return;
    }
    if (!image.image) {
        throw GameError("not a picture: " + *file);
    }
    const double iw = image.image->width(), ih = image.image->height();
    if (fill == "tile") {
        // The quad is measured in pixels: width 3 at 100 ppm gives 300, and a 100-pixel image
        // repeats three times at its natural size.
        const double qw = width.value_or(iw / run.ppm) * run.ppm;
        const double qh = height.value_or(ih / run.ppm) * run.ppm;
        at.sx = at.sy = 1 / run.ppm;
        at.ox = qw / 2;
        at.oy = qh / 2;
        sprite->setGraphic(image.image, platform::Quad{0, 0, qw, qh, platform::Wrap::repeat}, at);
        return;
    }
    // Stretches to the given size: width 3 over 200 pixels scales by 0.015.
    at.sx = width.value_or(iw / run.ppm) / iw;
    at.sy = height.value_or(ih / run.ppm) / ih;
    at.ox = iw / 2;
    at.oy = ih / 2;
    sprite->setGraphic(image.image, at);
}

void Image::destroy() {
    setImage(std::nullopt);
    image = Asset{};
    Sprite::destroy();
}

} // namespace marbellow::obj
