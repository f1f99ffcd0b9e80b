/*
 * Draws short-lived sprites from a fixed stock of records. The emitters all end in `insert`, which
 * takes a record from the pool, fills it in, and puts its sprite on the layer and its pointer in
 * the active list. Each `sync` then moves, scales and fades the live particles from the clock, and
 * expired ones leave through `removeAt`, which keeps list, layer and pool in step. World points
 * have y up and sprites have y down, so y changes sign wherever a sprite is placed or moved.
 */
#include "core/visuals/particles.hpp"

#include "platform/clock.hpp"
#include "platform/random.hpp"
#include "utils/host/b2d/world.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace marbellow {

// The records are sized once and never resized, because the free list and the effects hold raw
// pointers into them. With a count of 3 the third record is the first one taken.
ParticlePool::ParticlePool(std::size_t count) : m_records(count) {
    m_free.reserve(count);
    for (auto& record : m_records) {
        record.sprite = std::make_shared<scene::Sprite>(0, 0);
        m_free.push_back(&record);
    }
}

Particle* ParticlePool::take() {
    if (m_free.empty()) {
        return nullptr;
    }
    Particle* top = m_free.back();
    m_free.pop_back();
    return top;
}

// The sprite has to be off its layer by now, and a record may be given back once per take: on the
// stack twice, it would serve two particles at once.
void ParticlePool::give(Particle* particle) {
    m_free.push_back(particle);
}

ParticleEffect::ParticleEffect(ParticlePool& pool, scene::LayerPtr layer, ParticleGraphic graphic,
                               const platform::Clock& clock, platform::Random& random)
    : m_pool(pool), m_layer(std::move(layer)), m_graphic(std::move(graphic)), m_clock(clock),
      m_random(random) {
    // One effect can at most hold the whole pool, so adding to the list never reallocates.
    m_active.reserve(pool.size());
}

ParticleEffect::~ParticleEffect() {
    clear();
}

void ParticleEffect::gravity(double x, double y) {
    m_gx = x;
    m_gy = y;
}

void ParticleEffect::color(double r, double g, double b) {
    m_r = r;
    m_g = g;
    m_b = b;
}

void ParticleEffect::mode(platform::BlendMode m) {
    m_mode = m;
}

void ParticleEffect::lifetime(double l1, double l2) {
    if (l2 < l1) {
        throw GameError("bad particle lifetime: the end comes before the start");
    }
    // The middle is the shortest life, not the average: `insert` adds a random part of the range
    // to it. Bounds 1 and 3 store 2 and 2, so lives run from 2 to 4 seconds.
    m_lifeMiddle = (l1 + l2) / 2;
    m_lifeRange = l2 - l1;
}

void ParticleEffect::scale(double initial, double final, double random) {
    m_scale = initial;
    // The change is stored instead of the end value because `syncParticle` adds a fraction of it
    // to the start. From 1 to 0.5 with a spread of 0.2, the change is -0.5 give or take 0.2, so
    // particles end between 0.3 and 0.7.
    m_scaleChange = final - initial;
    m_scaleRandom = random;
}

void ParticleEffect::alpha(double initial, double final, double random) {
    m_alpha = initial;
    m_alphaChange = final - initial;
    m_alphaRandom = random;
}

double ParticleEffect::clock() const {
    return m_clock.seconds();
}

Particle* ParticleEffect::insert(double x, double y, double vx, double vy,
                                 std::optional<double> t) {
    Particle* p = m_pool.take();
    if (p == nullptr) {
        return nullptr;
    }
    // A birth time in the past also becomes the last sync time, so the next sync moves the
    // particle through all the time since then.
    p->spawn = p->sync = t ? *t : clock();
    p->xv = vx;
    p->yv = vy;
    p->life = m_lifeMiddle + m_random.real() * m_lifeRange;
    p->iscale = m_scale;
    p->dscale = m_scaleChange + (2 * m_random.real() - 1) * m_scaleRandom;
    p->ialpha = m_alpha;
    p->dalpha = m_alphaChange + (2 * m_random.real() - 1) * m_alphaRandom;

    scene::Sprite& sprite = *p->sprite;
    sprite.setGraphic(m_graphic.drawable, m_graphic.placement);
    sprite.setColor(m_r / 255, m_g / 255, m_b / 255);
    // Alpha and scale must be set here even when they never change: `syncParticle` skips a zero
    // change, and a reused sprite would keep its former values.
    sprite.setAlpha(m_alpha);
    sprite.setMode(m_mode);
    sprite.setScale(p->iscale, p->iscale);
    sprite.setPosition(x, -y);
    m_layer->insertChild(p->sprite);
    m_active.push_back(p);
    return p;
}

void ParticleEffect::removeAt(std::size_t i) {
    Particle* p = m_active[i];
    // Erasing keeps the list oldest first, but every later particle moves down one place.
    m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(i));
    m_layer->removeChild(*p->sprite);
    m_pool.give(p);
}

