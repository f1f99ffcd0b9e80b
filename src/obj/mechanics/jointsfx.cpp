/*
 * Gives a revolute or prismatic joint its sounds. create() picks a row of a fixed table and starts
 * up to two silent loops, one for each direction of motion. On each update() the joint speed sets
 * the gain and pitch of the matching loop and mutes the other, while position and limit state are
 * compared with those of the last update to trigger one-shot sounds. silence() ends the loops when
 * the joint or the object goes.
 */
#include "obj/mechanics/jointsfx.hpp"

#include "core/level/game.hpp"
#include "core/level/level.hpp"
#include "obj/mechanics/motor.hpp"
#include "obj/sounds.hpp"
#include "platform/audio/source.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::obj {

namespace {

// A null entry means no sound for that role: startLoop() returns no loop and playOnce() plays
// nothing.
constexpr JointSounds kClasses[] = {
    {"motor", "motorup", "motordown", "stop", nullptr},
    {"buzz", "buzz", "buzz", nullptr, nullptr},
    {"electricmotor", "electricmotor", "electricmotor", "halt", nullptr},
    {"cog", nullptr, nullptr, "plungerstop", nullptr},
    {"pendulum", nullptr, nullptr, nullptr, "swing"},
    {"wheel", "wheel", "wheel", nullptr, nullptr},
    {"fan", "fan", "fan", nullptr, nullptr},
    {"decompress", nullptr, nullptr, "decompress", nullptr},
    {"grind", "grind", "grind", nullptr, nullptr},
    {"heavygrind", "heavygrind", "heavygrind", "decompress", nullptr},
    {"pulse", "grind", "grind", "decompress", nullptr},
};

// Keeps the pitch above zero when the speed ratio is 0, as for a joint at rest.
constexpr double kMinPitch = 1.0 / 256;

const DefKey kKeys[] = {{"sfx", {}},    {"minspeed", {}}, {"maxspeed", {}},
                        {"volume", {}}, {"pitch", {}},    {"stoptreshold", 0.01}};

std::optional<double> optionalNumber(const Value& v) {
    return v.isNil() ? std::nullopt : std::optional<double>(v.asNumber());
}

// create() calls this before it starts any loop, so an unsupported joint type fails there. That is
// why jointLimits() can treat whatever is not prismatic as revolute.
double jointSpeed(const b2d::Joint& joint) {
    if (joint.type() == b2d::JointType::Prismatic) {
        return static_cast<b2PrismaticJoint*>(joint.raw())->GetJointSpeed();
    }
    if (joint.type() == b2d::JointType::Revolute) {
        return static_cast<b2RevoluteJoint*>(joint.raw())->GetJointSpeed();
    }
    throw GameError("Unsupported joint type in jointsfx: " + std::string(joint.typeName()));
}

// Lower and upper limit of a revolute or prismatic joint.
std::pair<double, double> jointLimits(const b2d::Joint& joint) {
    if (joint.type() == b2d::JointType::Prismatic) {
        auto* raw = static_cast<b2PrismaticJoint*>(joint.raw());
        return {raw->GetLowerLimit(), raw->GetUpperLimit()};
    }
    auto* raw = static_cast<b2RevoluteJoint*>(joint.raw());
    return {raw->GetLowerLimit(), raw->GetUpperLimit()};
}

SourcePtr startLoop(Level& lvl, const char* group) {
    const auto& play = lvl.game().services.playSound;
    if (!group || !play) {
        return nullptr;
    }
    // Starts at volume 0, so nothing is heard until update() sets the gain.
    SourcePtr source = play(group, 0);
    if (source) {
        source->setLooping(true);
    }
    return source;
}

} // namespace

const ClassInfo JointSfx::info{
    "jointsfx", &Base::info, Call::update | Call::pause | Call::unpause, kKeys, {}};

// The result points into the static table, so nobody owns or frees it; null for an unknown name.
const JointSounds* JointSfx::soundClass(std::string_view name) {
    for (const JointSounds& c : kClasses) {
        if (name == c.name) {
            return &c;
        }
    }
    return nullptr;
}

