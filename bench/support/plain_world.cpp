/*
 * Loads a world file straight into Box2D, without the game's own world classes. plainWorld()
 * parses the text and walks its entries in file order, passing bodies and joints to the helpers,
 * which read their fields from the parsed tables. A map from id to body links the two, so a joint
 * must come after both of its bodies. Entries it has no code for raise an error instead of being
 * skipped, so a world cannot quietly lose a part.
 */
#include "support/plain_world.hpp"

#include "utils/pure/literal.hpp"

#include <map>
#include <stdexcept>
#include <vector>

namespace bench {
namespace {

using marbellow::Table;
using marbellow::Value;

// The tag sits at key 0, as in {[0]="F", ...}. A value that is no table, or has no text there,
// gives an empty tag, which points() relies on to tell corners from tagged entries.
std::string tagOf(const Value& item) {
    const Table* t = item.tableOrNull();
    const std::string* tag = t ? t->get(0.0).string() : nullptr;
    return tag ? *tag : std::string();
}

float number(const Table& t, std::string_view key, double fallback = 0) {
    const double* n = t.get(key).number();
    return static_cast<float>(n ? *n : fallback);
}

// Reads the bare number of an entry such as {[0]="R", 0.4}, here 0.4; without one the result is 0.
float firstItem(const Table& t) {
    const double* n = t.size() >= 1 ? t.at(1).number() : nullptr;
    return n ? static_cast<float>(*n) : 0.0f;
}

b2Vec2 point(const Table& t) {
    return {number(t, "x"), number(t, "y")};
}

std::vector<b2Vec2> points(const Table& entry) {
    std::vector<b2Vec2> out;
    for (const Value& item : entry.items()) {
        if (tagOf(item).empty()) {
            out.push_back(point(*item.table()));
        }
    }
    return out;
}

// Gives the first entry with the tag, or null. The pointer leads into the parsed tables, so it is
// good only while they live.
const Table* sub(const Table& t, std::string_view tag) {
    for (const Value& item : t.items()) {
        if (tagOf(item) == tag) {
            return item.tableOrNull();
        }
    }
    return nullptr;
}

void addFixture(b2Body& body, const Table& entry) {
    b2FixtureDef def;
    def.density = number(entry, "d", 1);
    def.friction = number(entry, "f");
    def.restitution = number(entry, "r");
    const std::string* type = entry.get("type").string();
    if (type && *type == "c") {
        b2CircleShape circle;
        circle.m_radius = firstItem(*sub(entry, "R"));
        // Box2D clones the shape in CreateFixture, so a local one is enough here and in the
        // branches below.
        def.shape = &circle;
        body.CreateFixture(&def);
    } else if (type && *type == "p") {
        const std::vector<b2Vec2> corners = points(entry);
        b2PolygonShape polygon;
        polygon.Set(corners.data(), static_cast<int32>(corners.size()));
        def.shape = &polygon;
        body.CreateFixture(&def);
    } else if (type && *type == "h") {
        // Two-sided, as the game's chains are: the same chain again in the opposite direction.
        const std::vector<b2Vec2> forward = points(entry);
        const std::vector<b2Vec2> backward(forward.rbegin(), forward.rend());
        for (const std::vector<b2Vec2>* chain : {&forward, &backward}) {
            const std::vector<b2Vec2>& p = *chain;
            const std::size_t n = p.size();
            // The two extra points are the chain's ghost vertices, each carrying the end edge
            // straight on: from (-40, 0) and (0, -2) the one before the start is (-80, 2). This
            // needs at least two points.
            b2ChainShape shape;
            shape.CreateChain(p.data(), static_cast<int32>(n), 2.0f * p[0] - p[1],
                              2.0f * p[n - 1] - p[n - 2]);
            def.shape = &shape;
            body.CreateFixture(&def);
        }
    } else {
        throw std::runtime_error("the plain loader knows no such fixture");
    }
}

b2Body* addBody(b2World& world, const Table& entry) {
    b2BodyDef def;
    const std::string* type = entry.get("type").string();
    // A missing type means static, and any text other than "s" or "k" makes the body dynamic.
    def.type = !type || *type == "s" ? b2_staticBody
               : *type == "k"        ? b2_kinematicBody
                                     : b2_dynamicBody;
    def.position = {number(entry, "x"), number(entry, "y")};
    def.angle = number(entry, "a");
    b2Body* body = world.CreateBody(&def);
    for (const Value& item : entry.items()) {
        const std::string tag = tagOf(item);
        if (tag == "F") {
            addFixture(*body, *item.table());
        } else if (tag == "AD") {
            body->SetAngularDamping(firstItem(*item.table()));
        } else if (tag == "LD") {
            body->SetLinearDamping(firstItem(*item.table()));
        } else {
            throw std::runtime_error("the plain loader knows no body entry " + tag);
        }
    }
    return body;
}

void addRevoluteJoint(b2World& world, const Table& entry, const std::map<double, b2Body*>& bodies) {
    const std::string* type = entry.get("type").string();
    if (!type || *type != "r") {
        throw std::runtime_error("the plain loader knows only revolute joints");
    }
    b2RevoluteJointDef def;
    // at() throws when the id has not been loaded yet, so a joint never gets a null body.
    def.bodyA = bodies.at(*entry.get("body1").number());
    def.bodyB = bodies.at(*entry.get("body2").number());
    def.localAnchorA = point(*sub(entry, "A1"));
    def.localAnchorB = point(*sub(entry, "A2"));
    // Without an "LT" entry the definition keeps Box2D's default, a joint with no limit.
    if (const Table* limit = sub(entry, "LT")) {
        def.lowerAngle = number(*limit, "l");
        def.upperAngle = number(*limit, "u");
        def.enableLimit = marbellow::isTrue(limit->get("e"));
    }
    world.CreateJoint(&def);
}

} // namespace

std::unique_ptr<b2World> plainWorld(const std::string& text) {
    const marbellow::literal::Parsed parsed = marbellow::literal::parse(text, "plain.ser");
    if (!parsed.ok()) {
        throw std::runtime_error(parsed.error);
    }
    // Gravity stays zero until a "G" entry sets it.
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    std::map<double, b2Body*> bodies;
    // The file returns a table whose first item is the list of entries, hence the step through
    // at(1).
    for (const Value& item : parsed.value.table()->at(1).table()->items()) {
        const std::string tag = tagOf(item);
        const Table& entry = *item.table();
        if (tag == "G") {
            world->SetGravity(point(entry));
        } else if (tag == "B") {
            // The map does not own the bodies; the world does, and it passes to the caller with
            // them.
            bodies[*entry.get("id").number()] = addBody(*world, entry);
        } else if (tag == "J") {
            addRevoluteJoint(*world, entry, bodies);
        } else {
            throw std::runtime_error("the plain loader knows no world entry " + tag);
        }
    }
    return world;
}

} // namespace bench