void ParticleEffect::remove(Particle* particle, std::optional<std::size_t> hint) {
    // The hint only saves a search. When it is absent, out of range or points at another particle,
    // the list is searched from the newest end, and an index equal to the size means not found.
    std::size_t index = hint.value_or(m_active.size());
    if (index >= m_active.size() || m_active[index] != particle) {
        index = m_active.size();
        for (std::size_t k = m_active.size(); k-- > 0;) {
            if (m_active[k] == particle) {
                index = k;
                break;
            }
        }
    }
    if (index < m_active.size()) {
        removeAt(index);
    }
}

namespace {

// The box around the body's circles and polygons of positive area; none without them. Edges and
// chains have no inside, so a long one would only dilute the points drawn in the box.
std::optional<b2d::Box> areaBox(const b2d::Body& body) {
    const b2Body* raw = body.raw();
    std::optional<b2d::Box> box;
    for (const b2Fixture* f = raw->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        b2MassData mass; // at density 1 its mass is its area; edges and chains have none
        shape->ComputeMass(&mass, 1);
        if (!(mass.mass > 0)) {
            continue;
        }
        b2AABB aabb;
        // Child 0 is the whole shape here, since circles and polygons have just one; chains, which
        // have several, were skipped above.
        shape->ComputeAABB(&aabb, raw->GetTransform(), 0);
        const b2d::Box own{aabb.lowerBound.x, aabb.lowerBound.y, aabb.upperBound.x,
                           aabb.upperBound.y};
        // The first box is taken as it is; growing from a zero box would pull the origin in. Top
        // holds the smaller y.
        if (!box) {
            box = own;
            continue;
        }
        box->left = std::min(box->left, own.left);
        box->top = std::min(box->top, own.top);
        box->right = std::max(box->right, own.right);
        box->bottom = std::max(box->bottom, own.bottom);
    }
    return box;
}

} // namespace

void ParticleEffect::emitBody(int count, const b2d::Body& body, double vx, double vy) {
    const double t = clock();
    const std::optional<b2d::Box> area = areaBox(body);
    const std::optional<b2d::Box> box = area ? area : body.getBoundingBox();
    if (!box) {
        return;
    }
    const double w = std::abs(box->right - box->left);
    const double h = std::abs(box->bottom - box->top);
    const double cx = (box->left + box->right) / 2;
    const double cy = (box->top + box->bottom) / 2;
    // A body with area is hit sooner or later; one without never is, so it gets a bound.
    const bool bounded = !area;
    for (int n = 0; n < count; ++n) {
        bool found = false;
        for (int attempt = 0; !found && (!bounded || attempt < bodyAttempts); ++attempt) {
            // Points are drawn evenly over the box and kept only if the body contains them. A box
            // from 2 to 6 has centre 4 and width 4, so x falls between 2 and 6.
            double x = cx + (m_random.real() - 0.5) * w;
            double y = cy + (m_random.real() - 0.5) * h;
            if (body.testPoint(x, y)) {
                insert(x, y, vx, vy, t);
                found = true;
            }
        }
        if (!found) {
            return;
        }
    }
}

void ParticleEffect::emitTrail(int count, double dt, double x1, double y1, double x2, double y2,
                               double vx, double vy) {
    const double t = clock();
    for (int j = 0; j < count; ++j) {
        // The fraction starts at 0 and stays below 1, so the end point is left free for a
        // following trail to start on. With count 4 and dt 0.2, births lie 0.2, 0.15, 0.1 and 0.05
        // seconds back.
        double f = static_cast<double>(j) / count;
        if (!insert(x1 + f * (x2 - x1), y1 + f * (y2 - y1), vx, vy, t - dt * (1 - f))) {
            return;
        }
    }
}

bool ParticleEffect::syncParticle(Particle& p, double t) {
    const double age = t - p.spawn;
    // An expired particle is left unmoved and still active; the caller has to remove it.
    if (age >= p.life) {
        return false;
    }
    const double d = t - p.sync;
    p.sync = t;
    // Velocity is updated before position, so the step already uses the new speed. From rest with
    // gravity -10 and a step of 0.1, yv becomes -1 and the sprite moves 0.1 down the screen.
    p.xv += m_gx * d;
    p.yv += m_gy * d;
    scene::Sprite& sprite = *p.sprite;
    sprite.changePosition(p.xv * d, -p.yv * d);
    // Scale and alpha follow from the total age, not from the last step, so they don't drift with
    // the frame rate.
    const double f = age / p.life;
    if (p.dscale != 0) {
        const double s = p.iscale + f * p.dscale;
        sprite.setScale(s, s);
    }
    if (p.dalpha != 0) {
        sprite.setAlpha(p.ialpha + f * p.dalpha);
    }
    return true;
}

void ParticleEffect::sync() {
    const double t = clock();
    // Going backwards keeps the places still to be visited valid when `removeAt` closes a gap.
    for (std::size_t i = m_active.size(); i-- > 0;) {
        if (!syncParticle(*m_active[i], t)) {
            removeAt(i);
        }
    }
}

void ParticleEffect::clear() {
    while (!m_active.empty()) {
        removeAt(m_active.size() - 1);
    }
}

} // namespace marbellow
