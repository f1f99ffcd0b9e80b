/*
 * Keeps the cards of the rain level as physics balls and runs the claw and doors that carry them.
 * The level data hold the shared state: one table ties balls, cards and slots together, and the
 * keys `serve`, `accept` and `reject` each hand one card to a coroutine. A served card gets its
 * ball at the claw and then becomes the pending `accept`, which fires `makeMove` once the ball has
 * touched the entrance; a rejected card loses its ball and gets a new one in a player slot.
 * loadTable has to run first, since the ball lookups throw without the table.
 */
#include "lvl/scenes/rain/table.hpp"

#include "core/level/checked_ids.hpp"
#include "core/level/game.hpp"
#include "core/visuals/assets.hpp"
#include "lvl/builder.hpp"
#include "obj/interactive/drawer.hpp"
#include "utils/pure/error.hpp"

#include <array>
#include <box2d/box2d.h>
#include <string>
#include <vector>

namespace marbellow::rain {

namespace {

struct KindLook {
    double radius, damping;
    int category, mask, layer;
    std::array<int, 3> ball;
    double scale;
};

// Box2D lets two balls collide only if each one's mask holds the other's category. Two fg balls do
// (0xfff has bit 0x4); fg and bg pass through each other, since the bg mask 0x9 lacks 0x4, and so
// do two bg balls, since 0x9 lacks 0x10.
constexpr KindLook kFg{0.15, 0, 0x4, 0xfff, 4, {0, 0, 0}, 1};
constexpr KindLook kBg{0.075, 3, 0x10, 0x9, 3, {56, 52, 44}, 0.5};

// Indexed by suit(card) with no range check, so a suit has to lie between 0 and 3.
constexpr std::array<std::array<int, 3>, 4> kSuitColours{
    {{255, 224, 82}, {255, 25, 136}, {103, 125, 226}, {95, 208, 92}}};

std::string labelMesh(int rank) {
    return "/lvl/rain-label-" + std::to_string(rank) + ".ser";
}

const KindLook& look(Kind kind) {
    return kind == Kind::fg ? kFg : kBg;
}

void setMotorSpeed(Level& lvl, b2d::Id joint, double speed) {
    const b2d::JointPtr j = checked::joint(lvl, joint);
    if (j->type() == b2d::JointType::Prismatic) {
        static_cast<b2PrismaticJoint*>(j->raw())->SetMotorSpeed(static_cast<float>(speed));
    } else {
        // Called for its check alone: the cast below needs a revolute joint.
        checked::revoluteJoint(lvl, joint);
        static_cast<b2RevoluteJoint*>(j->raw())->SetMotorSpeed(static_cast<float>(speed));
    }
}

// A card without a ball counts as not touching, so the routines just ask again on a later turn.
bool touchesEntrance(const Level& lvl, Card card) {
    const b2d::BodyPtr ball = cardBalls(lvl).ballOf(card);
    return ball && ball->isTouching(*checked::body(lvl, kEntrance));
}

} // namespace

std::optional<Card> CardBalls::cardOf(const b2d::Body& body) const {
    const auto found = cards.find(&body);
    return found == cards.end() ? std::nullopt : std::optional<Card>(found->second);
}

b2d::BodyPtr CardBalls::ballOf(Card card) const {
    const auto found = bodies.find(card);
    return found == bodies.end() ? nullptr : found->second;
}

std::optional<int> CardBalls::slotOf(Card card) const {
    const auto found = slots.find(card);
    return found == slots.end() ? std::nullopt : std::optional<int>(found->second);
}

// The reference points into the object that the level data hold, so it is good only until
// loadTable or unloadTable replaces that entry. The routines fetch it anew after each yield.
CardBalls& cardBalls(const Level& lvl) {
    const Value held = lvl.data->get(key::cards);
    auto* balls = held.isRef() ? dynamic_cast<CardBalls*>(held.ref().get()) : nullptr;
    if (!balls) {
        throw GameError("level rain has no card table before its load");
    }
    return *balls;
}

GameState* game(const Level& lvl) {
    const Value held = lvl.data->get(key::ai);
    auto* match = held.isRef() ? dynamic_cast<Match*>(held.ref().get()) : nullptr;
    return match ? &match->state : nullptr;
}

bool isOver(const Level& lvl) {
    return truthy(lvl.data->get(key::over));
}

// Tests for a number and not for truth, so a card of value 0 still counts as pending.
std::optional<Card> pending(const Level& lvl, std::string_view key) {
    const Value card = lvl.data->get(key);
    return card.isNumber() ? std::optional<Card>(static_cast<Card>(card.asNumber())) : std::nullopt;
}

void setPending(Level& lvl, std::string_view key, std::optional<Card> card) {
    lvl.data->set(key, card ? Value(*card) : Value());
}

obj::Drawer& slotDrawer(const Level& lvl, int slot) {
    auto* found = dynamic_cast<obj::Drawer*>(lvl.object(Value(slot)));
    if (!found) {
        throw GameError("level rain has no drawer named " + std::to_string(slot));
    }
    return *found;
}

// Slot 3 gives 120. The computer's row runs backwards: slot 11 gives 290 and slot 20 gives 200.
// The slot is not range checked here.
b2d::Id slotBody(int slot) {
    return slot <= kPlayerSlots ? 100 + 10 * (slot - 1) : 200 + 10 * (kSlots - slot);
}

void moveArm(Level& lvl, std::string_view mode) {
    const b2d::JointPtr arm = checked::prismaticJoint(lvl, kArm);
    auto* joint = static_cast<b2PrismaticJoint*>(arm->raw());
    if (mode == "retract") {
        // The limits stay as the last "extend" or "idle" set them; only the motor changes.
        joint->EnableMotor(true);
    } else if (mode == "extend") {
        joint->SetLimits(0, 3);
        joint->EnableMotor(false);
    } else if (mode == "idle") {
        joint->SetLimits(-1, 1);
        joint->EnableMotor(false);
    } else {
        return;
    }
    // Box2D does not simulate a sleeping body, so the arm is woken to make it follow its new
    // setting.
    joint->GetBodyB()->SetAwake(true);
}

// The two joints get opposite speeds, and closing (1) is twice as fast as opening (0.5).
void moveHand(Level& lvl, std::string_view mode) {
    const bool open = mode == "open";
    setMotorSpeed(lvl, 505, open ? 0.5 : -1);
    setMotorSpeed(lvl, 506, open ? -0.5 : 1);
    checked::body(lvl, 11)->raw()->SetAwake(true);
    checked::body(lvl, 12)->raw()->SetAwake(true);
}

void moveDoor(Level& lvl, std::string_view which, std::string_view mode) {
    const double speed = mode == "open" ? 1 : -1;
    const bool bottom = which == "bottom";
    for (b2d::Id joint :
         bottom ? std::array<b2d::Id, 2>{520, 521} : std::array<b2d::Id, 2>{510, 511}) {
        setMotorSpeed(lvl, joint, speed);
        checked::joint(lvl, joint)->raw()->GetBodyB()->SetAwake(true);
    }
}

b2d::BodyPtr createCard(Level& lvl, double x, double y, Card card, Kind kind) {
    CardBalls& balls = cardBalls(lvl);
    if (balls.ballOf(card)) {
        throw GameError("card " + cardText(card) + " has a ball already");
    }
    const KindLook& k = look(kind);
    b2d::World& world = *lvl.world;
    const b2d::Id id = world.nextID();
    b2d::BodyPtr body = world.newBody("dynamic", x, y);
    b2Body* raw = body->raw();
    raw->SetGravityScale(1.5f);
    // The id is registered before the images are loaded, because they name their body by this id.
    world.setBodyID(id, body);
    raw->SetLinearDamping(static_cast<float>(k.damping));
    body->newCircle(k.radius);
    // The body is new, so the head of its fixture list is the circle just added.
    b2Fixture* f = raw->GetFixtureList();
    f->SetDensity(10);
    f->SetFriction(0.5f);
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(k.category);
    filter.maskBits = static_cast<uint16>(k.mask);
    filter.groupIndex = 0;
    f->SetFilterData(filter);
    // In Box2D a changed density has no effect on the body's mass until this call.
    raw->ResetMassData();

    const auto& colour = kSuitColours[static_cast<std::size_t>(suit(card))];
    lvl.game().loadobj(lvl,
                       lvl::rec({{"type", "image"}, {"layer", k.layer}, {"bid", id}},
                                {lvl::rec({{"file", "/common/ball-bg.ser"},
                                           {"color", lvl::rgb(k.ball[0], k.ball[1], k.ball[2])},
                                           {"scale", 1.5 * k.scale}}),
                                 lvl::rec({{"file", labelMesh(rank(card))},
                                           {"color", lvl::rgb(colour[0], colour[1], colour[2])},
                                           {"scale", k.scale},
                                           {"alpha", 0.75}})}));
    if (balls.cards.contains(body.get())) {
        throw GameError("card ball body " + std::to_string(id) + " is registered already");
    }
    // Both maps change together. `bodies` shares ownership of the ball, so the bare pointer used
    // as key in `cards` stays valid as long as the entry exists.
    balls.cards[body.get()] = card;
    balls.bodies[card] = body;
    return body;
}

// Checks both directions of the mapping before it changes anything. Pass a pointer of your own,
// not a reference to the entry in `bodies`, which is erased before the last use of `body`. The
// slot map is left alone; detachSlot clears that.
void destroyCard(Level& lvl, const b2d::BodyPtr& body) {
    CardBalls& balls = cardBalls(lvl);
    const std::optional<Card> card = body ? balls.cardOf(*body) : std::nullopt;
    if (!card || balls.ballOf(*card) != body) {
        throw GameError("level rain: body is no card ball");
    }
    balls.cards.erase(body.get());
    balls.bodies.erase(*card);
    const std::optional<b2d::Id> id = lvl.world->getBodyID(body);
    lvl.world->destroyBody(body);
    if (id) {
        lvl.world->setBodyID(*id, nullptr);
    }
    lvl.callObjects(obj::Call::collect);
}

// The slot number picks the look: slot 14 gets a small bg ball, slot 4 a full-sized fg ball. The
// slot is recorded only after the ball exists and is attached, and createCard throws if the card
// still has a ball elsewhere.
bool attachSlot(Level& lvl, Card card, int slot) {
    obj::Drawer& holder = slotDrawer(lvl, slot);
    if (holder.getAttached()) {
        return false;
    }
    const b2Vec2 at = holder.body->raw()->GetPosition();
    const b2d::BodyPtr ball =
        createCard(lvl, at.x, at.y, card, slot > kPlayerSlots ? Kind::bg : Kind::fg);
    holder.attach(ball);
    cardBalls(lvl).slots[card] = slot;
    return true;
}

// A slot given by the caller wins over the recorded one. With neither, nothing is detached. The
// ball itself lives on.
void detachSlot(Level& lvl, Card card, std::optional<int> slot) {
    CardBalls& balls = cardBalls(lvl);
    const std::optional<int> from = slot ? slot : balls.slotOf(card);
    if (from) {
        slotDrawer(lvl, *from).detach();
    }
    balls.slots.erase(card);
}

void toggleInput(Level& lvl, bool on) {
    for (int slot = 1; slot <= kPlayerSlots; ++slot) {
        slotDrawer(lvl, slot).input = on;
    }
}

Routine serve(Level& lvl, double dt) {
    while (!isOver(lvl)) {
        if (const std::optional<Card> card = pending(lvl, key::serve)) {
            dt = co_yield 0.5;
            moveArm(lvl, "retract");
            moveHand(lvl, "close");
            dt = co_yield 1;
            // createCard throws for a card that has a ball, so wait until the old one is gone, for
            // instance in a bin.
            while (cardBalls(lvl).ballOf(*card)) {
                dt = co_yield 0;
            }
            const b2Vec2 at = checked::body(lvl, kClawBody)->raw()->GetPosition();
            createCard(lvl, at.x, at.y, *card, Kind::fg);
            moveArm(lvl, "idle");
            dt = co_yield 0.5;
            moveHand(lvl, "open");
            dt = co_yield 1.5;
            // `serve` stays set for the whole delivery and is cleared only as the card passes on
            // to `accept`.
            setPending(lvl, key::serve, std::nullopt);
            setPending(lvl, key::accept, *card);
        }
        dt = co_yield 0;
    }
}

// `card` is a copy taken before the first yield, so the sequence works on the same card to its
// end, and the key is cleared only when the claw is done.
Routine reject(Level& lvl, double dt) {
    while (!isOver(lvl)) {
        const std::optional<Card> card = pending(lvl, key::reject);
        if (card && touchesEntrance(lvl, *card)) {
            moveArm(lvl, "extend");
            moveHand(lvl, "open");
            dt = co_yield 1;
            moveHand(lvl, "close");
            dt = co_yield 0.5;
            moveArm(lvl, "retract");
            dt = co_yield 3;
            // The old ball has to go before attachSlot makes a new one for the same card. It may
            // have vanished during the yields, hence the test.
            if (const b2d::BodyPtr ball = cardBalls(lvl).ballOf(*card)) {
                destroyCard(lvl, ball);
            }
            // The work is in the condition: the loop stops at the first slot that takes the card.
            for (int slot = 1; slot <= kPlayerSlots && !attachSlot(lvl, *card, slot); ++slot) {
            }
            moveArm(lvl, "idle");
            moveHand(lvl, "open");
            dt = co_yield 1;
            setPending(lvl, key::reject, std::nullopt);
            toggleInput(lvl, true);
        }
        dt = co_yield 0;
    }
}

Routine accept(Level& lvl, double dt) {
    while (!isOver(lvl)) {
        const std::optional<Card> card = pending(lvl, key::accept);
        if (card && touchesEntrance(lvl, *card)) {
            moveDoor(lvl, "bottom", "open");
            dt = co_yield 0.25;
            moveDoor(lvl, "bottom", "close");
            moveDoor(lvl, "top", "open");
            dt = co_yield 0.5;
            moveDoor(lvl, "top", "close");
            // Cleared before the event, so an `accept` set while the event is handled is not wiped
            // out.
            setPending(lvl, key::accept, std::nullopt);
            lvl.event("makeMove", *card);
        }
        dt = co_yield 0.5;
    }
}

// Gathers the balls first and destroys them afterwards, because destroying a body also removes its
// contacts from the list being walked. A touching body that has a handle but is no card ball makes
// destroyCard throw.
void emptyBins(Level& lvl) {
    std::vector<b2d::BodyPtr> caught;
    for (b2d::Id bin : kBins) {
        for (b2ContactEdge* edge = checked::body(lvl, bin)->raw()->GetContactList(); edge;
             edge = edge->next) {
            // Box2D also lists contacts whose bounding boxes merely overlap.
            if (!edge->contact->IsTouching()) {
                continue;
            }
            if (b2d::Body* other = b2d::World::handleOf(edge->other)) {
                caught.push_back(other->shared_from_this());
            }
        }
        for (const b2d::BodyPtr& ball : caught) {
            // One ball can be listed several times, once per contact, and must be destroyed only
            // once.
            if (!ball->isDestroyed()) {
                destroyCard(lvl, ball);
            }
        }
        caught.clear();
    }
}

void loadTable(Level& lvl) {
    if (Assets* assets = lvl.game().services.media.assets) {
        // The ranks 0 to 7 have to match the loop in unloadTable, so that each bind has its
        // unbind.
        for (int rank = 0; rank < 8; ++rank) {
            assets->bind(labelMesh(rank));
        }
    }
    lvl.data->set(key::moves, 0);
    lvl.data->set(key::cards, RefPtr(std::make_shared<CardBalls>()));
    lvl.data->set(key::over, false);
}

void unloadTable(Level& lvl) {
    if (Assets* assets = lvl.game().services.media.assets) {
        for (int rank = 0; rank < 8; ++rank) {
            assets->unbind(labelMesh(rank));
        }
    }
    for (std::string_view name : {key::moves, key::cards, key::over}) {
        lvl.data->set(name, Value());
    }
}

} // namespace marbellow::rain
