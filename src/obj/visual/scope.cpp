/*
 * Plays a sound file and plots the stretch of samples being heard. update reads the playback
 * position, decodes at most one block per call, copies it into the ring and queues it; sync then
 * draws from the ring into a canvas and gives that to the sprite. They share sample, the frame
 * being heard, and size, the number of frames decoded so far. Both are absolute frame numbers,
 * which left and right wrap into the ring, so streamFile resets the counters and the ring
 * together.
 */
#include "obj/visual/scope.hpp"

#include "core/level/level.hpp"
#include "core/text/format.hpp"
#include "core/visuals/assets.hpp"
#include "defs/options.hpp"
#include "obj/media.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/graphics/font.hpp"
#include "platform/graphics/mesh.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/graphics/shader.hpp"
#include "utils/pure/error.hpp"

#include <cmath>
#include <cstring>
#include <numbers>

namespace marbellow::obj {

namespace {

const DefKey kScopeKeys[] = {{"file", {}}, {"w", {}}, {"h", {}}};

Scope& scope(Base& self) {
    return static_cast<Scope&>(self);
}

std::optional<std::string> text(std::span<const Value> args, std::size_t i) {
    const std::string* t = args.size() > i ? args[i].string() : nullptr;
    return t ? std::optional<std::string>(*t) : std::nullopt;
}

const Method kScopeMethods[] = {
    {"getMode", [](Base& s, std::span<const Value>) { return Value(scope(s).getMode()); }},
    {"setMode",
     [](Base& s, std::span<const Value> a) {
         scope(s).setMode(text(a, 0).value_or(""));
         return Value();
     }},
    {"getFrequency", [](Base& s, std::span<const Value>) { return Value(scope(s).frequency); }},
    {"setFrequency",
     [](Base& s, std::span<const Value> a) {
         scope(s).setFrequency(a[0].asNumber());
         return Value();
     }},
    {"setFile",
     [](Base& s, std::span<const Value> a) {
         scope(s).setFile(text(a, 0));
         return Value();
     }},
    {"pause",
     [](Base& s, std::span<const Value>) {
         scope(s).pauseStream();
         return Value();
     }},
    {"play",
     [](Base& s, std::span<const Value>) {
         scope(s).play();
         return Value();
     }},
    {"setStatus",
     [](Base& s, std::span<const Value> a) {
         const double* secs = a.size() > 1 ? a[1].number() : nullptr;
         scope(s).setStatus(text(a, 0).value_or(""), secs ? *secs : 5);
         return Value();
     }},
    {"isPlaying", [](Base& s, std::span<const Value>) { return Value(scope(s).isPlaying()); }},
};

} // namespace

const ClassInfo Scope::info{"scope", &Sprite::info, Call::update | Call::pause | Call::unpause,
                            kScopeKeys, kScopeMethods};

void Scope::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    Sprite::create(level, def, args);
    const Value file = key("file");
    setFile(file.isString() ? std::optional<std::string>(file.asString()) : std::nullopt);
    // A missing w or h passes here and raises an error at the first sync.
    const Value w = key("w"), h = key("h");
    if (w.isNumber()) {
        m_w = w.asNumber();
    }
    if (h.isNumber()) {
        m_h = h.asNumber();
    }
    m_canvas = std::make_shared<platform::Canvas>(side, side);
    mode = "xy";
    frequency = 60;
    turn = 0;
    // Paired with the unbind in destroy.
    media().assets->bind(emblem);
    const auto crt = media().shaders.find("crt");
    if (crt != media().shaders.end()) {
        crt->second->send("size", static_cast<float>(side), static_cast<float>(side));
        sprite->setShader(crt->second);
    }
}

void Scope::destroy() {
    stopStream();
    Sprite::destroy();
    media().assets->unbind(emblem);
    m_canvas.reset();
}

// Leaves fn, duration and the counters as they were, so the status panel still shows the last
// file's name and times; sync tests source before it draws a trace.
void Scope::stopStream() {
    if (source) {
        source->stop();
        source.reset();
    }
    m_decoder.reset();
}

void Scope::setFile(std::optional<std::string> path) {
    // On success streamFile has already stopped the old stream; stopping here as well would end
    // the new one.
    if (!path || !streamFile(*path)) {
        stopStream();
    }
}