void JointSfx::create(Level& level, const TablePtr& def, std::span<const Value> args) {
    const Value& sfx = def->get("sfx");
    fx = sfx.isString() ? soundClass(sfx.asString()) : nullptr;
    if (!fx) {
        throw GameError("undefined joint sfx class");
    }
    const double* low = def->get("minspeed").number();
    const double* high = def->get("maxspeed").number();
    // Written as !(x >= 0) so that NaN is refused along with negative numbers. These checks run
    // before the base create(), so a bad definition throws before anything is set up.
    if (!low || !high || !(*low >= 0) || !(*high >= 0)) {
        throw GameError("joint speed out of range");
    }
    Base::create(level, def, args);
    requireJoint(*this, "jointsfx");
    minspeed = *low;
    maxspeed = *high;
    volume = optionalNumber(key("volume"));
    pitch = optionalNumber(key("pitch"));
    stoptreshold = key("stoptreshold").asNumber();
    // Starting from the joint's real position and limit state keeps the first update() from taking
    // them for a change and playing a one-shot.
    speed = jointSpeed(*joint);
    position = joint->getJointPosition();
    limits = joint->isLimitEnabled();
    up = startLoop(level, fx->up);
    down = startLoop(level, fx->down);
}

void JointSfx::destroy() {
    silence();
    fx = nullptr;
    Base::destroy();
}

void JointSfx::pause() {
    for (const SourcePtr& loop : {up, down}) {
        if (loop) {
            loop->pause();
        }
    }
}

void JointSfx::unpause() {
    for (const SourcePtr& loop : {up, down}) {
        if (loop) {
            loop->play();
        }
    }
}

void JointSfx::silence() {
    // Goes over pointers to the members, since reset() must empty `up` and `down` themselves and
    // not copies. Once they are empty, a repeated call does nothing.
    for (SourcePtr* loop : {&up, &down}) {
        if (*loop) {
            (*loop)->stop();
            loop->reset();
        }
    }
}

// Scales speed in either direction to 0..1. With minspeed 1 and maxspeed 5, a speed of -3 gives 2
// / 4 = 0.5, and anything up to 1 gives 0.
double JointSfx::ratio(double s) const {
    const double over = std::abs(s) - minspeed;
    if (maxspeed == minspeed) {
        // No range to scale over: full as soon as the speed exceeds it.
        return over > 0 ? 1 : 0;
    }
    return std::clamp(over / (maxspeed - minspeed), 0.0, 1.0);
}

void JointSfx::playOnce(const char* group, double n) {
    const auto& play = lvl->game().services.playSound;
    if (group && play) {
        play(group, volume.value_or(n));
    }
}

void JointSfx::update(double) {
    if (!joint || joint->isDestroyed()) {
        // The joint went with its body: nothing left to sound.
        silence();
        return;
    }
    const double s = jointSpeed(*joint);
    const double n = ratio(s);
    platform::Source* loop = s >= 0 ? up.get() : down.get();
    platform::Source* other = s >= 0 ? down.get() : up.get();
    if (other && other != loop) {
        other->setVolume(0);
    }
    if (loop) {
        // A fixed volume replaces the ratio only above minspeed, so a slow or resting joint stays
        // silent.
        const double gain = volume && n > 0 ? *volume : n;
        loop->setVolume(static_cast<float>(gain * soundVolume(*lvl)));
        loop->setPitch(static_cast<float>(std::max(pitch.value_or(n), kMinPitch)));
    }

    const double p = joint->getJointPosition();
    const bool e = joint->isLimitEnabled();
    if (e) {
        const auto [lo, hi] = jointLimits(*joint);
        // Equal limits hold the joint still, so it can't run into one. The sound plays instead on
        // the update where the limit is found newly enabled.
        const bool locked = lo == hi && !limits;
        // The last position must lie short of the limit, so a joint resting against it sounds
        // once. With limits 0 and 1, going from 0.95 to 1 at positive speed counts; staying at 1
        // does not.
        const bool reached =
            lo < hi && ((p <= lo && position > lo && s < 0) || (p >= hi && position < hi && s > 0));
        if (locked || reached) {
            playOnce(fx->limit, n);
        }
        const double c = (lo + hi) / 2;
        // Passing the midpoint counts in both directions: with limits 0 and 1, 0.4 to 0.6 at
        // positive speed, or back at negative speed.
        if (lo < hi && ((p > c && position <= c && s > 0) || (p < c && position >= c && s < 0))) {
            playOnce(fx->middle, n);
        }
    }
    // Stored last, because the checks above need the values of the update before.
    speed = s;
    position = p;
    limits = e;
}

} // namespace marbellow::obj
