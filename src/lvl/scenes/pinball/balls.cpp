// The balls: the gate releases the reserve's last ball whenever none is in play, a ball below the
// table is lost, the last one ends the game, and an extra ball goes back above the gate.

#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "lvl/kit/events.hpp"
#include "lvl/scenes/pinball/table.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>

namespace marbellow::pinball {

namespace {

// The ball in play is the id under key::ball, and the waiting balls are the list under key::lives.
// gate and lives run side by side and meet through that data: lives clears the ball once it drops
// below -2.5, and gate answers by lowering the door and moving the list's last id into play. When
// the list is empty, lives raises "lose" instead. extra refills the list up to three and lifts the
// door by the same shelf step that gate lowers it.
constexpr double kGateSpeed = 0.5;
constexpr double kShelf = 0.3;
constexpr double kLostBelow = -2.5;

b2Body& raw(Level& lvl, double id) {
    return *checked::body(lvl, id)->raw();
}

} // namespace

b2d::BodyPtr ballInPlay(const Level& lvl) {
    const Value& id = lvl.data->get(key::ball);
    return id.isNumber() ? checked::body(lvl, id.asNumber()) : nullptr;
}

bool isOver(const Level& lvl) {
    return kit::isSet(lvl, key::over);
}

// Puts an empty table in place when the entry holds none. The reference can go stale once the
// entry is set anew, as win does with the points, so fetch it again after a yield.
Table& listAt(Level& lvl, std::string_view name) {
    if (!lvl.data->get(name).isTable()) {
        lvl.data->set(name, Table::make());
    }
    return lvl.data->get(name).asTable();
}

double numberOr(const Level& lvl, std::string_view name, double fallback) {
    return kit::numberAt(lvl, name).value_or(fallback);
}

void shineAt(Level& lvl, double body) {
    shineAt(lvl, raw(lvl, body).GetPosition());
}

void shineAt(Level& lvl, b2Vec2 point) {
    const auto effect = lvl.fx.find("shine");
    if (effect == lvl.fx.end()) {
        throw GameError("no shine effect");
    }
    effect->second->insert(point.x, point.y, 0, 0);
}

Routine gate(Level& lvl, double) {
    while (!isOver(lvl)) {
        Table& reserve = listAt(lvl, key::lives);
        if (!ballInPlay(lvl) && reserve.size() > 0) {
            const double r = static_cast<double>(reserve.size());
            // With three balls waiting the door sinks to 0, with two to -0.3 and with one to -0.6:
            // one shelf for each ball.
            const double target = kShelf - (4 - r) * kShelf;
            b2Body& door = raw(lvl, kGate);
            door.SetLinearVelocity({0, -kGateSpeed});
            kit::playSound(lvl, "hatch");
            for (;;) {
                const double height = door.GetPosition().y;
                co_yield 0;
                if (height < target) {
                    break;
                }
            }
            door.SetLinearVelocity({0, 0});
            // Fetched again, because events may have changed the list during the yields above.
            Table& left = listAt(lvl, key::lives);
            lvl.data->set(key::ball, left.items().back());
            left.items().pop_back();
        }
        co_yield 0;
    }
}

Routine lives(Level& lvl, double) {
    co_yield 2;
    while (!isOver(lvl)) {
        const b2d::BodyPtr ball = ballInPlay(lvl);
        if (ball && ball->raw()->GetPosition().y < kLostBelow) {
            // An empty entry is gate's signal to release the next ball, and the disabled ball
            // becomes free for extra to reuse.
            lvl.data->set(key::ball, Value());
            ball->raw()->SetEnabled(false);
            if (listAt(lvl, key::lives).size() == 0) {
                kit::playSound(lvl, "mistake");
                co_yield 1.5;
                lvl.event("lose");
                co_return;
            }
            kit::playSound(lvl, "error");
        }
        co_yield 0;
    }
}

Value extra(Level& lvl, Args) {
    Table& reserve = listAt(lvl, key::lives);
    const double r = static_cast<double>(reserve.size());
    if (r >= 3) {
        return {};
    }
    lvl.event("skyflash");
    // Two waiting balls give 0.3, one gives 0 and none gives -0.3, about a shelf above where gate
    // last stopped the door.
    const double height = kShelf - (2 - r) * kShelf;
    b2Body& door = raw(lvl, kGate);
    door.SetTransform({door.GetPosition().x, static_cast<float>(height)}, door.GetAngle());
    door.SetLinearVelocity({0, 0});
    const Value& inPlay = lvl.data->get(key::ball);
    for (auto id = kBalls.rbegin(); id != kBalls.rend(); ++id) {
        b2Body& ball = raw(lvl, *id);
        // The ball in play is ruled out by its id as well, since capture disables it while the
        // magnet holds it.
        if (inPlay == Value(*id) || ball.IsEnabled()) {
            continue;
        }
        ball.SetTransform({static_cast<float>(kReserveX), static_cast<float>(height)}, 0);
        ball.SetLinearVelocity({0, 0});
        ball.SetAngularVelocity(0);
        ball.SetEnabled(true);
        ball.SetAwake(true);
        reserve.push(*id);
        kit::showTip(lvl, {3, "pinball.extra", *id, 0, -0.1});
        break;
    }
    return {};
}

Value attempt(Level& lvl, Args args) {
    // press leaves the plunger alone while this is true.
    lvl.data->set(key::attempt, args.empty() ? Value() : args[0]);
    return {};
}

Value slide(Level& lvl, Args args) {
    const b2d::BodyPtr ball = ballInPlay(lvl);
    if (ball) {
        const bool on = !args.empty() && truthy(args[0]);
        ball->setFilter(on ? 0x8 : 0x4, 0x2, 0);
    }
    return {};
}

} // namespace marbellow::pinball