bool Scope::streamFile(const std::string& path) {
    if (!lvl) {
        return false;
    }
    const auto data = media().read ? media().read(path) : std::nullopt;
    if (!data || !media().mixer) {
        return false;
    }
    std::vector<std::byte> raw(data->size());
    std::memcpy(raw.data(), data->data(), data->size());
    std::unique_ptr<platform::Decoder> decoder = platform::Decoder::open(std::move(raw));
    if (!decoder) {
        return false;
    }
    // No failure return follows, so the old stream is given up only now that a decoder exists.
    stopStream();
    m_decoder = std::move(decoder);
    fn = path;
    duration = m_decoder->duration();
    rate = m_decoder->rate();
    depth = m_decoder->depth();
    channels = m_decoder->channels();
    paused = false;
    m_menuPaused = false;
    source = media().mixer->newQueueSource(rate, depth, channels);
    // What is queued but unheard, plus two display periods at the slowest frequency in use.
    m_ring = static_cast<std::int64_t>(platform::QueueSource::bufferCount + 2) *
                 platform::Decoder::defaultBlockFrames +
             2 * static_cast<std::int64_t>(rate);
    // At 44100 Hz the last term of the ring size is 88200 frames, two periods at 1 Hz. The right
    // ring stays silent for a mono file.
    m_left.assign(static_cast<std::size_t>(m_ring), 0);
    m_right.assign(static_cast<std::size_t>(m_ring), 0);
    sample = size = offset = 0;
    seconds = 0;
    return true;
}

void Scope::update(double dt) {
    if (source && !paused) {
        // The queueable source counts every frame heard since the stream began.
        sample = source->samplePosition();
        seconds = static_cast<double>(sample) / rate;
        // A decoded block is not kept for later, so decoding waits until a buffer is free to take
        // it.
        if (source->freeBuffers() > 0) {
            const std::span<const std::int16_t> block = m_decoder->decode();
            if (!block.empty()) {
                // Frames, not values: a stereo block of 8192 values holds 4096.
                const std::int64_t count = static_cast<std::int64_t>(block.size()) / channels;
                const std::int64_t n = size;
                for (std::int64_t i = 0; i < count; ++i) {
                    // Slots are reused: in a ring of 1000, frame 1003 overwrites frame 3.
                    const std::size_t at = static_cast<std::size_t>((n + i) % m_ring);
                    const auto frame = static_cast<std::size_t>(i * channels);
                    m_left[at] = block[frame] / 32768.0f;
                    if (channels > 1) {
                        m_right[at] = block[frame + 1] / 32768.0f;
                    }
                }
                offset = n;
                size = n + count;
                source->setVolume(
                    static_cast<float>(media().options ? media().options->mvolume : 1));
                source->queue(block);
                // Called after every block, which starts a new stream and restarts one that has
                // run dry.
                source->play();
            }
        }
    }
    if (status) {
        // Runs on while the stream is paused: with a delay of 5 and a dt of 0.5 the message goes
        // on the tenth update.
        elapsed += dt;
        if (elapsed >= delay) {
            status.reset();
            delay = elapsed = 0;
        }
    }
}

void Scope::pause() {
    if (source && !paused) {
        pauseStream();
        // Set after pauseStream, which clears the flag; the other way round unpause would find
        // nothing to resume.
        m_menuPaused = true;
    }
}

void Scope::unpause() {
    if (m_menuPaused) {
        play();
    }
}

void Scope::pauseStream() {
    if (source) {
        source->pause();
        paused = true;
        // An explicit pause during the menu's pause takes over, so unpause then leaves the stream
        // paused.
        m_menuPaused = false;
    }
}

void Scope::play() {
    if (source) {
        source->play();
        paused = false;
        m_menuPaused = false;
    }
}

void Scope::setStatus(std::string_view next, double time) {
    status.emplace(next);
    delay = time;
    elapsed = 0;
}

bool Scope::isPlaying() const {
    return source && source->isPlaying();
}

void Scope::sync(double) {
    // This override replaces Sprite::sync, so it has to place the sprite itself.
    followBody();
    if (!m_w || !m_h) {
        throw GameError("scope without w or h");
    }
    platform::Renderer& renderer = *media().renderer;
    renderer.reset();
    renderer.setCanvas(m_canvas.get());
    // A half-transparent fill stands in for a clear: an old trace keeps about a half of its
    // strength, then a quarter, then an eighth, which makes the afterglow.
    renderer.setColor(0.05f, 0.3f, 0.35f, 0.5f);
    renderer.rectangle(platform::DrawMode::fill, 0, 0, side, side);
    if (source) {
        drawTrace(renderer);
    }
    if (status) {
        drawStatus(renderer);
    }
    renderer.reset();
    renderer.setColor(0, 0, 0, 1);
    renderer.setLineWidth(2);
    const platform::Vec2 border[] = {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
    renderer.polyline(border);
    // The canvas must stop being the render target before the sprite can draw it.
    renderer.setCanvas(nullptr);
    platform::Placement at;
    // Canvas pixels to world size: a w of 2 gives 2 / 320 = 0.00625. The origin below centres the
    // screen on the sprite.
    at.sx = *m_w / side;
    at.sy = *m_h / side;
    at.ox = at.oy = side / 2.0;
    sprite->setGraphic(m_canvas, at);
}

void Scope::drawTrace(platform::Renderer& renderer) {
    // The window is the last whole period before the heard frame, so the picture holds still until
    // the next period is complete. At 44100 Hz and a frequency of 60 the step is 735; sample 2000
    // gives p = 1470 and s = 735.
    const auto step = static_cast<std::int64_t>(std::ceil(rate / frequency));
    const std::int64_t p = sample / step * step;
    const std::int64_t s = std::max<std::int64_t>(p - step, 0);
    const std::int64_t e = std::min(p, size - 1);
    const std::int64_t range = e - s;
    // Covers the time before the first period is complete, when p is 0, and steps of 1 or 2
    // frames. It also keeps the division by range below valid.
    if (range <= 2) {
        return;
    }
    renderer.setBlendMode(platform::BlendMode::add);
    renderer.setColor(1, 1, 1, 0.1f);
    renderer.push();
    renderer.translate(side / 2.0, side / 2.0);
    // Maps -1..1 on both axes to the whole canvas with y up: before rotation (0, 0) lands at (160,
    // 160) and (-1, 1) at the top left corner.
    renderer.scale(side / 2.0, -side / 2.0);
    renderer.rotate(turn * std::numbers::pi / 180);
    renderer.setLineWidth(2.0 / side);
    renderer.setLineJoin(platform::LineJoin::none);
    renderer.setPointSize(2);
    auto trace = [&](auto y) {
        m_points.clear();
        for (std::int64_t i = s; i <= e; ++i) {
            // Frame s lands at x = -1 and frame e at x = 1.
            m_points.push_back(
                {static_cast<double>(i - s) / static_cast<double>(range) * 2 - 1, y(i)});
        }
        renderer.polyline(m_points);
    };
    // A mono stream ignores the mode; a stereo one draws no trace in modes other than the two
    // below.
    if (channels == 1) {
        trace([&](std::int64_t i) { return static_cast<double>(left(i)); });
    } else if (mode == "dual") {
        // Left is squeezed into the upper half and right into the lower: silence lies at 0.5 and
        // -0.5. Right is also mirrored, so its positive peak reaches -1.
        trace([&](std::int64_t i) { return (left(i) + 1) / 2.0; });
        trace([&](std::int64_t i) { return -(right(i) + 1) / 2.0; });
    } else if (mode == "xy") {
        m_points.clear();
        for (std::int64_t i = s; i <= e; ++i) {
            m_points.push_back({left(i), right(i)});
        }
        renderer.points(m_points);
    }
    renderer.pop();
}

void Scope::drawStatus(platform::Renderer& renderer) {
    platform::Font& font = *media().vector;
    const double d = side / 12.0;
    const double g = font.height();
    font.setLineHeight(d / g);
    // Needed because drawTrace switches to additive blending.
    renderer.setBlendMode(platform::BlendMode::alpha);
    // The panel is two rows of 26.67 pixels; the scissor, 53 high after truncation, cuts off the
    // emblem, which is scaled to the full 320 both ways.
    renderer.setScissor({0, 0, static_cast<int>(12 * d), static_cast<int>(2 * d)});
    renderer.setColor(1, 1, 1, 0.05f);
    renderer.rectangle(platform::DrawMode::fill, 0, 0, 12 * d, 2 * d);
    if (const Asset* mark = media().assets->get(emblem); mark && mark->mesh) {
        const double* now = lvl ? lvl->data->get("time").number() : nullptr;
        platform::Placement at;
        at.x = at.y = d / 2;
        // Swings up to half a turn either way with the level's time; without a time it stays
        // upright.
        at.angle = std::sin(now ? *now : 0) * std::numbers::pi;
        at.sx = 12 * d / mark->mesh->width;
        at.sy = 12 * d / mark->mesh->height;
        renderer.draw(*mark->mesh->mesh, at);
    }
    renderer.setColor(1, 1, 1, 1);
    renderer.print(font, "   " + fn, 0, d / 2 - g / 2);
    renderer.print(font, marbellow::seconds(seconds), d, d + d / 2 - g / 2);
    renderer.printWrapped(font, marbellow::seconds(duration), 0, d + d / 2 - g / 2, side - d,
                          platform::Align::right);
    // The message goes in a third row, below the clipped strip, so the scissor has to go first.
    renderer.clearScissor();
    renderer.print(font, *status, 0, 2 * d + d / 2 - g / 2);
}

} // namespace marbellow::obj
